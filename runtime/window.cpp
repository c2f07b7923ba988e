/*
 * Carries a window from its class name to its destruction. OpenWindow gets an instance from the
 * registry, hands it to the environment, runs its events and, for a response window, waits in the
 * front end's modal run. Close lets the closequery event object and leaves the rest to
 * CloseWithoutQuery. state_ decides which steps may still run, and it is read again after the
 * opening scripts and closequery because a script can close its own window. Parameters and return
 * values both travel in the environment's one message object.
 */
#include "runtime/window.h"

#include <string>

#include "runtime/environment.h"
#include "runtime/frontend.h"
#include "runtime/runtime_error.h"

namespace rt {

namespace {

// The message object's share of Open's parameter.
void PassParameter(Message& message, const OpenParameter& parameter) {
  // Writes only the field of its own kind; the other fields, and all of them for None, keep what
  // an earlier call left there.
  switch (parameter.kind) {
    case OpenParameter::Kind::None:
      return;
    case OpenParameter::Kind::Text:
      message.stringparm = parameter.value;
      return;
    case OpenParameter::Kind::Number:
      message.doubleparm = parameter.value;
      return;
    case OpenParameter::Kind::Object:
      message.powerobjectparm = parameter.object;
      return;
  }
}

// A text (or a null of no type) goes to stringparm, a number to doubleparm,
// as a real; any other value is no parameter a window can receive.
OpenParameter ValueParameter(const Value& value) {
  OpenParameter parameter;
  if (value.type() == Type::String || value.type() == Type::Any) {
    parameter.kind = OpenParameter::Kind::Text;
    parameter.value = value.IsNull() ? Value::Null(Type::String) : value;
  } else if (value.IsNumber()) {
    parameter.kind = OpenParameter::Kind::Number;
    if (value.IsNull()) {
      parameter.value = Value::Null(Type::Real);
    } else {
      // The null case is handled above, so ToDecimal has a value here. A real passes through a
      // decimal too, so one beyond 28 digits throws.
      parameter.value = Value(value.ToDecimal()->ToDouble());
    }
  } else {
    throw RuntimeError(ErrorKind::InvalidArgument,
                       "a " + std::string(TypeName(value.type())) + " cannot pass to a window");
  }
  return parameter;
}

OpenParameter ObjectParameter(PowerObject& object) {
  OpenParameter parameter;
  parameter.kind = OpenParameter::Kind::Object;
  parameter.object = Ref<PowerObject>(object);
  return parameter;
}

// Runs the constructor events of the controls, a user object's controls
// before the user object itself.
void ConstructControls(const std::vector<Ref<Control>>& controls) {
  for (const Ref<Control>& control : controls) {
    // A destroyed control stays in the list as an invalid reference.
    if (!control.IsValid()) continue;
    if (auto* user_object = dynamic_cast<UserObject*>(control.Peek())) {
      ConstructControls(user_object->control());
    }
    control->TriggerEvent("constructor");
  }
}

}  // namespace

Window::Window() { SetClassName("window"); }

Window::~Window() = default;

void Window::MovePointer(int32_t x, int32_t y) {
  pointer_x_ = x;
  pointer_y_ = y;
}

void Window::DestroyControl(const Ref<Control>& control) {
  if (!control.IsValid()) {
    throw RuntimeError(ErrorKind::DestroyFailed, "the control variable holds no object");
  }
  control->Destroy();
}

void Window::DestroyParts() { controls_.DestroyAll(); }

Ref<Window> OpenWindow(std::string_view class_name, const OpenParameter& parameter) {
  Environment& env = Env();
  Ref<Window> open = env.FindOpenWindow(class_name);
  // Only the message changes for a window that is already open; none of its events run again. An
  // open response window does not count, so a second instance is made.
  if (open.IsValid() && !open->IsResponse()) {
    PassParameter(env.message(), parameter);
    return open;
  }
  std::unique_ptr<Window> made = env.registry().Instantiate(class_name);
  if (made == nullptr) {
    throw RuntimeError(ErrorKind::CallFailed,
                       "cannot open window " + std::string(class_name) + ": no such window class");
  }
  Window& window = env.AdoptWindow(std::move(made));
  Ref<Window> ref(window);
  // Set after the class is found, so that an unknown class leaves the message alone, and before
  // "create", so that the create and constructor scripts can read it.
  PassParameter(env.message(), parameter);
  try {
    window.TriggerEvent("create");
    ConstructControls(window.control());
  } catch (...) {
    // A window whose controls could not be made never opens.
    window.state_ = Window::State::Closed;
    window.Destroy();
    env.ReleaseWindow(window);
    throw;
  }
  // Set before any opening script runs, because Close refuses a window that is not Open and the
  // "open" event may want to close it.
  window.state_ = Window::State::Open;
  env.frontend().WindowOpened(window);
  window.Opening();
  if (window.state_ == Window::State::Open) window.TriggerEvent("open");
  if (window.state_ == Window::State::Open) window.Opened();
  if (window.IsResponse() && ref.IsValid() && window.state_ == Window::State::Open) {
    env.frontend().RunModal(window);
    // The modal run may return with the window still open. Asking closequery could keep it open
    // after Open returns, so it is not asked.
    if (ref.IsValid() && window.state_ == Window::State::Open) CloseWithoutQuery(window);
  }
  return ref;
}

Ref<Window> Open(std::string_view class_name) { return OpenWindow(class_name, OpenParameter{}); }

Ref<Window> OpenWithParm(std::string_view class_name, const std::string& text) {
  return OpenWindow(class_name, ValueParameter(Value(text)));
}

Ref<Window> OpenWithParm(std::string_view class_name, const Value& value) {
  return OpenWindow(class_name, ValueParameter(value));
}

Ref<Window> OpenWithParm(std::string_view class_name, PowerObject& object) {
  return OpenWindow(class_name, ObjectParameter(object));
}

int Close(Window& window) {
  if (window.state_ != Window::State::Open) return -1;
  if (window.TriggerEvent("closequery") == 1) return -1;
  // The closequery script may have closed the window by another way; without this test the call
  // would answer 1 for a close it did not do.
  if (window.state_ != Window::State::Open) return -1;
  CloseWithoutQuery(window);
  return 1;
}

int CloseWithReturn(Window& window, const Value& value) {
  // Built before closing, so that a value no window can receive, such as a date, throws while the
  // window is still open. It is passed on only after closing, so that the close and destroy
  // scripts cannot overwrite it.
  OpenParameter answer = ValueParameter(value);
  if (Close(window) != 1) return -1;
  PassParameter(Env().message(), answer);
  return 1;
}

int CloseWithReturn(Window& window, PowerObject& object) {
  OpenParameter answer = ObjectParameter(object);
  if (Close(window) != 1) return -1;
  PassParameter(Env().message(), answer);
  return 1;
}

void CloseWithoutQuery(Window& window) {
  // A close script that closes its own window again ends here, so the events do not run twice.
  if (window.state_ == Window::State::Closing || window.state_ == Window::State::Closed) return;
  Environment& env = Env();
  window.state_ = Window::State::Closing;
  // However the window's scripts end, the window is gone afterwards.
  struct Finish {
    Environment& env;
    Window& window;
    // Runs on return and on a throw, after the catch block below. The release comes last because
    // the window must not be touched after it.
    ~Finish() {
      window.state_ = Window::State::Closed;
      env.ReleaseWindow(window);
    }
  };
  bool shown = true;
  Finish finish{env, window};
  try {
    window.TriggerEvent("close");
    env.frontend().WindowClosed(window);
    shown = false;
    window.TriggerEvent("destroy");
    window.Destroy();
  } catch (...) {
    // If the "close" event throws, the front end still shows the window and is told here; if
    // "destroy" throws, shown is already false and it is not told twice.
    if (shown) env.frontend().WindowClosed(window);
    window.Destroy();
    throw;
  }
}

}  // namespace rt
