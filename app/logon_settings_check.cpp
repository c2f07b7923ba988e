#include "app/logon_settings_check.h"

#include "app/text_lines.h"
#include "kelvaro/settings.h"

namespace app {

std::string LogonSettingsFault(const std::filesystem::path& path) {
  logon::settings settings;
  std::string error;
  if (settings.load(path.string(), &error)) return "";
  return ShownText(error);
}

}  // namespace app
