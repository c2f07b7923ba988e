// The person's session on a window (the main window, or a response window
// while it is open): the window is printed, then each command read from the
// action input is run and the window printed again, until the input ends,
// the window has closed or the actions file has a fault; an end of the
// input with unsaved changes is handled as EndOfInput says.
//
// The commands (one a line; words are separated by blanks):
//   help                   lists the commands
//   show                   prints the window again
//   bar N | CAPTION        clicks the outlook bar's item
//   click N | CAPTION      clicks a command button (or a button of the form)
//   open N                 opens the record of list row N
//   rows N                 prints the list from row N on
//   period FROM TO         types the period (yyyy-mm-dd) into its input
//   set FIELD TEXT         types TEXT into the form's field (name or label)
//   cell ROW FIELD TEXT    types TEXT into a list's cell (row, column name or label)
//   enter                  presses Enter in the grid's current cell
//   quit                   closes the window, as its close box does
//   menu [N | CAPTION]     lists the program's menu, or opens its entry
//   windows                lists the open windows
//   window N | TITLE       switches to an open window
// The menu and the open windows are the main session's: while a response
// window waits for its answer, its session offers neither. When the window
// of the main session closes, the session goes on in the window opened
// last of those still open.
// A message box waiting for an answer takes the next line instead (see
// terminal_frontend.h). At a terminal a command that cannot be made is
// reported and the session goes on; in an actions file it is a fault of the
// file (TerminalFrontEnd::ReportFault), which ends every session.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/action_input.h"
#include "app/terminal_frontend.h"
#include "runtime/ref.h"
#include "runtime/window.h"

namespace app {

class Session {
 public:
  Session(rt::Window& window, ActionInput& input, TerminalFrontEnd& frontend, std::ostream& out)
      : window_(window),
        title_(window.title),
        main_(!window.IsResponse()),
        input_(input),
        frontend_(frontend),
        out_(out) {}

  // Runs the session. Answers 0 when it ended with the input or with the
  // window, 2 when the actions file has a fault.
  int Run();

 private:
  // Runs one command line; "" when done, else why it could not be done.
  std::string Execute(std::string_view line);
  void PrintHelp() const;
  void PrintState();
  // The menu and window commands; "" when done, else why not.
  std::string Menu(std::string_view entry);
  std::string SwitchWindow(std::string_view window);
  // The input has ended. At a terminal each open window that holds unsaved
  // changes is closed as `quit` closes it, which asks the person first;
  // from an actions file, or when the input ends again at that question,
  // the changes stay unsaved and standard error says so. True when the
  // session ends; false when such a window stayed open at the person's word
  // and the session goes on in it, reading again.
  bool EndOfInput();
  // Tells on standard error that the changes of window `title` stay unsaved.
  void TellUnsaved(const std::string& title) const;
  // After the window closed: goes on in the open window opened last, when
  // this is the main session and one is open.
  void TakeNextWindow();

  rt::Ref<rt::Window> window_;
  std::string title_;
  bool main_;  // whether this is the main session, not a response window's
  ActionInput& input_;
  TerminalFrontEnd& frontend_;
  std::ostream& out_;
  long list_first_ = 1;
  bool show_ = true;  // whether the command changed what the window shows
};

}  // namespace app
