// Run-time errors of the 4GL runtime.
//
// A run-time error stops the running script at the failing step, and every
// calling script with it, up to the event that the runtime or the host
// dispatched. Steps already done stay done: nothing is rolled back. In C++
// that is an exception: a script throws RuntimeError, nothing in between
// catches it, and the outermost dispatcher of events reports it through the
// host and lets the program go on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// What went wrong. The kind lets the error report and tests tell the causes
// apart; the message says where.
enum class ErrorKind {
  NullObjectReference,  // a call through a reference that holds no object
  BadRowOrColumn,       // a row or column that a DataWindow does not have
  DivisionByZero,
  InvalidConversion,    // a value that cannot be converted to the type asked
  InvalidOperand,       // an operator applied to values it does not take
  Overflow,             // a decimal beyond 28 digits
  InvalidArgument,      // a built-in function given an argument it refuses
  DestroyFailed,        // DESTROY of an object that cannot be destroyed
  CallFailed,           // a built-in, engine or host call that failed
  SqlRefused,           // an embedded SQL call that the runtime refuses
};

// Name of a kind for the error report: "null object reference", ...
std::string_view ErrorKindName(ErrorKind kind);

class RuntimeError : public std::runtime_error {
 public:
  // what() is "<kind name>: <message>".
  RuntimeError(ErrorKind kind, std::string message);

  ErrorKind kind() const { return kind_; }
  // The message without the kind.
  const std::string& message() const { return message_; }

 private:
  ErrorKind kind_;
  std::string message_;
};

}  // namespace rt
