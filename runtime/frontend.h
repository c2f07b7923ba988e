// The front end: everything of the runtime that needs a person.
//
// Message boxes, the showing and closing of windows, the life of a response
// window (while it is open the front end runs the person's actions on it),
// the printer set-up and the notice of a print written, the choice of a
// file to save, the busy box, the notices of work done and the reports of
// run-time and database errors all go through one FrontEnd. A
// terminal or graphical front end shows them to a person; the scripted front
// end of the tests (scripted_frontend.h) answers from a queue and records
// what was asked.
#pragma once

#include <optional>
#include <string>

#include "runtime/runtime_error.h"

namespace rt {

class Window;

// The picture of a message box.
enum class Icon { Information, StopSign, Exclamation, Question, None };

// The buttons of a message box, numbered from 1 in the order named.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// How many buttons a set has (1 to 3).
int ButtonCount(Buttons buttons);

struct MessageBoxRequest {
  std::string title;
  std::string text;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::Ok;
  int default_button = 1;  // 1 .. ButtonCount(buttons)
};

// A run-time error that ended a dispatched event.
struct RuntimeErrorReport {
  ErrorKind kind = ErrorKind::CallFailed;
  std::string text;   // RuntimeError::what()
  std::string where;  // "w_vomrak.open", "cb_save.clicked", or the action
};

// A statement of a DataWindow that the database refused.
struct DatabaseErrorReport {
  int code = 0;       // the database's own number (sqldbcode)
  std::string text;   // the database's text (sqlerrtext)
  std::string sql;    // the statement, when known
  std::string where;  // the DataWindow control or datastore
};

// What the person is told of a database error in the program's own words,
// before its number and text: for a statement that the server cancelled at
// its time limit (ORA-01013) and for a server that did not answer at all
// (ORA-12535); "" for any other error, told by its number and text alone.
std::string DatabaseErrorSummary(int code);

// The printer set-up shown to the person before a print.
struct PrintSetupRequest {
  std::string folder;  // the print folder, where each print's PDF file goes
};

// The choice of a file to write, as a save-file dialog offers it.
struct SaveFileRequest {
  std::string title;      // the dialog's caption
  std::string file_name;  // the name proposed
  std::string extension;  // the file kind's extension without its dot: "xlsx"
  std::string filter;     // the file kind as the dialog names it
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows a modal message box and answers the number of the button the
  // person chose, 1 for the first. A box closed without a button (Esc, the
  // close box) answers the last button of a set with more than one, the
  // "no" or "cancel" that every caller handles, and 1 for a lone button.
  virtual int MessageBox(const MessageBoxRequest& request) = 0;

  // A window has opened and is shown; it stays shown until WindowClosed.
  virtual void WindowOpened(Window& window) = 0;
  // A window has closed; the front end lets go of it.
  virtual void WindowClosed(Window& window) = 0;
  // Runs the person's actions on an open response window until it has
  // closed (every action through the dispatcher). Returns when it has
  // closed, or when no person will act on it any more; the runtime then
  // closes it without asking.
  virtual void RunModal(Window& window) = 0;

  // The printer set-up dialog: true when the person confirmed the set-up,
  // false when it was cancelled.
  virtual bool PrintSetup(const PrintSetupRequest& request) = 0;
  // A print's PDF file has been written in full at `pdf_path`; a front end
  // may show its pages. Nothing by default: the file is the print.
  virtual void Printed(const std::string& pdf_path) {}
  // The save-file dialog: the path of the file the person chose, or nullopt
  // when the dialog was cancelled.
  virtual std::optional<std::string> SaveFile(const SaveFileRequest& request) = 0;

  // A notice of work done ("已保存，记录号 1008", "已导出：<file>"): shown
  // where the person reads the program's status, asking nothing; the next
  // notice replaces it.
  virtual void Notice(const std::string& text) = 0;

  // The busy box: shown with a text until hidden.
  virtual void ShowBusy(const std::string& text) = 0;
  virtual void HideBusy() = 0;

  // Reports a run-time error that ended an event; the program goes on.
  virtual void ReportRuntimeError(const RuntimeErrorReport& report) = 0;
  // Reports a database error of a DataWindow (its database-error event).
  virtual void ReportDatabaseError(const DatabaseErrorReport& report) = 0;
};

}  // namespace rt
