// The module's entry: what the host calls once it has loaded the module
// library by name.
#pragma once

namespace rt {
class WindowRegistry;
}

extern "C" {
// Registers every window class of the module in `registry`, so that the host
// can open them by name. The program finds it with dlsym; tests that link
// the module call it directly.
void kestrova_register_windows(rt::WindowRegistry& registry);
}
