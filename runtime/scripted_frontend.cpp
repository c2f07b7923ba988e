/*
 * Plays the person's side of the runtime from queued answers and actions. A test fills the queues
 * beforehand; each request takes the front entry of its own queue, or a default when there is
 * none, and is then recorded with the outcome. The Person functions act on a window directly and
 * run its events through the dispatcher of the current environment, which must therefore exist.
 */
#include "runtime/scripted_frontend.h"

#include "runtime/control.h"
#include "runtime/environment.h"
#include "runtime/names.h"
#include "runtime/utf8.h"
#include "runtime/window.h"

namespace rt {

void ScriptedFrontEnd::AnswerMessageBox(int button) { answers_.push_back(button); }

void ScriptedFrontEnd::InModal(std::string_view class_name, Action action) {
  modal_actions_.push_back(ModalAction{std::string(class_name), std::move(action)});
}

size_t ScriptedFrontEnd::WithdrawModalActions(std::string_view class_name) {
  // Entries for other classes keep their order.
  return std::erase_if(modal_actions_,
                       [class_name](const ModalAction& queued) { return SameName(queued.class_name, class_name); });
}

void ScriptedFrontEnd::AnswerPrintSetup(bool confirm) { print_setup_answers_.push_back(confirm); }

void ScriptedFrontEnd::AnswerSaveFile(std::optional<std::string> path) {
  save_file_answers_.push_back(std::move(path));
}

int ScriptedFrontEnd::MessageBox(const MessageBoxRequest& request) {
  int answer = request.default_button;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  message_boxes_.push_back(MessageBoxRecord{request, answer});
  return answer;
}

// The name is stored rather than the window, so the record stays readable after the window is
// gone.
void ScriptedFrontEnd::WindowOpened(Window& window) { opened_.push_back(window.ClassName()); }

void ScriptedFrontEnd::WindowClosed(Window& window) { closed_.push_back(window.ClassName()); }

void ScriptedFrontEnd::RunModal(Window& window) {
  // The action may destroy the window. The reference notices this, and the class name is copied
  // now because it is still needed afterwards.
  Ref<Window> ref(window);
  std::string class_name = window.ClassName();
  for (auto it = modal_actions_.begin(); it != modal_actions_.end(); ++it) {
    if (!SameName(it->class_name, class_name)) continue;
    // The action is taken out of the queue before it runs: it may open another response window or
    // queue more actions, which would change the queue under the iterator. It also cannot be used
    // twice.
    Action action = std::move(it->action);
    modal_actions_.erase(it);
    Env().dispatcher().Run(class_name + " (scripted action)", [&] { action(window); });
    // One opening uses up one action; a second action for the class waits for the next opening.
    break;
  }
  // Validity is tested first, since a destroyed window must not be asked for its state.
  if (ref.IsValid() && window.state() == Window::State::Open) unanswered_.push_back(class_name);
}

bool ScriptedFrontEnd::PrintSetup(const PrintSetupRequest& request) {
  bool confirmed = true;
  if (!print_setup_answers_.empty()) {
    confirmed = print_setup_answers_.front();
    print_setup_answers_.pop_front();
  }
  print_setups_.push_back(PrintSetupRecord{request, confirmed});
  return confirmed;
}

std::optional<std::string> ScriptedFrontEnd::SaveFile(const SaveFileRequest& request) {
  // Empty means cancelled, both when the queue is empty and when a queued answer is nullopt.
  std::optional<std::string> path;
  if (!save_file_answers_.empty()) {
    path = std::move(save_file_answers_.front());
    save_file_answers_.pop_front();
  }
  save_files_.push_back(SaveFileRecord{request, path});
  return path;
}

void ScriptedFrontEnd::Notice(const std::string& text) { notices_.push_back(text); }

void ScriptedFrontEnd::ShowBusy(const std::string& text) {
  busy_texts_.push_back(text);
  busy_ = true;
}

void ScriptedFrontEnd::HideBusy() { busy_ = false; }

void ScriptedFrontEnd::ReportRuntimeError(const RuntimeErrorReport& report) {
  runtime_errors_.push_back(report);
}

void ScriptedFrontEnd::ReportDatabaseError(const DatabaseErrorReport& report) {
  database_errors_.push_back(report);
}

namespace {

// The control a person can reach: alive, visible and enabled, in an enabled
// window.
Control* Reachable(Window& window, std::string_view name) {
  // A window that is disabled or not open blocks all its controls, whatever their own flags say.
  if (!window.enabled || window.state() != Window::State::Open) return nullptr;
  Control* control = window.FindControl(name).Peek();
  if (control == nullptr || !control->visible || !control->enabled) return nullptr;
  return control;
}

}  // namespace

bool PersonClick(Window& window, std::string_view name) {
  Control* control = Reachable(window, name);
  if (control == nullptr) return false;
  // Focus and click share one dispatcher run, so an error thrown while the focus moves also skips
  // the click. True tells that the click was made, not that its script succeeded.
  Env().dispatcher().Run(control->name() + ".clicked", [&] {
    control->SetFocus();
    control->TriggerEvent("clicked");
  });
  return true;
}

bool PersonSetText(Window& window, std::string_view name, std::string_view text) {
  Control* control = Reachable(window, name);
  // Both checks come before any change, so a refused text leaves the control as it was.
  if (control == nullptr || utf8::FindTextFault(text) != utf8::TextFault::kNone) return false;
  if (auto* edit = dynamic_cast<EditMask*>(control)) {
    // The text is in place before "modified" runs, so the script reads the new value.
    edit->text = std::string(text);
  } else if (auto* line = dynamic_cast<SingleLineEdit*>(control)) {
    line->text = std::string(text);
  } else {
    return false;
  }
  Env().dispatcher().Run(control->name() + ".modified", [&] {
    control->SetFocus();
    control->TriggerEvent("modified");
  });
  return true;
}

bool PersonPressEscape(Window& window) {
  for (const Ref<Control>& control : window.control()) {
    // A destroyed control peeks as null, and the cast of null is null, so it is passed over.
    auto* button = dynamic_cast<CommandButton*>(control.Peek());
    // Going through PersonClick applies the same rules of reach and runs the same "clicked" event
    // as the mouse.
    if (button != nullptr && button->cancel) return PersonClick(window, button->name());
  }
  return false;
}

}  // namespace rt

