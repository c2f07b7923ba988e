// The log-on library (libkelvaro.so), loaded by name as the host loads it,
// and its "LOGIN" mode: the check of a staff number and its password
// against the staff log-in table.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kelvaro/kelvaro.h"

namespace app {

// How a staff check ended.
enum class StaffCheck {
  kAccepted,  // the staff number and password match
  kRefused,   // no staff member has that number and password
  kFailed,    // the library could not check them (database, account, settings)
};

class LogonLibrary {
 public:
  // Loads libkelvaro.so from `library_dir`. nullptr and `error` when it
  // cannot be loaded or lacks its export. The library stays loaded for the
  // rest of the program.
  static std::unique_ptr<LogonLibrary> Load(const std::filesystem::path& library_dir,
                                            std::string* error);

  // Checks a staff number and its password (UTF-8) through the "LOGIN"
  // mode. A text that GBK cannot write, or one longer than the library's 99
  // bytes, matches no staff member: kRefused. kFailed leaves the library's
  // message, in UTF-8, in `message`. Every copy of the password made here is
  // wiped before the answer.
  StaffCheck CheckStaff(const std::string& staff_number, const std::string& password,
                        std::string* message) const;

 private:
  explicit LogonLibrary(kelvaro_function function) : export_(function) {}

  kelvaro_function export_;
};

}  // namespace app
