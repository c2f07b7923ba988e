/*
 * Runs actions under a guard that counts nesting in depth_ and turns an escaping RuntimeError into
 * a front-end report. Run then drains the queue filled by Post, and calls release_ once depth_ is
 * back to 0. Dispatch is a Run around TriggerEvent.
 */
#include "runtime/dispatcher.h"

#include <string>
#include <utility>

#include "runtime/frontend.h"
#include "runtime/object.h"
#include "runtime/runtime_error.h"

namespace rt {

Dispatcher::Dispatcher(FrontEnd& frontend, std::function<void()> release)
    : frontend_(frontend), release_(std::move(release)) {}

bool Dispatcher::Run(std::string_view where, const std::function<void()>& action) {
  bool ok = Guarded(where, [&] {
    // Inside the guard, so an error in action_start_ is reported and the action is skipped.
    if (depth_ == 1 && action_start_) action_start_();
    action();
  });
  // A nested Run drains the queue too, so posted events can run while an outer action is still in
  // progress.
  RunPosted();
  if (depth_ == 0 && release_) release_();
  return ok;
}

std::optional<int32_t> Dispatcher::Dispatch(PowerObject& target, std::string_view event,
                                            EventArgs args) {
  std::optional<int32_t> result;
  std::string where = target.ObjectName() + "." + std::string(event);
  Run(where, [&] { result = target.TriggerEvent(event, std::move(args)); });
  return result;
}

void Dispatcher::Post(PowerObject& target, std::string_view event, EventArgs args) {
  posted_.push_back(Posted{Ref<PowerObject>(target), std::string(event), std::move(args)});
}

bool Dispatcher::Guarded(std::string_view where, const std::function<void()>& action) {
  // Declared outside the try, so the run still counts while its error is reported; the destructor
  // lowers the count even when an exception passes through.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(depth_);
  try {
    action();
    return true;
  } catch (const RuntimeError& error) {
    frontend_.ReportRuntimeError(RuntimeErrorReport{error.kind(), error.what(), std::string(where)});
    return false;
  }
}

void Dispatcher::RunPosted() {
  while (!posted_.empty()) {
    // Taken off the queue first, because its script may post more events or start a nested Run
    // that drains this same queue.
    Posted next = std::move(posted_.front());
    posted_.pop_front();
    // An event posted to an object destroyed since has nothing to run on.
    PowerObject* target = next.target.Peek();
    if (target == nullptr) continue;
    std::string where = target->ObjectName() + "." + next.event;
    Guarded(where, [&] { target->TriggerEvent(next.event, std::move(next.args)); });
  }
}

}  // namespace rt
