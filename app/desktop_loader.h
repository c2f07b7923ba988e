// Loading the desktop front end by name, only when the person works on the
// desktop.
//
// The desktop windows (Qt) are the module library libkestrova_desktop.so,
// which the program loads from its library folder as it loads the module:
// the program itself links no Qt, so that a session at the terminal starts
// without the desktop's libraries. The library's one entry has C linkage so
// that it is found by its name.
#pragma once

#include <filesystem>
#include <string>

namespace app {
struct Options;
}

// Runs the program on the desktop (app/gui/gui_program.h): `libraries` is
// the folder of the libraries the program loads by name. Answers the
// program's exit status.
extern "C" int kestrova_run_desktop(app::Options* options, const char* libraries, int argc,
                                    char** argv);

namespace app {

using DesktopEntry = decltype(&kestrova_run_desktop);

// The file name of the desktop's module library.
inline constexpr char kDesktopLibrary[] = "libkestrova_desktop.so";

// Loads the desktop's module library from `library_dir`; it stays loaded
// for the rest of the program. Its entry, or nullptr and `error` (the
// loader's own words) when it cannot be loaded or lacks its entry.
DesktopEntry LoadDesktop(const std::filesystem::path& library_dir, std::string* error);

}  // namespace app
