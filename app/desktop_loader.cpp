#include "app/desktop_loader.h"

#include <dlfcn.h>

namespace app {

DesktopEntry LoadDesktop(const std::filesystem::path& library_dir, std::string* error) {
  const std::filesystem::path library = library_dir / kDesktopLibrary;
  // Local: the desktop's own copy of the program's parts stays its own.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    *error = dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<DesktopEntry>(dlsym(handle, "kestrova_run_desktop"));
  if (entry == nullptr) {
    *error = library.string() + " has no kestrova_run_desktop";
    dlclose(handle);
    return nullptr;
  }
  return entry;
}

}  // namespace app
