/*
 * Points descriptor 2 at /dev/null while the object lives, then restores it from a saved
 * duplicate.
 */
#include "module/host/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace host {

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(nowhere);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  // Flushed before the restore, so that text still buffered is dropped too.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace host
