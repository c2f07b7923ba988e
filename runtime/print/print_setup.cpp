#include "runtime/print/print_setup.h"

#include <filesystem>

#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace rt {
namespace {

// The print folder is the process's printer: one for the whole process, as
// the platform has one current printer. Empty until the host names one.
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

std::string DefaultPrintFolder() {
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  return (temp / "kestrova-print").string();
}

}  // namespace

void SetPrintFolder(std::string folder) { FolderSetting() = std::move(folder); }

std::string PrintFolder() {
  const std::string& folder = FolderSetting();
  return folder.empty() ? DefaultPrintFolder() : folder;
}

int PrintSetup() {
  PrintSetupRequest request{PrintFolder()};
  return Env().frontend().PrintSetup(request) ? 1 : -1;
}

}  // namespace rt
