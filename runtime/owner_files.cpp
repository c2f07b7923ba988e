/*
 * Creates folders and files through POSIX calls, which take the access mode at creation, so
 * nothing is ever open to others first.
 */
#include "runtime/owner_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rt {

bool MakeOwnerFolders(const std::filesystem::path& folder, std::error_code* error) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    *error = std::error_code(errno, std::generic_category());
    return false;
  }
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    *error = std::error_code(errno, std::generic_category());
    return false;
  }
  // mkdir gives EEXIST for a plain file of that name too, so only this check tells a folder from a
  // file.
  if (!S_ISDIR(status.st_mode)) {
    *error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

std::FILE* CreateOwnerFile(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    // close and unlink may overwrite errno, which the caller reads for the cause.
    const int cause = errno;
    close(fd);
    unlink(path.c_str());
    errno = cause;
  }
  return file;
}

}  // namespace rt
