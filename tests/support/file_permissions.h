// File permissions in tests: what a file's are, and the creation mask the
// files of a test are made under.
#pragma once

#include <sys/stat.h>

#include <string>

namespace testsupport {

// Sets the process's file creation mask for as long as it lives.
class CreationMask {
 public:
  explicit CreationMask(mode_t mask) : saved_(umask(mask)) {}
  ~CreationMask() { umask(saved_); }
  CreationMask(const CreationMask&) = delete;
  CreationMask& operator=(const CreationMask&) = delete;

 private:
  mode_t saved_;
};

// The usual mask, under which a program that asks for nothing else makes
// files that every user can read.
inline constexpr mode_t kUsualMask = 022;

// The permission bits of a file; -1 when it is not there.
inline int Permissions(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

}  // namespace testsupport
