// Objects of the 4GL runtime.
//
// Every window, control, datastore and service object derives from
// PowerObject. An object has a class name and a table of event scripts
// addressed by name (see event.h). It is reached through references:
//
//   Ref<T>    a non-owning reference, as a script's object variable is. It
//             holds no object, or an object that may be destroyed later; a
//             reference to a destroyed object counts as holding none.
//             IsValid() tells which; using one that holds none throws
//             RuntimeError (null object reference).
//   Owner<T>  an owning variable: CREATE puts a new object into it, DESTROY
//             or a new assignment ends the one it held. Every Ref to the old
//             object becomes invalid at once.
//
// Destroying an object runs its "destructor" event, then marks it dead. The
// memory is kept until the outermost event has ended (Environment::Retire),
// because the script that destroyed it may still be running one of its
// scripts, as when a button's clicked closes its own window; an object
// destroyed between events is freed at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/event.h"
#include "runtime/ref.h"
#include "runtime/runtime_error.h"

namespace rt {

class PowerObject {
 public:
  PowerObject();
  virtual ~PowerObject();
  PowerObject(const PowerObject&) = delete;
  PowerObject& operator=(const PowerObject&) = delete;

  // The class name as scripts spell it ("w_vomrak", "u_vst_dw"); the most
  // derived class sets it.
  const std::string& ClassName() const { return class_name_; }
  // The name an error report gives the object: a control's name, else the
  // class name.
  virtual std::string ObjectName() const { return class_name_; }
  // True until the object has been destroyed.
  bool Alive() const { return liveness_->alive; }
  // The token that references share with the object to learn of its end.
  const std::shared_ptr<internal::Liveness>& liveness() const { return liveness_; }

  // Runs the event at once and answers its result: the script's own, or the
  // default result when the script sets none or the object has no script for
  // the event (an unscripted event is no failure). Names match without
  // regard to case. A RuntimeError of a script passes through to the caller.
  int32_t TriggerEvent(std::string_view name, EventArgs args = {});
  // Queues the event; the dispatcher runs it once the current event has
  // ended (see dispatcher.h). Nothing runs now.
  void PostEvent(std::string_view name, EventArgs args = {});
  // True when some class of this object has a script for the event.
  bool HasScript(std::string_view name) const;

  // Adds this class's script for an event on top of its ancestors' scripts.
  // When the event fires, the ancestors' scripts run first with the same
  // arguments (their result goes to EventCall::ancestor_return_value), then
  // this one. A script that fails ends the event.
  void ExtendEvent(std::string_view name, EventScript script);
  // The same for a script that reads none of the event's arguments and sets
  // no result, as most scripts are: the event answers its default result.
  void ExtendEvent(std::string_view name, std::function<void()> script);
  // Adds this class's script for an event in place of its ancestors'
  // scripts: only this one runs; it may run them through
  // EventCall::CallAncestor().
  void OverrideEvent(std::string_view name, EventScript script);

  // Runs the "destructor" event, destroys the object's parts (a window's or
  // user object's controls) and marks the object dead; every Ref to it
  // turns invalid. Safe to call twice (the second call does nothing). The
  // owner keeps or retires the memory.
  void Destroy();

 protected:
  void SetClassName(std::string name) { class_name_ = std::move(name); }
  // Destroys what the object owns and must end with it; called by Destroy
  // after the "destructor" event.
  virtual void DestroyParts() {}

 private:
  friend class EventCall;

  struct Level {
    EventScript script;
    bool replaces_ancestors = false;
  };
  void AddLevel(std::string_view name, Level level);
  // Runs level `index` of the event's chain (0 is the topmost ancestor).
  EventResult RunLevel(const std::string& name, size_t index, const EventArgs& args);

  std::string class_name_ = "powerobject";
  std::shared_ptr<internal::Liveness> liveness_;
  std::unordered_map<std::string, std::vector<Level>> events_;  // lower-case names
};

// The result an event gives when its script sets none: message.returnvalue,
// or 0 when there is no message object (no Environment).
int32_t DefaultEventResult();

// Hands a destroyed object's memory to the current Environment, which frees
// it once the outermost event has ended (at once between events); without an
// Environment it is freed at once.
void Retire(std::unique_ptr<PowerObject> object);

// An owning object variable: CREATE, DESTROY and replacement.
template <class T>
class Owner {
 public:
  Owner() = default;
  Owner(std::unique_ptr<T> object) { Reset(std::move(object)); }  // NOLINT
  ~Owner() { Reset(nullptr); }
  Owner(Owner&& other) noexcept : object_(std::move(other.object_)) {}
  Owner& operator=(Owner&& other) noexcept {
    if (this != &other) Reset(std::move(other.object_));
    return *this;
  }

  // CREATE: a new object of T (constructor arguments passed on), whose
  // "constructor" event has run; the previous object is destroyed.
  template <class... Args>
  T& Create(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->TriggerEvent("constructor");
    Reset(std::move(object));
    return *object_;
  }
  // DESTROY: ends the object held; every Ref to it becomes invalid. A
  // variable that holds no object cannot be destroyed: RuntimeError.
  void Destroy() {
    if (!IsValid()) throw RuntimeError(ErrorKind::DestroyFailed, "the variable holds no object");
    Reset(nullptr);
  }
  // Puts `object` in (nullptr empties the variable), destroying the
  // previous object.
  void Reset(std::unique_ptr<T> object) {
    std::unique_ptr<T> old = std::move(object_);
    object_ = std::move(object);
    if (old) {
      old->Destroy();
      Retire(std::move(old));
    }
  }

  bool IsValid() const { return object_ != nullptr && object_->Alive(); }
  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  T* Get() const {
    if (!IsValid()) internal::ThrowNullReference(object_ == nullptr ? "null" : "destroyed");
    return object_.get();
  }
  Ref<T> ref() const { return Ref<T>(object_.get()); }
  operator Ref<T>() const { return ref(); }  // NOLINT: usable where a reference is

 private:
  std::unique_ptr<T> object_;
};

template <class T>
bool IsValid(const Owner<T>& owner) {
  return owner.IsValid();
}

}  // namespace rt
