/*
 * Answers null, wrongly typed and empty values with plain strings and booleans, so callers can
 * compare without testing for null first.
 */
#include "module/qc_records/form_values.h"

#include "module/host/application.h"
#include "runtime/operators.h"

namespace kestrova::qc {

std::string TextOf(const rt::Value& value) {
  if (value.IsNull() || value.type() != rt::Type::String) return std::string();
  return value.AsString();
}

// Blank text is unfilled, but a number 0 is filled.
bool Filled(const rt::Value& value) {
  if (value.IsNull()) return false;
  return value.type() != rt::Type::String || !value.AsString().empty();
}

bool IsText(const rt::Value& value, std::string_view text) {
  return !value.IsNull() && value.type() == rt::Type::String && value.AsString() == text;
}

bool LevelAboveOne() {
  const rt::Value& level = host::login().yhzdj;
  // A null level counts as above 1, so a user without one gets the restrictions, not the top-level
  // rights.
  return level.IsNull() || rt::IsTrue(rt::Gt(level, rt::Value(1)));
}

}  // namespace kestrova::qc
