// The dispatcher: the runtime's event loop as scripts see it.
//
// Everything that starts from outside the scripts (a person's action, the
// host opening a window, a posted event) runs through Run or Dispatch. A
// RuntimeError that escapes the scripts stops there: it is reported through
// the front end and the program goes on. When a run has ended, the events
// posted meanwhile run, each as a run of its own, in the order posted; an
// event posted to an object that has since been destroyed is dropped. When
// the outermost run has ended and no script is running, the objects
// destroyed meanwhile are freed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/event.h"
#include "runtime/ref.h"

namespace rt {

class FrontEnd;
class PowerObject;

class Dispatcher {
 public:
  // `release` frees the objects retired during the outermost run.
  Dispatcher(FrontEnd& frontend, std::function<void()> release);

  // Runs an action as one turn of the event loop. `where` names it in an
  // error report. Answers false when it ended in a run-time error.
  bool Run(std::string_view where, const std::function<void()>& action);
  // Triggers an event as one turn of the event loop; answers its result, or
  // nullopt when it ended in a run-time error.
  std::optional<int32_t> Dispatch(PowerObject& target, std::string_view event, EventArgs args = {});

  // What runs first in each outermost run, before its action: the program's
  // own work at the start of every action of the person (none by default).
  void SetActionStart(std::function<void()> start) { action_start_ = std::move(start); }

  // Queues an event for after the current run (PowerObject::PostEvent).
  void Post(PowerObject& target, std::string_view event, EventArgs args);
  // Events queued and not yet run.
  size_t PendingCount() const { return posted_.size(); }
  // How many runs are in progress (0 between events).
  int depth() const { return depth_; }

 private:
  struct Posted {
    Ref<PowerObject> target;
    std::string event;
    EventArgs args;
  };
  // Runs the action, catching and reporting its RuntimeError.
  bool Guarded(std::string_view where, const std::function<void()>& action);
  void RunPosted();

  FrontEnd& frontend_;
  std::function<void()> release_;
  std::function<void()> action_start_;
  std::deque<Posted> posted_;
  int depth_ = 0;
};

}  // namespace rt
