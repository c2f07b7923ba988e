// The kind of an evaluation item value row.
//
// An evaluation form is stored as a header row plus one item value row per
// stored item column: (jlxh, csdm the column's name, cslx the column's type
// text as the DataWindow spells it, and the value in csz1, csz2 or csz3).
// The first four letters of the type text, upper-cased, tell which of the
// three value columns holds the value: "CHAR" csz1, "NUMB" and "DECI" csz2,
// "DATE" (date and datetime) csz3. Writers and readers decide by this one
// rule, so that a row reads back into the column it was written from.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace kestrova::evaluation {

enum class ItemKind { Text, Number, Date, None };

// The kind of type text `cslx` ("number", "decimal(1)", "char(1000)",
// "datetime", or a stored "NUMB"); None for null and for any other type.
ItemKind KindOfType(const rt::Value& cslx);
ItemKind KindOfType(std::string_view cslx);

// The value column of a kind: "csz1", "csz2" or "csz3"; "" for None.
std::string_view ValueColumn(ItemKind kind);

}  // namespace kestrova::evaluation
