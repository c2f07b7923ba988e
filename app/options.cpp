#include "app/options.h"

#include <string.h>

#include <cstdlib>
#include <string_view>

namespace app {

namespace {

std::optional<std::string> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options* options) {
  const std::filesystem::path source(KESTROVA_SOURCE_DIR);
  options->database = Setting("KESTROVA_DATABASE").value_or((source / "var" / "hospital.db").string());
  options->datawindows =
      Setting("KESTROVA_DATAWINDOWS").value_or((source / "module" / "datawindows").string());
  options->hospital = Setting("KESTROVA_HOSPITAL").value_or("Velmora");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--gui" || arg == "--terminal") {
      options->gui = arg == "--gui";
      continue;
    }
    if (i + 1 >= argc) return false;
    char* value = argv[++i];
    if (arg == "--database") {
      options->database = value;
    } else if (arg == "--user") {
      options->user = std::string(value);
    } else if (arg == "--password") {
      options->password = Secret(std::string(value));
      explicit_bzero(value, strlen(value));
    } else if (arg == "--script") {
      options->script = std::filesystem::path(value);
    } else {
      return false;
    }
  }
  options->prints = Setting("KESTROVA_PRINTS").value_or((options->database.parent_path() / "prints").string());
  if (std::optional<std::string> settings = Setting("KELVARO_SETTINGS")) {
    options->logon_settings = *settings;
    options->own_logon_settings = true;
  } else {
    options->logon_settings = options->database.parent_path() / "kelvaro.settings";
  }
  return true;
}

}  // namespace app
