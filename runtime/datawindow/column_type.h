// The type of a DataWindow column, as the engine spells it.
//
// A definition names a column's type the way Describe("#n.ColType") answers
// it: "char(20)", "char" (any length, as a column selected from the empty
// literal), "number", "decimal(1)", "long", "real", "date", "datetime",
// "time". The type decides what a cell holds: every value stored in a column,
// whether retrieved, set by script or copied, is first converted to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace rt::dw {

enum class ColumnKind { Char, Number, Decimal, Long, Real, Date, DateTime, Time };

// How the length of a char(n) column counts: the sub-record lists count
// characters, the report tables GBK bytes.
enum class WidthUnit { Characters, Bytes };

class ColumnType {
 public:
  // Parses a spelling ("char(20)", "Decimal(2)", "number"); letter case and
  // blanks around the parentheses are ignored. nullopt for anything else.
  static std::optional<ColumnType> Parse(std::string_view spelling);

  ColumnKind kind() const { return kind_; }
  // The length of char(n) (0: any length) or the places of decimal(n).
  int size() const { return size_; }
  // The spelling Describe answers, lower case: "char(20)", "decimal(1)".
  const std::string& Spelling() const { return spelling_; }
  // The runtime type of the column's values.
  Type ValueType() const;

  // Converts `value` to this type for storing in a cell. A null of any type
  // becomes the column's null. nullopt when the value does not fit: a text
  // that is no number for a number column, a text longer than char(n)
  // (counted in `unit`), a number out of the long range, a date-time for a
  // time column. A date stored in a datetime column is that day at 00:00;
  // a decimal(n) value keeps its exact digits.
  std::optional<Value> Convert(const Value& value, WidthUnit unit) const;

 private:
  ColumnType(ColumnKind kind, int size, std::string spelling)
      : kind_(kind), size_(size), spelling_(std::move(spelling)) {}
  ColumnKind kind_;
  int size_;
  std::string spelling_;
};

}  // namespace rt::dw
