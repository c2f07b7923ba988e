// Object references of the 4GL runtime.
//
// Ref<T> is a non-owning reference, as a script's object variable is: it
// holds no object, or an object that may be destroyed later. A reference to
// a destroyed object counts as holding none. IsValid() tells which; using a
// reference that holds none throws RuntimeError (null object reference).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace rt {

namespace internal {
// Shared by an object and every reference to it; says whether it lives.
struct Liveness {
  bool alive = true;
};
// Throws the null-object RuntimeError; `state` says "null" or "destroyed".
[[noreturn]] void ThrowNullReference(std::string_view state);
}  // namespace internal

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: the script's null reference
  Ref(T& object) : object_(&object), liveness_(object.liveness()) {}  // NOLINT
  Ref(T* object) {  // NOLINT
    if (object != nullptr) *this = Ref(*object);
  }
  // A reference to a base class from one to a derived class.
  template <class U>
  Ref(const Ref<U>& other) : object_(other.object_), liveness_(other.liveness_) {}  // NOLINT

  // True when the reference holds an object that has not been destroyed.
  bool IsValid() const { return object_ != nullptr && liveness_ && liveness_->alive; }
  // The object; throws RuntimeError (null object reference) when invalid.
  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  T* Get() const {
    if (!IsValid()) internal::ThrowNullReference(object_ == nullptr ? "null" : "destroyed");
    return object_;
  }
  // The object or nullptr, without throwing.
  T* Peek() const { return IsValid() ? object_ : nullptr; }

  // A reference of a derived class when the object is one; else none.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Peek()));
  }

  // Same object (each object has one liveness token, whatever base class
  // the references see it through); two invalid references are equal.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    if (!IsValid() || !other.IsValid()) return IsValid() == other.IsValid();
    return liveness_ == other.liveness_;
  }

 private:
  template <class U>
  friend class Ref;
  T* object_ = nullptr;
  std::shared_ptr<internal::Liveness> liveness_;
};

template <class T>
bool IsValid(const Ref<T>& ref) {
  return ref.IsValid();
}

}  // namespace rt
