/*
 * Gives run-time errors their wording. The constructor puts the name of the kind before the
 * message for what(), and keeps kind and message apart as well.
 */
#include "runtime/runtime_error.h"

namespace rt {

std::string_view ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::NullObjectReference: return "null object reference";
    case ErrorKind::BadRowOrColumn: return "bad row or column";
    case ErrorKind::DivisionByZero: return "division by zero";
    case ErrorKind::InvalidConversion: return "invalid conversion";
    case ErrorKind::InvalidOperand: return "invalid operand";
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::InvalidArgument: return "invalid argument";
    case ErrorKind::DestroyFailed: return "destroy failed";
    case ErrorKind::CallFailed: return "call failed";
    case ErrorKind::SqlRefused: return "embedded SQL refused";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn about a kind without a name.
  return "run-time error";
}

// The base class is built first and copies the text, so `message` can be moved afterwards.
RuntimeError::RuntimeError(ErrorKind kind, std::string message)
    : std::runtime_error(std::string(ErrorKindName(kind)) + ": " + message),
      kind_(kind),
      message_(std::move(message)) {}

}  // namespace rt
