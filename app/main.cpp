// kestrova: the host program of the nursing quality-control module.
//
// Opens the hospital database (made from db/ with the demo data and the
// log-on library's account on first run), logs a staff member on through
// the log-on library, loads the module library by name, opens its main
// window w_vomrak and lets the person work in it on the desktop or at the
// terminal, or runs the actions of a file (--script, or standard input when
// it is no terminal). Options and settings: options.h; commands: session.h.
//
// The program finds its libraries, definitions and database scripts from its
// own place (program_places.h). Its own errors go to standard error, in the
// words of the rest of its texts.
//
// Exit status: 0 when the session ended or --help or --version was shown, 1
// when the program could not be set up or no one logged on, 2 for arguments
// not understood or a fault in the actions file.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/action_input.h"
#include "app/database_location.h"
#include "app/desktop_loader.h"
#include "app/hospital_database.h"
#include "app/line_editor.h"
#include "app/logon_settings.h"
#include "app/logon_settings_check.h"
#include "app/module_loader.h"
#include "app/options.h"
#include "app/program_places.h"
#include "app/session.h"
#include "app/staff_logon.h"
#include "app/terminal_frontend.h"
#include "app/terminal_output.h"
#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "runtime/datawindow/library.h"
#include "runtime/environment.h"
#include "runtime/kept_files.h"
#include "runtime/print/print_setup.h"
#include "runtime/system_error_text.h"
#include "runtime/window.h"

