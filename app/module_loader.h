// Loading the module library by name, as the host loads it at start-up.
#pragma once

#include <filesystem>
#include <string>

namespace rt {
class WindowRegistry;
}

namespace app {

// Loads the module library (libkestrova.so) from `library_dir` and lets it
// register its window classes in `registry`. The library stays loaded for
// the rest of the program. False and `error` when it cannot be loaded or
// lacks its entry.
bool LoadModule(const std::filesystem::path& library_dir, rt::WindowRegistry& registry,
                std::string* error);

}  // namespace app
