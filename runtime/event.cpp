/*
 * Gives event scripts checked, typed reads of their arguments, all failing through one error
 * helper, and lets a script run the next lower level of its target's scripts.
 */
#include "runtime/event.h"

#include <string>

#include "runtime/object.h"
#include "runtime/runtime_error.h"

namespace rt {

namespace {

[[noreturn]] void ThrowBadArgument(size_t i, std::string_view wanted) {
  // The text counts arguments from 1: a missing argument at index 0 reads "event argument 1 is not
  // given".
  throw RuntimeError(ErrorKind::InvalidArgument,
                     "event argument " + std::to_string(i + 1) + " is not " + std::string(wanted));
}

}  // namespace

const Value& EventArgs::value(size_t i) const {
  if (i >= args_.size()) ThrowBadArgument(i, "given");
  const Value* value = std::get_if<Value>(&args_[i]);
  if (value == nullptr) ThrowBadArgument(i, "a value");
  return *value;
}

int64_t EventArgs::Long(size_t i) const {
  const Value& v = value(i);
  // Tested before the type, so a null of any type reads as 0, even where a text would be refused.
  if (v.IsNull()) return 0;
  switch (v.type()) {
    case Type::Integer:
    case Type::Long:
      return v.AsInt();
    case Type::Decimal:
      return v.AsDecimal().Truncated();
    case Type::Real:
      // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
      return static_cast<int64_t>(v.AsReal());
    default:
      ThrowBadArgument(i, "a number");
  }
}

std::string EventArgs::String(size_t i) const {
  const Value& v = value(i);
  if (v.IsNull()) return "";
  if (v.type() != Type::String) ThrowBadArgument(i, "a text");
  return v.AsString();
}

const Ref<PowerObject>& EventArgs::Object(size_t i) const {
  if (i >= args_.size()) ThrowBadArgument(i, "given");
  const Ref<PowerObject>* ref = std::get_if<Ref<PowerObject>>(&args_[i]);
  if (ref == nullptr) ThrowBadArgument(i, "an object");
  return *ref;
}

EventCall::EventCall(PowerObject& target, const std::string& name, size_t level,
                     const EventArgs& args)
    : target_(target), name_(name), level_(level), args_(args) {}

int32_t EventCall::CallAncestor() {
  // Level 0 has nothing below it; the check also keeps the unsigned level_ - 1 from wrapping
  // round.
  if (level_ == 0) return DefaultEventResult();
  return target_.RunLevel(name_, level_ - 1, args_).value_or(DefaultEventResult());
}

}  // namespace rt