namespace {

// Tells the person a warning or an error of the program, on standard error.
void Tell(const std::string& text) { std::cerr << "kestrova: " << text << "\n"; }

// Tells the program's error; the exit status 1.
int Fail(const std::string& text) {
  Tell(text);
  return 1;
}

// The database's reason when it cannot be reached (sqldb/errors.h).
constexpr std::string_view kNotAvailable = "ORA-01034:";

// Makes sure the database and the log-on library's settings are there,
// warns when others may read the settings, and lets the library find them.
bool PrepareDatabase(const app::Options& options, const app::ProgramPlaces& places, std::string* error) {
  app::DatabaseSetup setup{options.database, places.database_scripts, std::nullopt, options.logon_user};
  if (!options.own_logon_settings) setup.logon_settings = options.logon_settings;
  std::string notice;
  const bool ready = app::EnsureHospitalDatabase(setup, error, &notice);
  if (!notice.empty()) Tell(notice);
  if (!ready) {
    // A server that cannot be reached is no database that could not be made.
    const bool unreachable = app::IsServerLocation(options.database) && error->starts_with(kNotAvailable);
    *error = (unreachable ? "无法连接数据库 " : "无法建立数据库 ") + app::ShownLocation(options.database) + "：" +
             app::WithoutPassword(*error, options.database);
    return false;
  }
  if (!std::filesystem::exists(options.logon_settings)) {
    // A file named in KELVARO_SETTINGS is the person's own, which the
    // program never writes: deleting the database would not bring it.
    *error = options.own_logon_settings
                 ? "KELVARO_SETTINGS 指定的登录库设置文件 " + options.logon_settings.string() +
                       " 不存在；程序不建立这个文件：请写好它，或不设 KELVARO_SETTINGS，让程序使用自己的设置文件"
                 : app::MissingLogonSettingsMessage(options.logon_settings, options.database);
    return false;
  }
  if (const std::string warning = app::SettingsExposureWarning(options.logon_settings); !warning.empty()) {
    Tell(warning);
  }
  if (std::string fault = app::LogonSettingsFault(options.logon_settings); !fault.empty()) {
    *error = std::move(fault);
    return false;
  }
  if (!options.own_logon_settings) setenv("KELVARO_SETTINGS", options.logon_settings.c_str(), 1);
  return true;
}

// Tells the actions file's fault on standard error, escaped like the rest
// of what the session shows, after what the session printed.
void TellFault(const std::string& fault, std::ostream& terminal) {
  terminal.flush();
  app::TerminalOutput errors(std::cerr);
  errors << "kestrova: " << fault << "\n";
}

int RunSession(app::Options& options, app::ActionInput& input, std::ostream& terminal,
               const std::filesystem::path& libraries) {
  std::string error;
  app::TerminalFrontEnd person(input, terminal);
  host::Application application(person);
  if (!application.Connect(options.database, &error)) {
    return Fail("无法连接数据库 " + app::ShownLocation(options.database) + "：" +
                app::WithoutPassword(error, options.database));
  }
  if (!app::LoadModule(libraries, application.environment().registry(), &error)) {
    return Fail("无法载入模块：" + error);
  }
  std::unique_ptr<host::LogonLibrary> logon = host::LogonLibrary::Load(libraries, &error);
  if (logon == nullptr) return Fail("无法载入登录库：" + error);

  app::LogonAnswers answers{options.user, std::move(options.password)};
  switch (app::LogOn(*logon, input, person, std::move(answers), options.hospital)) {
    case app::LogonOutcome::kLoggedOn: break;
    case app::LogonOutcome::kRefused:
    case app::LogonOutcome::kFailed: return 1;
  }
  rt::Ref<rt::Window> window;
  application.environment().dispatcher().Run("w_vomrak.open",
                                               [&] { window = rt::Open("w_vomrak"); });
  if (!window.IsValid()) return Fail("无法打开主窗口 w_vomrak");
  const int status = app::Session(*window, input, person, terminal).Run();
  if (person.faulted()) TellFault(person.fault(), terminal);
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
std::optional<int> RunOnDesktop(app::Options& options, const app::ProgramPlaces& places, int argc,
                                char** argv) {
#ifdef KESTROVA_DESKTOP
  std::string error;
  app::DesktopEntry desktop = app::LoadDesktop(places.libraries, &error);
  if (desktop != nullptr) return desktop(&options, places.libraries.c_str(), argc, argv);
  const std::string cannot = "无法载入桌面窗口：" + error;
  if (options.gui) return Fail(cannot);
  Tell(cannot + "；改在终端中工作");
  return std::nullopt;
#else
  if (options.gui) return Fail("本程序构建时没有包含桌面窗口");
  return std::nullopt;
#endif
}

// The files no export may write over: the database file and the log-on
// library's settings.
std::vector<std::filesystem::path> KeptFiles(const app::Options& options) {
  std::vector<std::filesystem::path> kept{options.logon_settings};
  if (!app::IsServerLocation(options.database)) kept.emplace_back(options.database);
  return kept;
}

int Run(app::Options& options, const app::ProgramPlaces& places, int argc, char** argv) {
  if (options.password_in_arguments) {
    Tell("--database 的连接 URI 中写有密码：程序启动时本机其他用户能看到它。"
         "请把密码写进 libpq 的密码文件（~/.pgpass，或 PGPASSFILE 指定的文件，只许本人读取），"
         "URI 中不写密码");
  }
  std::string error;
  if (!PrepareDatabase(options, places, &error)) return Fail(error);
  auto library = rt::dw::Library::Load(options.datawindows.string(), &error);
  if (library == nullptr) return Fail("无法读取数据窗口定义：" + error);
  rt::dw::SetDataWindowLibrary(std::move(library));
  rt::SetPrintFolder(options.prints.string());
  rt::SetKeptFiles(KeptFiles(options));

  if (OnDesktop(options)) {
    if (const std::optional<int> status = RunOnDesktop(options, places, argc, argv)) return *status;
  }

  // Everything the session prints goes through the escaping output: the
  // texts it shows were stored by other people.
  app::TerminalOutput terminal(std::cout);
  if (options.script) {
    std::ifstream script(*options.script);
    std::error_code unknown;
    if (std::filesystem::is_directory(*options.script, unknown)) {
      Tell("无法读取操作文件 " + options.script->string() + "：这是一个文件夹");
      return 2;
    }
    if (!script) {
      Tell("无法读取操作文件 " + options.script->string());
      return 2;
    }
    app::ActionInput input(script, terminal, /*terminal=*/false);
    return RunSession(options, input, terminal, places.libraries);
  }
  // A person at a terminal edits the lines typed and takes earlier ones
  // again; lines from a file or a pipe are read as they come, and so are
  // lines typed while the output goes to a file, where the editor's prompt
  // and redrawing would not be seen.
  const bool at_terminal = isatty(STDIN_FILENO) == 1;
  std::optional<app::LineEditor> editor;
  if (at_terminal && isatty(STDOUT_FILENO) == 1) editor.emplace();
  app::ActionInput input(std::cin, terminal, at_terminal, editor ? &*editor : nullptr);
  return RunSession(options, input, terminal, places.libraries);
}

}  // namespace

int main(int argc, char** argv) {
  // Lists and forms free and take back thousands of rows at every load; a
  // high trim threshold keeps that memory in the heap instead of handing it
  // back to the kernel and faulting it in again at the next retrieval.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  std::string error;
  std::optional<std::filesystem::path> folder = app::RunningProgramFolder(&error);
  std::optional<app::ProgramPlaces> places;
  if (folder) places = app::FindProgramPlaces(*folder, &error);
  if (!places) return Fail(error);
  app::Options options;
  switch (app::ParseOptions(argc, argv, *places, &options, &error)) {
    case app::Request::kRun:
      try {
        return Run(options, *places, argc, argv);
      } catch (const std::filesystem::filesystem_error& failure) {
        // A path the program cannot look at: a folder it may not enter, a
        // name too long for the system.
        return Fail("无法使用 " + failure.path1().string() + "：" + rt::SystemErrorText(failure.code()));
      }
    case app::Request::kHelp:
      std::cout << app::HelpText(*places);
      return 0;
    case app::Request::kVersion:
      std::cout << app::VersionText();
      return 0;
    case app::Request::kRefused:
      break;
  }
  Tell(error);
  std::cerr << app::kUsage;
  return 2;
}
