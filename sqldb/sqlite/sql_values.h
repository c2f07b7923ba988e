// Reading the arguments of the dialect's SQL functions that the file
// registers on SQLite (sqlite3_value) and setting their results, with
// Oracle's conversions: the empty text is NULL, a text used as a number must
// be one (else ORA-01722), a number used as a text prints the way Oracle
// prints it (0.5 as ".5"; the numbers are the dialect's, oracle_number.h).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sqldb/dialect/oracle_number.h"

namespace sqldb::sqlite {

// True for NULL and for the empty text.
bool IsNullValue(sqlite3_value* value);

// The numeric value of an argument that is not NULL; raises ORA-01722 on
// `context` and gives nullopt when the argument is a text that is no number.
std::optional<Number> NumberArgument(sqlite3_context* context, sqlite3_value* value);

// The text of an argument that is not NULL; numbers print as Oracle prints
// them.
std::string TextArgument(sqlite3_value* value);

// Sets the result: an empty text becomes NULL.
void ResultText(sqlite3_context* context, std::string_view text);
void ResultNumber(sqlite3_context* context, const Number& number);
// Copies an argument unchanged to the result (the empty text as NULL).
void ResultValue(sqlite3_context* context, sqlite3_value* value);

// Raises an Oracle error from a SQL function.
void RaiseError(sqlite3_context* context, int code, std::string_view detail = {});

// Number of characters of a UTF-8 text.
int64_t CharacterCount(std::string_view utf8);
// Byte offset of the character with 0-based index `index` (the text's size
// when it has fewer characters).
size_t CharacterOffset(std::string_view utf8, int64_t index);

}  // namespace sqldb::sqlite
