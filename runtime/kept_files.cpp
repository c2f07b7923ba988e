#include "runtime/kept_files.h"

#include <sys/stat.h>

#include <array>
#include <optional>
#include <string>

namespace rt {
namespace {

// The program's own files, absolute: one list for the process, as it has
// one database.
std::vector<std::filesystem::path>& KeptFiles() {
  static std::vector<std::filesystem::path> files;
  return files;
}

// Where a path leads: the file itself when it exists, else its name in its
// folder.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // "" when the file exists: the inode names it

  bool operator==(const FileIdentity&) const = default;
};

// `path` with the symbolic links of its last part followed (as many as the
// system follows), so that a link to a file not there yet leads to it.
std::filesystem::path Followed(std::filesystem::path path) {
  std::error_code error;
  for (int hop = 0; hop < 40 && std::filesystem::is_symlink(path, error); ++hop) {
    std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return FileIdentity{status.st_dev, status.st_ino, ""};
  std::error_code error;
  const std::filesystem::path followed = std::filesystem::weakly_canonical(Followed(path), error);
  if (error) return std::nullopt;
  const std::filesystem::path folder = followed.parent_path();
  if (stat(folder.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, followed.filename().string()};
}

}  // namespace

void SetKeptFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path>& kept = KeptFiles();
  kept.clear();
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    kept.push_back(error ? file : absolute);
    // The engine keeps its files beside the file a link leads to as well.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(Followed(kept.back()), error);
    if (!error && resolved != kept.back()) kept.push_back(resolved);
  }
}

bool IsKeptFile(const std::filesystem::path& path) {
  const std::optional<FileIdentity> target = IdentityOf(path);
  if (!target) return false;
  static constexpr std::array<const char*, 4> kBeside = {"", "-wal", "-shm", "-journal"};
  for (const std::filesystem::path& kept : KeptFiles()) {
    for (const char* suffix : kBeside) {
      std::filesystem::path file = kept;
      file += suffix;
      if (IdentityOf(file) == target) return true;
    }
  }
  return false;
}

}  // namespace rt
