// Conversions between runtime Values and the database's cells.
//
// A cell is a NULL, an integer, a real, a text or a blob, whichever backend
// the database runs on (sqldb/database.h); what a cell means is decided by
// the variable or column that receives it. Dates and date-times are bound as
// Date cells and fetched as Julian day numbers with the time of day as the
// fraction (2451544.5 is 2000-01-01 00:00): the file stores them so, so that
// date arithmetic and comparisons in SQL work, and the server hands its
// timestamps over the same way.
// Embedded SQL and the DataWindow engine both bind and fetch through these
// two functions.
#pragma once

#include "runtime/value.h"
#include "sqldb/database.h"

namespace rt {

// The cell that binds `value`: null as Null; a boolean as 0 or 1; integer
// and long as integers; a whole decimal as an integer and any other as a
// real; a real as a real; a text as text (the empty text binds as Null, as
// the database has it); a date or date-time as its Julian day number; a time
// as its moment on 1900-01-01; a blob as a blob.
sqldb::Cell ToCell(const Value& value);

// The Value of type `type` that `cell` gives: a Null cell gives Null(type);
// a real into a decimal through Decimal::FromDouble; a Julian number (or a
// Date cell) into a date, date-time or time; a text into a number as the platform converts it
// (a text that is no number gives 0) and into a date as ToDate reads it; a
// number into a text as String writes it. Type::Any takes the cell's own
// kind (integer as long, real, text, blob). A cell that cannot become
// `type` (a blob into a number) is a run-time error.
Value FromCell(const sqldb::Cell& cell, Type type);

}  // namespace rt
