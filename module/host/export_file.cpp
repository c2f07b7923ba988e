#include "module/host/export_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "runtime/kept_files.h"
#include "runtime/system_error_text.h"

namespace host {
namespace {

// Removes the new file unless it has taken the chosen file's name.
class NewFile {
 public:
  explicit NewFile(std::string path) : path_(std::move(path)) {}
  ~NewFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  const std::string& path() const { return path_; }
  void Kept() { path_.clear(); }

 private:
  std::string path_;
};

// Makes a new empty file, readable by its owner only, in the folder of
// `path`; its path, or "" with errno set.
std::string MakeFileBeside(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());  // 0600
  if (fd < 0) return "";
  close(fd);
  return name.data();
}

}  // namespace

std::string WriteExportFile(const std::string& path,
                            const std::function<std::string(const std::string&)>& write) {
  if (rt::IsKeptFile(path)) return "这是程序自己的数据库或设置文件，不能用作导出文件";
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "这是一个文件夹";
  NewFile written(MakeFileBeside(path));
  if (written.path().empty()) return "文件不能建立：" + rt::SystemErrorText(errno);
  if (std::string failure = write(written.path()); !failure.empty()) return failure;
  if (std::rename(written.path().c_str(), path.c_str()) != 0) {
    return "文件不能写入：" + rt::SystemErrorText(errno);
  }
  written.Kept();
  return "";
}

}  // namespace host
