// The log-on library (libkelvaro.so) as the host's windows call it: loaded
// by name with dlopen from the folder of the host's own libraries, and its
// "LOGIN" mode, the check of a staff number and its password against the
// staff log-in table.
//
// The program has a loader of its own for its start-up log-on; this one
// serves the windows of the host library, which cannot reach the program's
// code.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kelvaro/kelvaro.h"

namespace host {

// How a staff check ended.
enum class StaffCheck {
  kAccepted,  // the staff number and password match
  kRefused,   // no staff member has that number and password
  kFailed,    // the library could not check them (database, account, settings)
};

class LogonLibrary {
 public:
  // The folder that holds the host's own library, where the log-on library
  // lies beside it.
  static std::filesystem::path HostLibraryFolder();

  // Loads libkelvaro.so from `folder`. nullptr and `error` when it cannot
  // be loaded or lacks its export. The library stays loaded for the rest of
  // the program.
  static std::unique_ptr<LogonLibrary> Load(const std::filesystem::path& folder,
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

}  // namespace host
