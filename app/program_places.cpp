#include "app/program_places.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>

#include "app/environment_setting.h"

// The installation's folders relative to the program's own folder, given by
// the build from the install layout.
#if !defined(KESTROVA_LIBRARIES_FROM_PROGRAM) || !defined(KESTROVA_SHARE_FROM_PROGRAM)
#error "the build gives the installation's folders relative to the program's folder"
#endif

namespace app {

namespace {

// The person's home folder: HOME, else the user database's entry.
std::optional<std::filesystem::path> HomeFolder() {
  if (std::optional<std::string> home = EnvironmentSetting("HOME")) return std::filesystem::path(*home);
  const passwd* entry = getpwuid(getuid());
  if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return std::nullopt;
  return std::filesystem::path(entry->pw_dir);
}

// The person's data folder for the program: $XDG_DATA_HOME/kestrova, where
// only an absolute XDG_DATA_HOME counts, else ~/.local/share/kestrova.
std::optional<std::filesystem::path> PersonDataFolder(std::string* error) {
  if (std::optional<std::string> data = EnvironmentSetting("XDG_DATA_HOME")) {
    if (std::filesystem::path(*data).is_absolute()) return std::filesystem::path(*data) / "kestrova";
  }
  std::optional<std::filesystem::path> home = HomeFolder();
  if (!home) {
    *error = "找不到存放数据库的文件夹：没有设置 HOME 和 XDG_DATA_HOME；"
             "请用 --database 或 KESTROVA_DATABASE 指定数据库文件";
    return std::nullopt;
  }
  return *home / ".local" / "share" / "kestrova";
}

// The places of a program in a build tree, whose marker names the source
// tree.
std::optional<ProgramPlaces> BuildTreePlaces(const std::filesystem::path& program_folder,
                                             const std::filesystem::path& marker, std::string* error) {
  std::ifstream in(marker);
  std::string source_line;
  if (!in || !std::getline(in, source_line) || source_line.empty()) {
    *error = "无法读取构建目录的标记文件 " + marker.string();
    return std::nullopt;
  }
  const std::filesystem::path source = (program_folder / source_line).lexically_normal();
  return ProgramPlaces{(program_folder / ".." / "lib").lexically_normal(), source / "module" / "datawindows",
                       source / "db", source / "var"};
}

// The places of an installed program.
std::optional<ProgramPlaces> InstalledPlaces(const std::filesystem::path& program_folder, std::string* error) {
  std::optional<std::filesystem::path> data = PersonDataFolder(error);
  if (!data) return std::nullopt;
  const std::filesystem::path share = (program_folder / KESTROVA_SHARE_FROM_PROGRAM).lexically_normal();
  return ProgramPlaces{(program_folder / KESTROVA_LIBRARIES_FROM_PROGRAM).lexically_normal(),
                       share / "datawindows", share / "db", *data};
}

}  // namespace

std::optional<ProgramPlaces> FindProgramPlaces(const std::filesystem::path& program_folder,
                                               std::string* error) {
  const std::filesystem::path marker = program_folder / kSourceTreeMarker;
  std::error_code failure;
  const bool in_build_tree = std::filesystem::exists(marker, failure);
  if (failure) {
    *error = "无法查看 " + marker.string() + "：" + failure.message();
    return std::nullopt;
  }
  return in_build_tree ? BuildTreePlaces(program_folder, marker, error) : InstalledPlaces(program_folder, error);
}

std::optional<std::filesystem::path> RunningProgramFolder(std::string* error) {
  std::error_code failure;
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", failure);
  if (failure) {
    *error = "找不到程序自己的文件（/proc/self/exe）：" + failure.message();
    return std::nullopt;
  }
  return program.parent_path();
}

}  // namespace app
