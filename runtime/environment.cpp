#include "runtime/environment.h"

#include <algorithm>

#include "runtime/names.h"
#include "runtime/runtime_error.h"
#include "runtime/window.h"

namespace rt {

namespace {

Environment* current = nullptr;

}  // namespace

Environment::Environment(FrontEnd& frontend)
    : frontend_(frontend),
      dispatcher_(frontend,
                  [this] {
                    if (running_scripts_ == 0) FreeRetired();
                  }),
      previous_(current) {
  current = this;
}

Environment::~Environment() {
  CloseAllWindows();
  FreeRetired();
  current = previous_;
}

void Environment::CloseAllWindows() {
  while (!windows_.empty()) {
    Window& last = *windows_.back();
    dispatcher_.Run(last.ClassName() + ".close", [&] { CloseWithoutQuery(last); });
    // A window that is not open (its create failed halfway) just goes.
    if (!windows_.empty() && windows_.back().get() == &last) ReleaseWindow(last);
  }
}

Environment* Environment::Current() { return current; }

std::vector<Ref<Window>> Environment::OpenWindows() const {
  std::vector<Ref<Window>> open;
  for (const auto& window : windows_) open.emplace_back(*window);
  return open;
}

Ref<Window> Environment::FindOpenWindow(std::string_view class_name) const {
  for (const auto& window : windows_) {
    if (window->state() == Window::State::Open && SameName(window->ClassName(), class_name)) {
      return Ref<Window>(*window);
    }
  }
  return Ref<Window>();
}

Window& Environment::AdoptWindow(std::unique_ptr<Window> window) {
  windows_.push_back(std::move(window));
  return *windows_.back();
}

void Environment::ReleaseWindow(Window& window) {
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [&](const auto& held) { return held.get() == &window; });
  if (found == windows_.end()) return;
  std::unique_ptr<Window> released = std::move(*found);
  windows_.erase(found);
  Retire(std::move(released));
}

void Environment::Retire(std::unique_ptr<PowerObject> object) {
  if (object == nullptr) return;
  // Between runs no script can be inside the object any more, and no run's
  // end will come to free it: it goes at once, as it leaves here.
  if (dispatcher_.depth() == 0 && running_scripts_ == 0) return;
  retired_.push_back(std::move(object));
}

void Environment::FreeRetired() {
  // Freeing an object may retire others (a window's datastores): loop until
  // nothing is left.
  while (!retired_.empty()) {
    std::vector<std::unique_ptr<PowerObject>> batch = std::move(retired_);
    retired_.clear();
    batch.clear();
  }
}

Environment& Env() {
  if (current == nullptr) {
    throw RuntimeError(ErrorKind::CallFailed, "no runtime environment is running");
  }
  return *current;
}

}  // namespace rt
