// The library's settings: its database account, the two key texts of the
// password cipher and the service directory through which a net service
// name reaches a database file. They are read for every call from the file
// that the environment variable KELVARO_SETTINGS names, so that no secret is
// part of the code.
//
// The file is lines of "name = value"; blank lines and lines whose first
// character other than a blank is '#' are skipped. Blanks around the name
// and the value are dropped; the value is taken as bytes, as every text of
// the library's interface. The names:
//
//   user = kelvaro               the account's user name (default "kelvaro")
//   password = ...               the account's password (required)
//   service = security           the net service name (default "security")
//   outer_key = ...              the cipher's outer key text (required)
//   middle_key = ...             the cipher's middle key text (required)
//   directory.<service> = path   the database of a net service name: a
//                                database file, a relative path taken from
//                                the folder of the settings file; or a
//                                database server's connection URI
//                                ("postgresql://kelvaro@host/hospital",
//                                "postgres://..."), taken as it stands,
//                                which must hold no password (the account
//                                logs on with user and password)
//
// Any other name, a name given twice, a line without '=', a required
// setting that is missing or empty, a server URI holding a password, a
// byte-order mark at the start or a file larger than kMaxFileSize makes the
// whole file invalid; the reason names the file and the line, in the words
// of the host program, which tells it. The object
// wipes the secrets it holds when it is destroyed.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace logon {

// The environment variable that names the settings file.
inline constexpr char kSettingsVariable[] = "KELVARO_SETTINGS";
// The most a settings file holds; no more of a file is read, so that an
// endless one (a device) is refused rather than read without end.
inline constexpr std::size_t kMaxFileSize = 64 * 1024;

class settings {
 public:
  settings() = default;
  ~settings();
  settings(const settings&) = delete;
  settings& operator=(const settings&) = delete;

  // Reads the file at `path` into this object, which must be fresh. False,
  // with the reason in `error`, when the file cannot be read or is invalid.
  bool load(const std::string& path, std::string* error);

  // Reads the file that KELVARO_SETTINGS names; false when it names none.
  bool load_from_environment(std::string* error);

  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  const std::string& service() const { return service_; }
  const std::string& outer_key() const { return outer_key_; }
  const std::string& middle_key() const { return middle_key_; }
  // Net service name -> database file or server URI.
  const std::map<std::string, std::string>& directory() const { return directory_; }

 private:
  // Takes the lines of the file's `text` read from `path`; false with
  // `error` for an invalid file.
  bool take_text(std::string_view text, const std::string& path, std::string* error);

  // Takes one "name = value" pair; false with `error` for an unknown or
  // repeated name.
  bool take(const std::string& name, std::string_view value, const std::string& folder,
            std::string* error);

  // The database that a directory entry's `value` names, into `location`;
  // false with `error` for a server URI that holds a password.
  static bool directory_location(std::string_view value, const std::string& folder, std::string* location,
                                 std::string* error);

  std::string user_ = "kelvaro";
  std::string password_;
  std::string service_ = "security";
  std::string outer_key_;
  std::string middle_key_;
  std::map<std::string, std::string> directory_;
  std::set<std::string> seen_;
};

}  // namespace logon
