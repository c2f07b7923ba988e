// A folder of its own under the system's temporary folder, for the files of
// one test or fixture, removed with everything in it when the object ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class ScratchFolder {
 public:
  // Makes the folder, named `prefix` and a random number.
  explicit ScratchFolder(std::string_view prefix) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of file `name` in the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes file `name` with `text`, replacing what it held.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
