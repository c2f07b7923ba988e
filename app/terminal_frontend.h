// The terminal front end: the program's person is at a terminal.
//
// Message boxes are printed with their buttons and answered from standard
// input (a number; an empty line or the end of input takes the default
// button). Run-time and database errors are printed as the host's error
// messages. Response windows have no terminal form yet: they are reported and
// closed.
#pragma once

#include <iosfwd>

#include "runtime/frontend.h"

namespace app {

class TerminalFrontEnd : public rt::FrontEnd {
 public:
  TerminalFrontEnd(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  int MessageBox(const rt::MessageBoxRequest& request) override;
  void WindowOpened(rt::Window& window) override {}
  void WindowClosed(rt::Window& window) override {}
  void RunModal(rt::Window& window) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override {}
  void ReportRuntimeError(const rt::RuntimeErrorReport& report) override;
  void ReportDatabaseError(const rt::DatabaseErrorReport& report) override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace app
