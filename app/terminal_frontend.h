// The terminal front end: the program's person is at a terminal, or the
// actions file speaks for them.
//
// A message box is printed with its title, its text and its numbered
// buttons; one with several buttons waits for the answer on the next line
// of the action input: the button's number or caption, optionally after
// "answer". At a terminal an empty line takes the default button and a line
// that answers nothing is asked again; in an actions file such a line is a
// fault of the file (ReportFault), and the box is closed as by its close box.
// The end of the input closes a box the same way: the last button of a set
// with several. A response window is printed and worked in as the main
// window is, by a session of its own (session.h), until it closes; the
// runtime closes it when the input ends or the actions file has a fault
// first. The printer set-up is asked as a box with the buttons
// 确定 and 取消, and the file a print wrote is named in a notice
// ("已打印：<file>"). The save-file dialog asks for the file's path on the
// next line; "取消", the end of the input and, at a terminal, an empty line
// cancel it, and a name without an extension takes the file kind's. A file
// that is there already is replaced only when the person answers 是 to the
// box that asks (as the desktop's chooser does); 否 asks for the path again. The busy box, run-time errors and
// database errors are printed as the host shows them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/action_input.h"
#include "runtime/frontend.h"

namespace app {

class TerminalFrontEnd : public rt::FrontEnd {
 public:
  TerminalFrontEnd(ActionInput& input, std::ostream& out) : input_(input), out_(out) {}

  int MessageBox(const rt::MessageBoxRequest& request) override;
  void WindowOpened(rt::Window& window) override {}
  void WindowClosed(rt::Window& window) override {}
  void RunModal(rt::Window& window) override;
  bool PrintSetup(const rt::PrintSetupRequest& request) override;
  void Printed(const std::string& pdf_path) override;
  std::optional<std::string> SaveFile(const rt::SaveFileRequest& request) override;
  // A notice of work done is printed as a status line.
  void Notice(const std::string& text) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override {}
  void ReportRuntimeError(const rt::RuntimeErrorReport& report) override;
  void ReportDatabaseError(const rt::DatabaseErrorReport& report) override;

  // Records a fault of the actions file at the line read last; the first
  // fault is kept. Once there is one, the sessions end.
  void ReportFault(const std::string& text);
  bool faulted() const { return !fault_.empty(); }
  // "操作文件第 N 行：" and the fault, or "".
  const std::string& fault() const { return fault_; }

 private:
  // The button a line names (its number or caption), 0 for none.
  static int ButtonOf(const rt::MessageBoxRequest& request, std::string_view line);

  ActionInput& input_;
  std::ostream& out_;
  std::string fault_;
};

}  // namespace app
