// Controls: the visual objects that windows and user objects hold.
//
// A control has a name (the variable the window declares it in), a tag, a
// position and size in the window's layout units, visibility, an enabled
// state, a tab order and a parent. Its events are those of its kind
// ("clicked" of a button, "constructor" when its window is created,
// "getfocus" and "losefocus"); the window that declares a control writes the
// control's scripts with ExtendEvent.
//
// Properties are plain members, named as scripts name them, because scripts
// read and write them freely and nothing happens on a write in a headless
// runtime. Functions of the platform (SetFocus, ...) are member functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/object.h"

namespace rt {

class Window;
class Control;

// The controls of a window or a user object, in the order they were
// created: the platform's control[] array. Owns them.
class ControlList {
 public:
  ControlList() = default;
  ControlList(const ControlList&) = delete;
  ControlList& operator=(const ControlList&) = delete;
  ~ControlList();

  // Appends a control (at position size() + 1) and takes ownership.
  Control& Append(std::unique_ptr<Control> control);
  // The controls in order; destroyed ones stay in place, invalid.
  const std::vector<Ref<Control>>& refs() const { return refs_; }
  size_t size() const { return refs_.size(); }
  // The living control of that name (any letter case), or none.
  Ref<Control> Find(std::string_view name) const;
  // Destroys every control still alive, in order.
  void DestroyAll();

 private:
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Ref<Control>> refs_;
};

class Control : public PowerObject {
 public:
  Control();
  ~Control() override;

  // The control's name as the window declares it ("cb_save").
  const std::string& name() const { return name_; }
  std::string ObjectName() const override { return name_; }
  // The object that holds it: a window or a user object.
  const Ref<PowerObject>& GetParent() const { return parent_; }
  // The window that holds it, through any user objects; none when the
  // control belongs to no window.
  Ref<Window> ParentWindow() const;

  // Gives the control the focus of its window ("losefocus" on the control
  // that had it, then "getfocus" on this one). Answers 1, or -1 when the
  // control is in no window.
  int SetFocus();

  std::string tag;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool visible = true;
  bool enabled = true;
  int32_t taborder = 0;
  bool bringtotop = false;

 private:
  template <class T, class... Args>
  friend Ref<T> CreateChildControl(ControlList& list, PowerObject& parent, std::string_view name,
                                   Args&&... args);
  void Attach(std::string name, Ref<PowerObject> parent);
  std::string name_;
  Ref<PowerObject> parent_;
};

// Creates a control of class T as a child of `parent`, appended to `list`.
// The control's "constructor" event runs when its window opens.
template <class T, class... Args>
Ref<T> CreateChildControl(ControlList& list, PowerObject& parent, std::string_view name,
                          Args&&... args);

// A command button. A person's click reaches "clicked" only while the button
// is enabled and visible; a script's TriggerEvent("clicked") always runs.
class CommandButton : public Control {
 public:
  CommandButton();
  std::string text;
  // Esc clicks the window's cancel button, Enter its default button.
  bool cancel = false;
  bool default_ = false;
};

// A static text.
class StaticText : public Control {
 public:
  StaticText();
  std::string text;
  int32_t backcolor = 0;
};

// A one-line edit with an edit mask ("yyyy-mm-dd"): the text as shown.
class EditMask : public Control {
 public:
  EditMask();
  std::string text;
  std::string mask;
};

// A one-line edit.
class SingleLineEdit : public Control {
 public:
  SingleLineEdit();
  std::string text;
};

// A picture.
class Picture : public Control {
 public:
  Picture();
  std::string picturename;
};

// A group box drawn around other controls.
class GroupBox : public Control {
 public:
  GroupBox();
  std::string text;
};

// A visual user object: a control made of controls of its own.
class UserObject : public Control {
 public:
  UserObject();
  const std::vector<Ref<Control>>& control() const { return controls_.refs(); }
  bool border = true;

 protected:
  // Destroys the child controls with the user object.
  void DestroyParts() override;
  // Creates a child control of the user object.
  template <class T>
  Ref<T> CreateControl(std::string_view name) {
    return CreateChildControl<T>(controls_, *this, name);
  }

 private:
  ControlList controls_;
};

template <class T, class... Args>
Ref<T> CreateChildControl(ControlList& list, PowerObject& parent, std::string_view name,
                          Args&&... args) {
  static_assert(std::is_base_of_v<Control, T>);
  auto control = std::make_unique<T>(std::forward<Args>(args)...);
  T& made = *control;
  made.Attach(std::string(name), Ref<PowerObject>(parent));
  list.Append(std::move(control));
  return Ref<T>(made);
}

}  // namespace rt
