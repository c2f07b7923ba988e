// The program on the desktop: the same start-up as at the terminal (the
// host application on the database, the module and the log-on library
// loaded), Qt's own dialogs in Chinese (qt_translations.h), the log-on in
// dialogs, then the frame window with the main
// window w_vomrak open until the person closes the frame.
#pragma once

#include <filesystem>

#include "app/options.h"

namespace app::gui {

// Runs the program on the desktop; answers the program's exit status.
int RunDesktop(Options& options, const std::filesystem::path& libraries, int argc, char** argv);

}  // namespace app::gui
