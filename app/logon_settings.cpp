#include "app/logon_settings.h"

#include <crypt.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/database_location.h"
#include "app/logon_role.h"
#include "app/secret.h"
#include "runtime/system_error_text.h"
#include "sqldb/database.h"
#include "sqldb/location.h"

namespace app {

namespace {

// `bytes` random bytes as lowercase hex; nullopt when the system has no
// randomness to give.
std::optional<Secret> RandomHex(size_t bytes) {
  std::array<unsigned char, 64> random{};
  if (bytes > random.size() || getentropy(random.data(), bytes) != 0) return std::nullopt;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes);
  for (size_t i = 0; i < bytes; ++i) {
    hex += kDigits[random[i] >> 4];
    hex += kDigits[random[i] & 0xF];
  }
  explicit_bzero(random.data(), random.size());
  return Secret(std::move(hex));
}

// The salted one-way form of `password`, by the C library's preferred
// method; "" when it cannot be made.
std::string Verifier(const Secret& password) {
  std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
  if (crypt_gensalt_rn(nullptr, 0, nullptr, 0, setting.data(), setting.size()) == nullptr) return "";
  auto work = std::make_unique<crypt_data>();
  memset(work.get(), 0, sizeof(crypt_data));
  const char* hashed = crypt_rn(password.text().c_str(), setting.data(), work.get(), sizeof(crypt_data));
  std::string verifier = hashed != nullptr && hashed[0] == '$' ? hashed : "";
  explicit_bzero(work.get(), sizeof(crypt_data));
  return verifier;
}

// Adds the account's row to the file's account table.
bool AddAccount(sqldb::Database& db, const std::string& user, const Secret& password, std::string* error) {
  const std::string verifier = Verifier(password);
  if (verifier.empty()) {
    *error = "无法生成登录库账户的密码校验值";
    return false;
  }
  sqldb::Error failure;
  auto statement = db.Prepare(
      "INSERT INTO logon_account (user_name, password_verifier) VALUES (:user_name, :verifier)",
      &failure);
  if (statement == nullptr) {
    *error = failure.text;
    return false;
  }
  statement->Bind(1, sqldb::Cell::Text(user));
  statement->Bind(2, sqldb::Cell::Text(verifier));
  statement->Step(&failure);
  if (!failure.ok()) *error = failure.text;
  return failure.ok();
}

// Writes the whole text to a new file that only its owner may read.
bool WritePrivateFile(const std::filesystem::path& path, const Secret& text, std::string* error) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    *error = "无法建立 " + path.string() + "：" + rt::SystemErrorText(errno);
    return false;
  }
  const std::string& bytes = text.text();
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == bytes.size() && close(fd) == 0;
  if (ok) return true;
  // A settings file cut short would be taken for whole.
  std::filesystem::remove(path, ignored);
  *error = "无法写入 " + path.string();
  return false;
}


// The settings file's text: the account, its password when known, fresh
// cipher keys and the service directory naming `service`. False with
// `error` when no randomness is to be had or the text does not fit.
bool SettingsText(const std::string& user, const Secret* password, const std::string& service,
                  std::string* text, std::string* error) {
  std::optional<Secret> outer_key = RandomHex(8);
  std::optional<Secret> middle_key = RandomHex(8);
  if (!outer_key || !middle_key) {
    *error = "无法为登录库账户取得随机数";
    return false;
  }
  // One buffer, reserved at once, so that no reallocation leaves a stray
  // copy of the password behind.
  text->reserve(4096);
  const std::string_view password_line =
      password != nullptr ? std::string_view("\npassword = ") : std::string_view("\n# password = (the role's password)");
  for (std::string_view part :
       {std::string_view("# Settings of the log-on library, made with the database.\n"),
        std::string_view("user = "), std::string_view(user), password_line,
        password != nullptr ? std::string_view(password->text()) : std::string_view(),
        std::string_view("\nservice = security\nouter_key = "), std::string_view(outer_key->text()),
        std::string_view("\nmiddle_key = "), std::string_view(middle_key->text()), std::string_view("\n")}) {
    text->append(part);
  }
  const std::string directory = "directory.security = " + service + "\n";
  if (text->size() + directory.size() > text->capacity()) {
    *error = "数据库的路径太长，登录库的设置文件写不下";
    WipeText(*text);
    return false;
  }
  text->append(directory);
  return true;
}

// The account on a database file: a row of its account table with a new
// password, which the settings keep.
bool FileAccount(sqldb::Database& db, const std::string& user, std::optional<Secret>* password,
                 std::string* error) {
  *password = RandomHex(16);
  if (!*password) {
    *error = "无法为登录库账户取得随机数";
    return false;
  }
  return AddAccount(db, user, **password, error);
}

// The notice when the settings lack the role's password.
std::string NoPasswordNotice(const std::string& user, const std::filesystem::path& settings) {
  return "程序没有建立登录库的数据库角色 " + user +
         "（它已存在，或程序的数据库用户无权建立角色），不知道它的密码：请在登录库的设置文件 " + settings.string() +
         " 中写上一行 password = 该角色的密码（该角色须能登录；角色不存在时请数据库管理员建立），"
         "或在 KELVARO_SETTINGS 中指定含有该密码的设置文件。";
}

