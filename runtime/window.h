// Windows and the functions that open and close them.
//
// A window's life:
//   Open       the registry makes an instance of the class; the message
//              object receives the open parameter; the "create" event runs
//              (each class's script creates its controls in declaration
//              order, appending them to the control list behind its
//              ancestor's); the controls' "constructor" events run; the
//              window is shown; Opening(), the "open" event and Opened() run.
//              For a response window the front end then runs the person's
//              actions until it closes, and only then does Open return.
//   Close      "closequery" runs: 1 keeps the window open. Otherwise the
//              "close" event runs, the window is hidden, the "destroy" event
//              runs (each class destroys its controls), the controls still
//              alive are destroyed, and the window is destroyed: every
//              reference to it becomes invalid.
// A window class that is already open (and not a response window) is not
// opened a second time: Open brings the open one forward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control.h"
#include "runtime/object.h"
#include "runtime/value.h"

namespace rt {

enum class WindowType { Main, Child, Popup, Response };

// What Open passes on in the message object.
struct OpenParameter {
  enum class Kind { None, Text, Number, Object } kind = Kind::None;
  Value value;
  Ref<PowerObject> object;
};


class Window : public PowerObject {
 public:
  enum class State { Created, Open, Closing, Closed };

  Window();
  ~Window() override;

  // The control list (control[]) in creation order.
  const std::vector<Ref<Control>>& control() const { return controls_.refs(); }
  // The living control of that name (any letter case), or none.
  Ref<Control> FindControl(std::string_view name) const { return controls_.Find(name); }
  // The control that has the focus, or none.
  const Ref<Control>& GetFocus() const { return focus_; }

  State state() const { return state_; }
  bool IsResponse() const { return windowtype == WindowType::Response; }

  // Offsets of the work space and the pointer position, in layout units.
  // Headless, the work space starts at the window's corner and the pointer
  // is where the front end last put it.
  int32_t WorkSpaceX() const { return 0; }
  int32_t WorkSpaceY() const { return 0; }
  int32_t PointerX() const { return pointer_x_; }
  int32_t PointerY() const { return pointer_y_; }
  void MovePointer(int32_t x, int32_t y);

  std::string title;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t backcolor = 0;
  bool visible = true;
  bool enabled = true;
  WindowType windowtype = WindowType::Main;
  bool controlmenu = true;  // the close box
  bool maxbox = true;

 protected:
  // Creates a control of class T named `name` and appends it to the control
  // list; the "create" scripts call it in declaration order.
  template <class T>
  Ref<T> CreateControl(std::string_view name) {
    return CreateChildControl<T>(controls_, *this, name);
  }
  // Destroys a control (the "destroy" scripts); it stays in the list,
  // invalid. A control that holds no object cannot be destroyed.
  void DestroyControl(const Ref<Control>& control);

  // Hooks of host window classes around the "open" event: Opening() runs
  // right before it, Opened() right after it.
  virtual void Opening() {}
  virtual void Opened() {}
  // Destroys the controls with the window.
  void DestroyParts() override;

 private:
  friend class Control;
  friend Ref<Window> OpenWindow(std::string_view, const OpenParameter&);
  friend int Close(Window&);
  friend void CloseWithoutQuery(Window&);

  ControlList controls_;
  Ref<Control> focus_;
  State state_ = State::Created;
  int32_t pointer_x_ = 0;
  int32_t pointer_y_ = 0;
};

// Opens a window of the class; see the life above. Answers the window
// (invalid once a response window has closed). RuntimeError (call failed)
// when the class is not registered.
Ref<Window> OpenWindow(std::string_view class_name, const OpenParameter& parameter);

// Open(window): no parameter.
Ref<Window> Open(std::string_view class_name);
// OpenWithParm(window, text): the text in message.stringparm.
Ref<Window> OpenWithParm(std::string_view class_name, const std::string& text);
// OpenWithParm(window, value): a text value (null allowed) in
// message.stringparm, a number in message.doubleparm.
Ref<Window> OpenWithParm(std::string_view class_name, const Value& value);
// OpenWithParm(window, object): the object in message.powerobjectparm.
Ref<Window> OpenWithParm(std::string_view class_name, PowerObject& object);

// Closes the window; 1 when it closed, -1 when closequery kept it open or it
// was not open.
int Close(Window& window);
// Closes the window and then leaves the value in the message object, where
// the opener of a response window reads it: a text (null allowed) in
// stringparm, a number in doubleparm. 1 when closed, -1 otherwise.
int CloseWithReturn(Window& window, const Value& value);
// The same with an object in powerobjectparm.
int CloseWithReturn(Window& window, PowerObject& object);
// Closes the window without its closequery: for the runtime and the host
// when a window must go (a response window no person acts on, the end of
// the program).
void CloseWithoutQuery(Window& window);

// The open window of class T named `class_name`, as the global variable of a
// window class refers to it; none while it is closed.
template <class T>
Ref<T> OpenWindowOf(std::string_view class_name);

}  // namespace rt

#include "runtime/environment.h"

template <class T>
rt::Ref<T> rt::OpenWindowOf(std::string_view class_name) {
  Environment* env = Environment::Current();
  if (env == nullptr) return Ref<T>();
  return env->FindOpenWindow(class_name).template As<T>();
}
