/*
 * Keeps the controls of windows and user objects and moves the focus among them. A ControlList
 * owns its controls and hands out references that can be tested for validity, while each control
 * points up to its parent. SetFocus follows those parents to the window, which holds the focus.
 */
#include "runtime/control.h"

#include "runtime/names.h"
#include "runtime/window.h"

namespace rt {

// Controls still alive when their list goes (a window never opened) die
// with their memory, without scripts.
ControlList::~ControlList() = default;

Control& ControlList::Append(std::unique_ptr<Control> control) {
  owned_.push_back(std::move(control));
  // The reference is to the heap object, not to the slot in `owned_`, so it survives when the
  // vector grows. Both vectors must grow together to keep their positions equal.
  refs_.emplace_back(*owned_.back());
  return *owned_.back();
}

Ref<Control> ControlList::Find(std::string_view name) const {
  for (const Ref<Control>& control : refs_) {
    if (control.IsValid() && SameName(control->name(), name)) return control;
  }
  return Ref<Control>();
}

void ControlList::DestroyAll() {
  for (const Ref<Control>& control : refs_) {
    if (control.IsValid()) control->Destroy();
  }
}

Control::Control() { SetClassName("control"); }

Control::~Control() = default;

void Control::Attach(std::string name, Ref<PowerObject> parent) {
  name_ = std::move(name);
  parent_ = std::move(parent);
}

Ref<Window> Control::ParentWindow() const {
  PowerObject* parent = parent_.Peek();
  while (parent != nullptr) {
    if (auto* window = dynamic_cast<Window*>(parent)) return Ref<Window>(*window);
    auto* control = dynamic_cast<Control*>(parent);
    if (control == nullptr) break;
    // A button in a user object in a window takes two steps up.
    parent = control->parent_.Peek();
  }
  return Ref<Window>();
}

int Control::SetFocus() {
  Window* window = ParentWindow().Peek();
  if (window == nullptr) return -1;
  if (window->focus_.Peek() == this) return 1;
  Ref<Control> previous = window->focus_;
  // The focus moves before either event runs, so a "losefocus" script already finds the new
  // holder. `previous` must be copied first, and a control destroyed meanwhile gets no event.
  window->focus_ = Ref<Control>(*this);
  if (previous.IsValid()) previous->TriggerEvent("losefocus");
  TriggerEvent("getfocus");
  return 1;
}

CommandButton::CommandButton() { SetClassName("commandbutton"); }

StaticText::StaticText() { SetClassName("statictext"); }

EditMask::EditMask() { SetClassName("editmask"); }

SingleLineEdit::SingleLineEdit() { SetClassName("singlelineedit"); }

Picture::Picture() { SetClassName("picture"); }

GroupBox::GroupBox() { SetClassName("groupbox"); }

UserObject::UserObject() { SetClassName("userobject"); }

void UserObject::DestroyParts() { controls_.DestroyAll(); }

}  // namespace rt
