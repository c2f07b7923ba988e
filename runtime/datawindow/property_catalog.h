// Which properties each kind of DataWindow object has.
//
// Describe answers "!" for a property an object kind does not have, "?" for
// one it has that holds no value, and otherwise the value or the default
// listed here. Modify changes only properties marked writable; the others are
// answered from the definition (a column's name, type, number, database name)
// or from the DataWindow's state (the column count).
#pragma once

#include <string_view>

namespace rt::dw {

enum class ObjectKind { DataWindow, Column, Text, Button, Compute, Line };

// "column", "text", "button", "compute", "line", "datawindow": what the
// ".type" property answers.
std::string_view ObjectKindName(ObjectKind kind);

struct PropertyInfo {
  std::string_view path;           // lower case, dotted
  std::string_view default_text;   // what an unset property reads
  bool has_default;                // false: an unset property reads "?"
  bool writable;                   // Modify may change it
  bool derived;                    // answered by the engine, not stored
};

// The property `path` (any case) of objects of `kind`, or nullptr.
const PropertyInfo* FindProperty(ObjectKind kind, std::string_view path);

}  // namespace rt::dw
