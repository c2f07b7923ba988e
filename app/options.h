// The program's command line and settings.
//
//   kestrova [--database FILE] [--user STAFF_NUMBER] [--password PASSWORD]
//            [--script FILE] [--gui | --terminal] [--help] [--version]
//
// The person works in desktop windows with --gui, at the terminal with
// --terminal; without either, on the desktop when a display is there, no
// actions file is given and standard input is a terminal. --help and
// --version print their text and end the program.
//
// Settings, with their defaults from the program's places (program_places.h):
//   KESTROVA_DATABASE     the database file (hospital.db in the data folder:
//                         var/ of the source tree, or the person's own
//                         data folder for an installed program), or the
//                         connection URI of a database on a PostgreSQL
//                         server (database_location.h); --database names
//                         it as well
//   KESTROVA_DATAWINDOWS  the DataWindow library (the program's definitions)
//   KESTROVA_HOSPITAL     the hospital's name that the lists show ("Velmora")
//   KESTROVA_PRINTS       the folder that prints go to (prints/ beside the
//                         database file; in the data folder for a database
//                         on a server)
//   KELVARO_SETTINGS      the log-on library's settings file; when it is not
//                         set, kelvaro.settings beside the database file (in
//                         the data folder for a database on a server), made
//                         with a new database
//   KESTROVA_LOGON_USER   the user name of the log-on library's account that
//                         a new database is made with ("kelvaro"); on a
//                         server the name of its role, which is one of the
//                         whole cluster's, so that databases of one cluster
//                         can each have a role of their own
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/program_places.h"
#include "app/secret.h"

namespace app {

struct Options {
  std::string database;  // a file path or a server database's URI
  bool password_in_arguments = false;  // --database named a URI with a password
  std::filesystem::path datawindows;
  std::string hospital;
  std::filesystem::path prints;
  std::filesystem::path logon_settings;
  bool own_logon_settings = false;  // KELVARO_SETTINGS names the person's own file
  std::string logon_user;            // the log-on library's account for a new database
  std::optional<std::string> user;
  std::optional<Secret> password;
  std::optional<std::filesystem::path> script;
  std::optional<bool> gui;  // --gui (true) or --terminal (false); unset: as the display allows
};

// The usage line, shown with --help and after arguments not understood.
inline constexpr char kUsage[] =
    "用法：kestrova [--database 文件] [--user 工号] [--password 密码] [--script 文件]\n"
    "              [--gui | --terminal] [--help] [--version]\n";

// What the command line asks for.
enum class Request {
  kRun,      // a session, with the options read
  kHelp,     // the help text (--help)
  kVersion,  // the version (--version)
  kRefused,  // arguments not understood
};

// Reads the settings and the arguments into `options`, with the defaults
// of `places`. A password given on the command line is taken out of the
// program's arguments, so that it no longer shows among them: the value
// of --password is blanked, the password in the URI of --database
// overwritten with "*" (password_in_arguments tells that there was one). The first
// --help or --version wins over what follows it. kRefused and `fault`, the
// text that names the argument, for an unknown option, an option without
// its value or an argument that is no option.
Request ParseOptions(int argc, char** argv, const ProgramPlaces& places, Options* options,
                     std::string* fault);

// The help: the usage, every option and every setting with its default
// from `places`, and the exit statuses.
std::string HelpText(const ProgramPlaces& places);

// "kestrova " and the program's version.
std::string VersionText();

}  // namespace app
