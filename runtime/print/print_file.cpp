/*
 * Saves one finished print under the first free name in its folder. WriteNewFile makes the folder,
 * then tries one name after another until a file can be created, and hands that file to
 * WriteAndClose, which closes it whatever happens. A file that was not written in full is removed
 * before the error is returned.
 */
#include "runtime/print/print_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "runtime/owner_files.h"
#include "runtime/system_error_text.h"

namespace rt::print {
namespace {

// How many taken names are tried before the folder counts as full.
constexpr int kMaxNameTries = 10000;

// Writes every byte and closes the file; false when any of it failed.
bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  // The three steps run even when an earlier one failed, so the file is closed on every path.
  // Buffered bytes may fail only at the flush or the close, for example on a full disk.
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  bool flushed = std::fflush(file) == 0;
  bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

}  // namespace

std::optional<std::string> WriteNewFile(const std::string& folder, std::string_view stem,
                                        std::string_view extension, std::string_view bytes,
                                        std::string* error) {
  std::error_code made;
  if (!MakeOwnerFolders(folder, &made)) {
    *error = "文件夹 " + folder + " 不能建立（" + SystemErrorText(made) + "）";
    return std::nullopt;
  }
  for (int n = 1; n <= kMaxNameTries; ++n) {
    std::string name(stem);
    if (n > 1) name += "-" + std::to_string(n);
    name += ".";
    name += extension;
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::FILE* file = CreateOwnerFile(path);
    // Only a taken name moves on to the next: after "a.pdf" comes "a-2.pdf". Another cause ends
    // the search at once.
    if (file == nullptr && errno == EEXIST) continue;
    if (file == nullptr) {
      *error = "文件 " + path.string() + " 不能建立（" + SystemErrorText(errno) + "）";
      return std::nullopt;
    }
    if (!WriteAndClose(file, bytes)) {
      // Kept before the removal, which may change errno.
      int cause = errno;
      std::filesystem::remove(path, made);
      *error = "文件 " + path.string() + " 不能写入（" + SystemErrorText(cause) + "）";
      return std::nullopt;
    }
    return path.string();
  }
  *error = "文件夹 " + folder + " 中已没有可用的文件名（" + std::string(stem) + "）";
  return std::nullopt;
}

}  // namespace rt::print
