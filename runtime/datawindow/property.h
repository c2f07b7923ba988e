// Properties of the objects of a DataWindow.
//
// Every object of a DataWindow (the DataWindow itself, a column, a text, a
// button, a computed field, a line) carries named properties that Describe
// reads and Modify writes: "visible", "background.color", "editmask.mask".
// Names are dotted paths, kept in lower case. A property holds a constant
// text, or a property expression evaluated per row with the constant as its
// default ("0\tif(getrow()=currentrow(),1,2)" in Modify's form).
//
// Which properties an object kind has, which of them Modify may change and
// what they read when a definition leaves them out, is the catalogue of
// property_catalog.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/expression.h"

namespace rt::dw {

class PropertyValue {
 public:
  PropertyValue() = default;
  explicit PropertyValue(std::string constant) : text_(std::move(constant)) {}
  PropertyValue(std::string default_text, Expression expression)
      : text_(std::move(default_text)), expression_(std::move(expression)) {}

  // Parses Modify's form of a value: a text with a tab is "default\texpr",
  // anything else a constant. nullopt (and `error`) when the expression part
  // does not parse.
  static std::optional<PropertyValue> FromText(std::string_view text, std::string* error);

  bool HasExpression() const { return expression_.has_value(); }
  // The constant, or the default of an expression.
  const std::string& Constant() const { return text_; }
  const Expression* Expr() const { return expression_ ? &*expression_ : nullptr; }
  // What Describe answers: the constant, or "default\texpression".
  std::string DescribeText() const;

 private:
  std::string text_;
  std::optional<Expression> expression_;
};

// The properties an object carries, by lower-case path. Small: a few dozen
// entries per object, looked up by a linear scan.
class PropertySet {
 public:
  // The property at `path` (any case), or nullptr.
  const PropertyValue* Find(std::string_view path) const;
  // Sets (adds or replaces) the property at `path`.
  void Set(std::string_view path, PropertyValue value);
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, PropertyValue>> entries_;
};

}  // namespace rt::dw
