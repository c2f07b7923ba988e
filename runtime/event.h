// Events of the 4GL runtime: arguments, results and scripts.
//
// An event is addressed by name. It takes a short list of arguments, each a
// Value or an object reference (an object passed on to the event), and
// gives a long result. A script that sets no result leaves
// std::nullopt, and the event then answers the default result
// (message.returnvalue, see object.h).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/ref.h"
#include "runtime/value.h"

namespace rt {

class PowerObject;

// An argument: a value, or a reference to any object (possibly none).
using EventArg = std::variant<Value, Ref<PowerObject>>;

// The arguments of one event, in declaration order.
class EventArgs {
 public:
  EventArgs() = default;
  EventArgs(std::initializer_list<EventArg> args) : args_(args) {}
  explicit EventArgs(std::vector<EventArg> args) : args_(std::move(args)) {}

  size_t size() const { return args_.size(); }
  const EventArg& operator[](size_t i) const { return args_.at(i); }

  // Typed reads of argument i. Each throws RuntimeError (invalid argument)
  // when the argument is missing or of another kind, so that a script fired
  // with the wrong arguments fails loudly instead of reading garbage.
  const Value& value(size_t i) const;
  // A number as a long (integer and long arguments); null gives 0.
  int64_t Long(size_t i) const;
  // A text argument; null gives "".
  std::string String(size_t i) const;
  // An object argument.
  const Ref<PowerObject>& Object(size_t i) const;

 private:
  std::vector<EventArg> args_;
};

// What an event script returns: its result, or nullopt when it sets none.
using EventResult = std::optional<int32_t>;

class EventCall;
using EventScript = std::function<EventResult(EventCall&)>;

// One run of one class's script of an event.
class EventCall {
 public:
  EventCall(PowerObject& target, const std::string& name, size_t level, const EventArgs& args);

  PowerObject& target() const { return target_; }
  const std::string& name() const { return name_; }  // lower case
  const EventArgs& args() const { return args_; }

  // The result of the ancestors' scripts, which ran before this one (or the
  // default result when this class has no ancestor script for the event or
  // replaces it). Scripts keep it and never use it, as the platform's do.
  int32_t ancestor_return_value = 0;

  // Runs the ancestor classes' scripts of this event with the same
  // arguments and answers their result (the default result when there are
  // none). For a script that replaces its ancestors' scripts.
  int32_t CallAncestor();

 private:
  PowerObject& target_;
  const std::string& name_;
  size_t level_;
  const EventArgs& args_;
};

}  // namespace rt
