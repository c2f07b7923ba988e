// The entry of the desktop's module library (libkestrova_desktop.so), which
// the program loads by name when the person works on the desktop.
#include "app/desktop_loader.h"
#include "app/gui/gui_program.h"
#include "app/options.h"

extern "C" __attribute__((visibility("default"))) int kestrova_run_desktop(
    app::Options* options, const char* libraries, int argc, char** argv) {
  return app::gui::RunDesktop(*options, libraries, argc, argv);
}