// The value of the first line "name = value" of a settings text, blanks
// around the name and the value dropped; none when no line sets it.
std::optional<std::string> SettingValue(const std::string& text, std::string_view name) {
  constexpr char kBlanks[] = " \t\r";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string_view key(line.data(), equals);
    key.remove_prefix(std::min(key.find_first_not_of(kBlanks), key.size()));
    key = key.substr(0, key.find_last_not_of(kBlanks) + 1);
    if (key != name) continue;
    std::string_view value(line);
    value.remove_prefix(equals + 1);
    value.remove_prefix(std::min(value.find_first_not_of(kBlanks), value.size()));
    return std::string(value.substr(0, value.find_last_not_of(kBlanks) + 1));
  }
  return std::nullopt;
}

// The text of the settings file `settings`; none when it cannot be read.
std::optional<std::string> ReadSettings(const std::filesystem::path& settings) {
  std::ifstream in(settings, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in) return std::nullopt;
  return content.str();
}

// The database that the settings text names for its service, a relative
// file path taken from the folder `folder` of the file; "" when it names none.
std::string NamedDatabase(const std::string& text, const std::filesystem::path& folder) {
  const std::string service = SettingValue(text, "service").value_or("security");
  const std::string named = SettingValue(text, "directory." + service).value_or("");
  if (named.empty() || IsServerLocation(named) || std::filesystem::path(named).is_absolute()) return named;
  return (folder / named).string();
}

// Whether the locations `one` and `other` name one database.
bool SameDatabase(const std::string& one, const std::string& other) {
  if (IsServerLocation(one) != IsServerLocation(other)) return false;
  if (IsServerLocation(one)) {
    const std::string reached = sqldb::ServerDatabase(one);
    return !reached.empty() && reached == sqldb::ServerDatabase(other);
  }
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(one), ignored) ==
         std::filesystem::weakly_canonical(std::filesystem::absolute(other), ignored);
}

}  // namespace

bool MayMakeLogonSettings(const std::filesystem::path& settings, const std::string& database,
                          std::string* error) {
  std::error_code failure;
  if (!std::filesystem::exists(settings, failure) && !failure) return true;
  const std::optional<std::string> text = ReadSettings(settings);
  const std::string named = text ? NamedDatabase(*text, std::filesystem::absolute(settings).parent_path()) : "";
  if (!named.empty() && SameDatabase(named, database)) return true;
  const std::string whose = !text          ? "无法读取，看不出它属于哪个数据库"
                            : named.empty() ? "没有指明它属于哪个数据库"
                                            : "是为数据库 " + ShownLocation(named) + " 建立的";
  *error = "登录库的设置文件 " + settings.string() + " 已存在，" + whose +
           "；其中有那个数据库的登录库账户密码和存储密码的密钥，程序不为新数据库 " + ShownLocation(database) +
           " 改写它：请先备份并移走这个文件" +
           (IsServerLocation(database) ? std::string()
                                       : std::string("，或把新的数据库文件放在另一个文件夹中（它的设置文件在它旁边）"));
  return false;
}

std::string LogonSettingsUser(const std::filesystem::path& settings) {
  const std::optional<std::string> text = ReadSettings(settings);
  if (!text) return "";
  return SettingValue(*text, "user").value_or(kLogonUser);
}

std::string MissingLogonSettingsMessage(const std::filesystem::path& settings, const std::string& database) {
  const std::string made = "登录库的设置文件 " + settings.string() + " 不存在。它是与数据库 " +
                           ShownLocation(database) +
                           " 一同建立的，其中有登录库账户的密码和存储密码的密钥，不能重新生成：请从备份中恢复它";
  if (IsServerLocation(database)) {
    return made + "（或从另一台工作站复制），或在 KELVARO_SETTINGS 中指定它；服务器上的数据库不必也不要为此删除";
  }
  return made + "，或在 KELVARO_SETTINGS 中指定它；没有备份时，只有连同其中的数据删除数据库文件，程序才会重新建立两者";
}

bool CreateLogonSettings(sqldb::Database& db, const std::string& database, const std::string& user,
                         const std::filesystem::path& settings, std::string* notice, std::string* error) {
  std::optional<Secret> password;
  std::string service;
  if (IsServerLocation(database)) {
    LogonRole role;
    if (!PrepareLogonRole(db, user, &role, error)) return false;
    password = std::move(role.password);
    service = LocationAsUser(database, user);
    if (!password) *notice = NoPasswordNotice(user, settings);
  } else {
    if (!FileAccount(db, user, &password, error)) return false;
    service = std::filesystem::absolute(database).string();
  }
  std::string text;
  if (!SettingsText(user, password ? &*password : nullptr, service, &text, error)) return false;
  const Secret contents(std::move(text));
  return WritePrivateFile(settings, contents, error);
}

std::string SettingsExposureWarning(const std::filesystem::path& settings) {
  struct stat info {};
  if (stat(settings.c_str(), &info) != 0 || (info.st_mode & (S_IRGRP | S_IROTH)) == 0) return "";
  return "警告：登录库的设置文件 " + settings.string() + " 可被其他用户读取，其中的账户密码和密钥会泄露；" +
         "请改为只有本人可读写（chmod 600 " + settings.string() + "）。";
}

}  // namespace app
