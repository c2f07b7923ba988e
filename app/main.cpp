// kestrova: the host program of the nursing quality-control module.
//
//   kestrova [--database FILE] RECORD
//
// Opens the hospital database (created from db/ with the demo data on first
// run), loads the module library by name and shows the stored report RECORD
// with the summary texts of its sub-record lists.
//
// Settings, each with a default for a program run from its build tree:
//   KESTROVA_DATABASE     the database file      (<source>/var/hospital.db)
//   KESTROVA_DATAWINDOWS  the DataWindow library (<source>/module/datawindows)
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/hospital_database.h"
#include "app/module_loader.h"
#include "app/record_view.h"
#include "app/terminal_frontend.h"
#include "module/host/application.h"
#include "runtime/datawindow/library.h"

namespace {

struct Options {
  std::filesystem::path database;
  std::filesystem::path datawindows;
  std::string record;
};

std::filesystem::path Setting(const char* name, const std::filesystem::path& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::filesystem::path(value) : fallback;
}

bool ParseArguments(int argc, char** argv, Options* options) {
  const std::filesystem::path source(KESTROVA_SOURCE_DIR);
  options->database = Setting("KESTROVA_DATABASE", source / "var" / "hospital.db");
  options->datawindows = Setting("KESTROVA_DATAWINDOWS", source / "module" / "datawindows");
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--database" && i + 1 < argc) {
      options->database = argv[++i];
    } else if (options->record.empty() && !arg.starts_with("-")) {
      options->record = arg;
    } else {
      return false;
    }
  }
  return !options->record.empty();
}

// The folder of the module library: beside the program's own lib folder.
std::filesystem::path LibraryDir(const char* argv0) {
  std::error_code ignored;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ignored);
  if (program.empty()) program = std::filesystem::absolute(argv0);
  return program.parent_path().parent_path() / "lib";
}

int Run(const Options& options, const char* argv0) {
  std::string error;
  if (!app::EnsureHospitalDatabase(options.database, std::filesystem::path(KESTROVA_SOURCE_DIR) / "db",
                                   &error)) {
    std::cerr << "kestrova: the database cannot be created: " << error << "\n";
    return 1;
  }
  auto library = rt::dw::Library::Load(options.datawindows.string(), &error);
  if (library == nullptr) {
    std::cerr << "kestrova: the DataWindow library cannot be read: " << error << "\n";
    return 1;
  }
  rt::dw::SetDataWindowLibrary(std::move(library));

  app::TerminalFrontEnd person(std::cin, std::cout);
  host::Application application(person);
  if (!application.Connect(options.database.string(), &error)) {
    std::cerr << "kestrova: cannot connect to " << options.database << ": " << error << "\n";
    return 1;
  }
  if (!app::LoadModule(LibraryDir(argv0), application.environment().registry(), &error)) {
    std::cerr << "kestrova: the module cannot be loaded: " << error << "\n";
    return 1;
  }
  int32_t jlxh = 0;
  try {
    jlxh = std::stoi(options.record);
  } catch (const std::exception&) {
    std::cerr << "kestrova: " << options.record << " is no record number\n";
    return 2;
  }
  return app::ShowReport(jlxh, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, &options)) {
    std::cerr << "usage: kestrova [--database FILE] RECORD\n";
    return 2;
  }
  return Run(options, argv[0]);
}
