// Cells to and from the server's values, in the server's text form.
//
// Fetched: whole numbers (and booleans) are Int; numeric is Int when it
// has no fraction and fits, else Real (as numbers read from the embedded
// file); floating point is Real; timestamps and dates are their Julian day
// as a Real, as the embedded file keeps dates; an interval (the difference
// of two moments) is its days as a Real; bytea is a Blob; every other
// type is Text, the empty text read as Null.
//
// Bound: each cell as the text of the parameter's type. A parameter's type
// is what the server inferred from the statement, or, where it could not,
// the type that fits the cell (ParameterType).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sqldb/database.h"

namespace sqldb::postgres {

// The cell of a fetched value of type `type_oid` in text form.
Cell CellFromText(unsigned type_oid, std::string_view text);

// The type a parameter bound with `cell` is declared with when the server
// cannot infer one; with `typed_texts` false a text or NULL stays for the
// server to infer.
unsigned ParameterType(const Cell& cell, bool typed_texts);

// Whether `cell` can bind a parameter of `type_oid` that the server
// inferred, as Oracle would convert it. `strict`: a number or a date does
// not bind a parameter of type text, which is also the type the server
// gives a parameter that nothing types (a select list's ":a"), so that the
// cell's own type is tried first.
bool Fits(const Cell& cell, unsigned type_oid, bool strict);

// The text that binds `cell` to a parameter of `type_oid`; nullopt for
// Null. A blob binds as its bytes (the binary form of bytea).
std::optional<std::string> ParameterText(const Cell& cell, unsigned type_oid);

// The text of a Julian day as a timestamp: "2024-03-05 08:30:00".
std::string TimestampText(double julian);

}  // namespace sqldb::postgres
