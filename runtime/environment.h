// The environment: the runtime's global state, in one object.
//
// The platform defines a few things as global to a running program: the
// message object, the registry of window classes, the open windows, the
// event loop (dispatcher), the clipboard and the front end. An Environment
// holds them.
// While one exists it is the current one, which the runtime's functions use
// (Open, PostEvent, the default event result); creating another makes that
// one current until it ends, and the earlier one is current again. The host
// application owns its Environment; tests create one per case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dispatcher.h"
#include "runtime/message.h"
#include "runtime/ref.h"
#include "runtime/window_registry.h"

namespace rt {

class FrontEnd;
class PowerObject;
class Window;

class Environment {
 public:
  // Becomes the current environment; the front end must outlive it.
  explicit Environment(FrontEnd& frontend);
  // Closes the windows still open (without asking), frees every retired
  // object and makes the previous environment current again.
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // The current environment, or nullptr when none exists.
  static Environment* Current();

  Message& message() { return message_; }
  WindowRegistry& registry() { return registry_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  FrontEnd& frontend() { return frontend_; }
  // The clipboard of the edit functions (Copy, Cut, Paste).
  std::string& clipboard() { return clipboard_; }

  // The open windows, in the order they opened.
  std::vector<Ref<Window>> OpenWindows() const;
  // The open window of a class (any letter case), or none.
  Ref<Window> FindOpenWindow(std::string_view class_name) const;
  // Takes an opened window into the list; it is owned here until closed.
  Window& AdoptWindow(std::unique_ptr<Window> window);
  // Takes a closed window out of the list and retires it.
  void ReleaseWindow(Window& window);

  // Closes every open window without asking, the last opened first; a
  // script that fails meanwhile is reported as any other.
  void CloseAllWindows();
  // Keeps a destroyed object's memory until FreeRetired while a run of the
  // dispatcher or a script is in progress; frees it at once otherwise, so
  // that objects destroyed by a caller outside the event loop (a test, a
  // benchmark) do not pile up.
  void Retire(std::unique_ptr<PowerObject> object);
  // Frees the retired objects; the dispatcher calls it when the outermost
  // run has ended and no script is running any more (a modal window's run
  // inside a script frees nothing: the script may still be in a destroyed
  // object's code).
  void FreeRetired();

  // Scripts running now, counted by PowerObject::TriggerEvent.
  void EnterScript() { ++running_scripts_; }
  void LeaveScript() { --running_scripts_; }
  int running_scripts() const { return running_scripts_; }

 private:
  FrontEnd& frontend_;
  Message message_;
  std::string clipboard_;
  WindowRegistry registry_;
  Dispatcher dispatcher_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<PowerObject>> retired_;
  int running_scripts_ = 0;
  Environment* previous_;
};

// The current environment; RuntimeError (call failed) when there is none.
Environment& Env();

}  // namespace rt
