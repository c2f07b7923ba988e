/*
 * Converts property values between Modify's text form and a constant or a default with a parsed
 * expression, and stores them by path. Lookup and replacement both scan the entries in order,
 * ignoring letter case.
 */
#include "runtime/datawindow/property.h"

#include "runtime/datawindow/text_util.h"

namespace rt::dw {

std::optional<PropertyValue> PropertyValue::FromText(std::string_view text, std::string* error) {
  PropertyExpression parts = SplitPropertyExpression(text);
  // With no expression part the whole original text becomes the constant, not just the default
  // that was split off.
  if (parts.expression.empty()) return PropertyValue(std::string(text));
  std::optional<Expression> expression = Expression::Parse(parts.expression, error);
  if (!expression) return std::nullopt;
  return PropertyValue(std::move(parts.default_value), std::move(*expression));
}

std::string PropertyValue::DescribeText() const {
  if (!expression_) return text_;
  return text_ + "\t" + expression_->Text();
}

// The pointer refers into the vector, so a later Set that adds a path may invalidate it.
const PropertyValue* PropertySet::Find(std::string_view path) const {
  for (const auto& [name, value] : entries_) {
    if (EqualsIgnoreCase(name, path)) return &value;
  }
  return nullptr;
}

void PropertySet::Set(std::string_view path, PropertyValue value) {
  for (auto& [name, existing] : entries_) {
    if (EqualsIgnoreCase(name, path)) {
      // Replacing in place keeps one entry per path, whatever letter case the caller uses.
      existing = std::move(value);
      return;
    }
  }
  entries_.emplace_back(ToLower(path), std::move(value));
}

}  // namespace rt::dw
