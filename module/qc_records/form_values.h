// How the report record scripts read the values of a form: texts that may
// be null, and whether a value counts as filled.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace kestrova::qc {

// The text of a string value; "" for null.
std::string TextOf(const rt::Value& value);

// Whether a value is filled: neither null nor the empty text.
bool Filled(const rt::Value& value);

// Whether a value is exactly the text `text` (letter case counts; a null or
// a value of another type is not).
bool IsText(const rt::Value& value, std::string_view text);

// Whether the signed-on user's level is above 1. A user without a level
// counts as above 1, as every gate treats one.
bool LevelAboveOne();

}  // namespace kestrova::qc
