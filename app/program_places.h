// Where the program finds its libraries, its DataWindow definitions and its
// database scripts, and where it keeps the database when no one names one:
// all from the program's own place, never from where it was built.
//
// A program in a build tree has a marker file beside it,
// kestrova.source-tree, that the build writes: one line naming the source
// tree, relative to the program's folder. Such a program takes the
// definitions and scripts from the source tree (module/datawindows, db/),
// the libraries from the build tree's lib/, and keeps its database in the
// source tree's var/.
//
// An installed program has no marker. It takes the libraries and its shared
// files from the installation around it, at paths relative to its own
// folder that the build gives it (../lib and ../share/kestrova for the
// usual layout), and keeps its database in the person's own data folder:
// $XDG_DATA_HOME/kestrova, or ~/.local/share/kestrova when XDG_DATA_HOME is
// unset, empty or not an absolute path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct ProgramPlaces {
  std::filesystem::path libraries;         // the module and the log-on library
  std::filesystem::path datawindows;       // the DataWindow definitions
  std::filesystem::path database_scripts;  // schema.sql, demo.sql, security.sql, demo_logon.sql
  std::filesystem::path data;              // the folder of the database when none is named
};

// The name of the marker file beside a program in a build tree.
inline constexpr char kSourceTreeMarker[] = "kestrova.source-tree";

// The places of the program whose file lies in `program_folder`. None and
// `error` when the marker cannot be read, or when an installed program
// finds no home folder for the person's data (neither XDG_DATA_HOME nor
// HOME is set and the user database knows none).
std::optional<ProgramPlaces> FindProgramPlaces(const std::filesystem::path& program_folder,
                                               std::string* error);

// The folder of the running program's own file (/proc/self/exe). None and
// `error` when the system does not say.
std::optional<std::filesystem::path> RunningProgramFolder(std::string* error);

}  // namespace app
