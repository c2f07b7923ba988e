// kestrova: the host program of the nursing quality-control module.
//
// Opens the hospital database (made from db/ with the demo data and the
// log-on library's account on first run), logs a staff member on through
// the log-on library, loads the module library by name, opens its main
// window w_vomrak and lets the person work in it on the desktop or at the
// terminal, or runs the actions of a file (--script, or standard input when
// it is no terminal). Options and settings: options.h; commands: session.h.
//
// Exit status: 0 when the session ended, 1 when the program could not be
// set up or no one logged on, 2 for arguments not understood or a fault in
// the actions file.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/action_input.h"
#include "app/desktop_loader.h"
#include "app/hospital_database.h"
#include "app/logon_settings.h"
#include "app/module_loader.h"
#include "app/options.h"
#include "app/session.h"
#include "app/staff_logon.h"
#include "app/terminal_frontend.h"
#include "app/terminal_output.h"
#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "runtime/datawindow/library.h"
#include "runtime/environment.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace {

// The folder of the shared libraries: beside the program's own folder.
std::filesystem::path LibraryDir(const char* argv0) {
  std::error_code ignored;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ignored);
  if (program.empty()) program = std::filesystem::absolute(argv0);
  return program.parent_path().parent_path() / "lib";
}

int Fail(const std::string& text) {
  std::cerr << "kestrova: " << text << "\n";
  return 1;
}

// Makes sure the database and the log-on library's settings are there,
// warns when others may read the settings, and lets the library find them.
bool PrepareDatabase(const app::Options& options, std::string* error) {
  app::DatabaseSetup setup{options.database, std::filesystem::path(KESTROVA_SOURCE_DIR) / "db",
                           std::nullopt};
  if (!options.own_logon_settings) setup.logon_settings = options.logon_settings;
  if (!app::EnsureHospitalDatabase(setup, error)) {
    *error = "the database cannot be created: " + *error;
    return false;
  }
  if (!std::filesystem::exists(options.logon_settings)) {
    *error = "the log-on settings " + options.logon_settings.string() +
             " are missing; remove the database to have both made anew, or name settings of "
             "your own in KELVARO_SETTINGS";
    return false;
  }
  if (const std::string warning = app::SettingsExposureWarning(options.logon_settings); !warning.empty()) {
    std::cerr << "kestrova: " << warning << "\n";
  }
  if (!options.own_logon_settings) setenv("KELVARO_SETTINGS", options.logon_settings.c_str(), 1);
  return true;
}

int RunSession(app::Options& options, app::ActionInput& input, std::ostream& terminal, const char* argv0) {
  std::string error;
  app::TerminalFrontEnd person(input, terminal);
  host::Application application(person);
  if (!application.Connect(options.database.string(), &error)) {
    return Fail("cannot connect to " + options.database.string() + ": " + error);
  }
  const std::filesystem::path libraries = LibraryDir(argv0);
  if (!app::LoadModule(libraries, application.environment().registry(), &error)) {
    return Fail("the module cannot be loaded: " + error);
  }
  std::unique_ptr<host::LogonLibrary> logon = host::LogonLibrary::Load(libraries, &error);
  if (logon == nullptr) return Fail("the log-on library cannot be loaded: " + error);

  app::LogonAnswers answers{options.user, std::move(options.password)};
  switch (app::LogOn(*logon, input, person, std::move(answers), options.hospital)) {
    case app::LogonOutcome::kLoggedOn: break;
    case app::LogonOutcome::kRefused:
    case app::LogonOutcome::kFailed: return 1;
  }
  rt::Ref<rt::Window> window;
  application.environment().dispatcher().Run("w_vomrak.open",
                                               [&] { window = rt::Open("w_vomrak"); });
  if (!window.IsValid()) return Fail("the main window cannot be opened");
  const int status = app::Session(*window, input, person, terminal).Run();
  if (person.faulted()) terminal << person.fault() << "\n";
  return status;
}

// Whether the person works on the desktop: as asked, else when a display
// is there, no actions file is given and a person types on standard input.
bool OnDesktop(const app::Options& options) {
  if (options.gui) return *options.gui;
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  return display && !options.script && isatty(STDIN_FILENO) == 1;
}

// Runs the program on the desktop, its library loaded only now; the exit
// status, or nothing when the person works at the terminal after all: the
// desktop was chosen for the display there, not asked for with --gui, and
// its library cannot be loaded (said on standard error).
std::optional<int> RunOnDesktop(app::Options& options, int argc, char** argv) {
#ifdef KESTROVA_DESKTOP
  std::string error;
  const std::filesystem::path libraries = LibraryDir(argv[0]);
  app::DesktopEntry desktop = app::LoadDesktop(libraries, &error);
  if (desktop != nullptr) return desktop(&options, libraries.c_str(), argc, argv);
  const std::string cannot = "the desktop front end cannot be loaded: " + error;
  if (options.gui) return Fail(cannot);
  std::cerr << "kestrova: " << cannot << "; working at the terminal\n";
  return std::nullopt;
#else
  if (options.gui) return Fail("this program was built without its desktop windows");
  return std::nullopt;
#endif
}

int Run(app::Options& options, int argc, char** argv) {
  const char* argv0 = argv[0];
  std::string error;
  if (!PrepareDatabase(options, &error)) return Fail(error);
  auto library = rt::dw::Library::Load(options.datawindows.string(), &error);
  if (library == nullptr) return Fail("the DataWindow library cannot be read: " + error);
  rt::dw::SetDataWindowLibrary(std::move(library));
  rt::SetPrintFolder(options.prints.string());

  if (OnDesktop(options)) {
    if (const std::optional<int> status = RunOnDesktop(options, argc, argv)) return *status;
  }

  // Everything the session prints goes through the escaping output: the
  // texts it shows were stored by other people.
  app::TerminalOutput terminal(std::cout);
  if (options.script) {
    std::ifstream script(*options.script);
    if (!script) {
      std::cerr << "kestrova: cannot read the actions file " << options.script->string() << "\n";
      return 2;
    }
    app::ActionInput input(script, terminal, /*terminal=*/false);
    return RunSession(options, input, terminal, argv0);
  }
  app::ActionInput input(std::cin, terminal, isatty(STDIN_FILENO) == 1);
  return RunSession(options, input, terminal, argv0);
}

}  // namespace

int main(int argc, char** argv) {
  // Lists and forms free and take back thousands of rows at every load; a
  // high trim threshold keeps that memory in the heap instead of handing it
  // back to the kernel and faulting it in again at the next retrieval.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  app::Options options;
  if (!app::ParseOptions(argc, argv, &options)) {
    std::cerr << app::kUsage;
    return 2;
  }
  return Run(options, argc, argv);
}
