// The host application of a benchmark: connected to the benchmark's database
// file, the module's windows registered, and the head nurse of cardiology
// logged on (staff member 10007, department 0101, level 2, as the demo data
// has her), so that the main window opens for her. Throws when the
// connection fails.
#pragma once

#include <stdexcept>
#include <string>

#include "module/host/application.h"
#include "module/main_window/module_entry.h"
#include "runtime/frontend.h"

namespace kestrova::bench {

class LoggedOnHost {
 public:
  // `person` must outlive the host.
  LoggedOnHost(rt::FrontEnd& person, const std::string& path) : app_(person) {
    std::string error;
    if (!app_.Connect(path, &error)) throw std::runtime_error("cannot connect: " + error);
    kestrova_register_windows(app_.environment().registry());
    app_.login().userid = rt::Value("10007");
    app_.login().ksdm = rt::Value("0101");
    app_.login().yhzdj = rt::Value(rt::Decimal(2));
  }

  host::Application& app() { return app_; }

 private:
  host::Application app_;
};

}  // namespace kestrova::bench
