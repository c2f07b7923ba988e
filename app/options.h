// The program's command line and settings.
//
//   kestrova [--database FILE] [--user STAFF_NUMBER] [--password PASSWORD]
//            [--script FILE] [--gui | --terminal]
//
// The person works in desktop windows with --gui, at the terminal with
// --terminal; without either, on the desktop when a display is there, no
// actions file is given and standard input is a terminal.
//
// Settings, each with a default for a program run from its build tree:
//   KESTROVA_DATABASE     the database file (<source>/var/hospital.db)
//   KESTROVA_DATAWINDOWS  the DataWindow library (<source>/module/datawindows)
//   KESTROVA_HOSPITAL     the hospital's name that the lists show ("Velmora")
//   KESTROVA_PRINTS       the folder that prints go to (prints/ beside the
//                         database)
//   KELVARO_SETTINGS      the log-on library's settings file; when it is not
//                         set, kelvaro.settings beside the database, made
//                         with a new database
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/secret.h"

namespace app {

struct Options {
  std::filesystem::path database;
  std::filesystem::path datawindows;
  std::string hospital;
  std::filesystem::path prints;
  std::filesystem::path logon_settings;
  bool own_logon_settings = false;  // KELVARO_SETTINGS names the person's own file
  std::optional<std::string> user;
  std::optional<Secret> password;
  std::optional<std::filesystem::path> script;
  std::optional<bool> gui;  // --gui (true) or --terminal (false); unset: as the display allows
};

// The usage line.
inline constexpr char kUsage[] =
    "usage: kestrova [--database FILE] [--user STAFF_NUMBER] [--password PASSWORD] [--script FILE]\n"
    "                [--gui | --terminal]\n";

// Reads the settings and the arguments into `options`. A password given on
// the command line is taken out of the program's arguments, so that it no
// longer shows among them. False for arguments that are not understood.
bool ParseOptions(int argc, char** argv, Options* options);

}  // namespace app
