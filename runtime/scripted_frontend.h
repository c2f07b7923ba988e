// The scripted front end: a person's part played by a test.
//
// Message boxes take their answers from a queue, in order; a box that finds
// the queue empty is answered with its default button, as a person pressing
// Enter would. A response window runs the actions queued for its class, in
// order, each through the dispatcher (so a run-time error in the window's
// scripts is reported like any other); when the window is still open after
// its actions, or none were queued, it is recorded as unanswered and the
// runtime closes it without asking. The printer set-up and the save-file
// dialog take their answers from queues of their own: a set-up with none
// queued is confirmed (its default button), a save-file dialog with none
// queued is cancelled, so that a test that gives no path writes no file.
// Everything asked is recorded, and every notice told.
//
// The Person* helpers below do what a person's mouse and keys do, for use
// inside modal actions or on any open window.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/frontend.h"

namespace rt {

class Window;

class ScriptedFrontEnd : public FrontEnd {
 public:
  using Action = std::function<void(Window&)>;

  struct MessageBoxRecord {
    MessageBoxRequest request;
    int answer = 0;
  };
  struct PrintSetupRecord {
    PrintSetupRequest request;
    bool confirmed = false;
  };
  struct SaveFileRecord {
    SaveFileRequest request;
    std::optional<std::string> path;
  };

  // The next message box is answered with `button` (1 = first).
  void AnswerMessageBox(int button);
  // The next response window of the class (any letter case) runs `action`.
  // Several actions for one class serve its openings in order.
  void InModal(std::string_view class_name, Action action);
  // Takes back the actions still queued for the class (any letter case), as
  // when the window they wait for was not opened after all, so that none
  // runs later on what its test has since let go; answers how many.
  size_t WithdrawModalActions(std::string_view class_name);
  // The next printer set-up is confirmed (true) or cancelled (false).
  void AnswerPrintSetup(bool confirm);
  // The next save-file dialog chooses `path`; nullopt cancels it.
  void AnswerSaveFile(std::optional<std::string> path);
  // Answers and actions not used yet.
  size_t PendingAnswers() const { return answers_.size(); }
  size_t PendingModalActions() const { return modal_actions_.size(); }

  const std::vector<MessageBoxRecord>& message_boxes() const { return message_boxes_; }
  const std::vector<PrintSetupRecord>& print_setups() const { return print_setups_; }
  const std::vector<SaveFileRecord>& save_files() const { return save_files_; }
  // Class names of the windows opened and closed, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& closed() const { return closed_; }
  // Class names of the response windows left open with nothing to do.
  const std::vector<std::string>& unanswered() const { return unanswered_; }
  const std::vector<RuntimeErrorReport>& runtime_errors() const { return runtime_errors_; }
  const std::vector<DatabaseErrorReport>& database_errors() const { return database_errors_; }
  // The notices of work done, in order.
  const std::vector<std::string>& notices() const { return notices_; }
  // The busy box's texts in the order shown, and whether one is up now.
  const std::vector<std::string>& busy_texts() const { return busy_texts_; }
  bool busy() const { return busy_; }

  int MessageBox(const MessageBoxRequest& request) override;
  void WindowOpened(Window& window) override;
  void WindowClosed(Window& window) override;
  void RunModal(Window& window) override;
  bool PrintSetup(const PrintSetupRequest& request) override;
  std::optional<std::string> SaveFile(const SaveFileRequest& request) override;
  void Notice(const std::string& text) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override;
  void ReportRuntimeError(const RuntimeErrorReport& report) override;
  void ReportDatabaseError(const DatabaseErrorReport& report) override;

 private:
  struct ModalAction {
    std::string class_name;
    Action action;
  };
  std::deque<int> answers_;
  std::deque<ModalAction> modal_actions_;
  std::deque<bool> print_setup_answers_;
  std::deque<std::optional<std::string>> save_file_answers_;
  std::vector<MessageBoxRecord> message_boxes_;
  std::vector<PrintSetupRecord> print_setups_;
  std::vector<SaveFileRecord> save_files_;
  std::vector<std::string> opened_;
  std::vector<std::string> closed_;
  std::vector<std::string> unanswered_;
  std::vector<RuntimeErrorReport> runtime_errors_;
  std::vector<DatabaseErrorReport> database_errors_;
  std::vector<std::string> notices_;
  std::vector<std::string> busy_texts_;
  bool busy_ = false;
};

// A person clicks the window's control `name` (a button, a text, ...):
// "clicked" runs through the dispatcher when the control is visible and
// enabled, in a window that is enabled. False when the click could not be
// made (no such control, hidden, disabled).
bool PersonClick(Window& window, std::string_view name);
// A person types `text` into an edit control (an edit mask or a one-line
// edit) of the window, replacing its text; "modified" runs. False when there
// is no such enabled, visible edit, or `text` is no text to store
// (utf8::FindTextFault): the front end tells why.
bool PersonSetText(Window& window, std::string_view name, std::string_view text);
// A person presses Esc: the window's visible, enabled cancel button is
// clicked. False when it has none.
bool PersonPressEscape(Window& window);

}  // namespace rt
