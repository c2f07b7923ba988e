/*
 * Turns errno values into short Chinese phrases; both overloads end in the same switch, and a
 * number it does not list is shown as it is.
 */
#include "runtime/system_error_text.h"

#include <cerrno>

namespace rt {

std::string SystemErrorText(int number) {
  switch (number) {
    case EACCES:
    case EPERM: return "没有权限";
    case ENOENT: return "不存在";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EISDIR: return "是一个文件夹";
    case ENAMETOOLONG: return "名称太长";
    case ELOOP: return "符号链接太多";
    case EEXIST: return "已存在";
    case ENOSPC: return "磁盘空间已满";
    case EDQUOT: return "超出磁盘配额";
    case EFBIG: return "文件太大";
    case EROFS: return "文件系统只读";
    case EIO: return "读写出错";
    case EBUSY:
    case ETXTBSY: return "正被使用";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case ENOMEM: return "内存不足";
    case EXDEV: return "不在同一个文件系统中";
    case EINVAL: return "参数无效";
    default: return "系统错误 " + std::to_string(number);
  }
}

std::string SystemErrorText(const std::error_code& code) {
  // On POSIX both categories carry errno numbers. A number of another category could equal an
  // errno by chance and get a wrong reason.
  if (code.category() == std::system_category() || code.category() == std::generic_category()) {
    return SystemErrorText(code.value());
  }
  return "错误 " + std::to_string(code.value());
}

}  // namespace rt
