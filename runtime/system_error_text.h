// The system's reasons for a failed file operation, in the program's words.
//
// The C library's own texts (strerror, std::error_code::message) are
// English under the program's locale; what a person reads names the reason
// in Chinese.
#pragma once

#include <string>
#include <system_error>

namespace rt {

// The reason of the system error `number` (an errno value): "没有权限" for
// EACCES, "名称太长" for ENAMETOOLONG, ...; "系统错误 N" for one without
// a text of its own.
std::string SystemErrorText(int number);
// The same for an error code of the system's category (std::filesystem's);
// the code's own number for any other category.
std::string SystemErrorText(const std::error_code& code);

}  // namespace rt
