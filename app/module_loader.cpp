/*
 * Loads the module library with dlopen, looks up its registration function by name and calls it
 * with the caller's registry.
 */
#include "app/module_loader.h"

#include <dlfcn.h>

namespace app {

bool LoadModule(const std::filesystem::path& library_dir, rt::WindowRegistry& registry,
                std::string* error) {
  const std::filesystem::path library = library_dir / "libkestrova.so";
  // RTLD_NOW resolves undefined symbols here, so a missing one fails this call with a message.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    *error = dlerror();
    return false;
  }
  using Entry = void (*)(rt::WindowRegistry&);
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "kestrova_register_windows"));
  if (entry == nullptr) {
    *error = library.string() + " 中没有 kestrova_register_windows";
    return false;
  }
  entry(registry);
  return true;
}

}  // namespace app
