/*
 * Converts between SQLite's values and the dialect's numbers and texts, for the SQL functions that
 * run inside SQLite. Arguments are read by storage class: integers and reals directly, the rest
 * through their text. Results go back through the context, where an empty text or blob turns into
 * NULL. The two character functions walk UTF-8 bytes without validating them.
 */
#include "sqldb/sqlite/sql_values.h"

#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>

#include "sqldb/errors.h"

namespace sqldb::sqlite {

bool IsNullValue(sqlite3_value* value) {
  // The type is read first, because asking a number for its bytes would convert it to text.
  int type = sqlite3_value_type(value);
  if (type == SQLITE_NULL) return true;
  return (type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(value) == 0;
}

std::optional<Number> NumberArgument(sqlite3_context* context, sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return Number::Integer(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return Number{false, 0, sqlite3_value_double(value)};
    default: {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      std::optional<Number> n = ParseNumber(text ? text : "");
      if (!n) RaiseError(context, code::kInvalidNumber);
      return n;
    }
  }
}

std::string TextArgument(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return NumberText(Number::Integer(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return NumberText(Number::Real(sqlite3_value_double(value)));
    default: {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      // The length is asked after the text, so it counts the UTF-8 bytes, and a zero byte inside
      // the text does not cut it short.
      return text ? std::string(text, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string();
    }
  }
}

void ResultText(sqlite3_context* context, std::string_view text) {
  if (text.empty()) {
    sqlite3_result_null(context);
  } else {
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

void ResultNumber(sqlite3_context* context, const Number& number) {
  if (number.is_integer) {
    sqlite3_result_int64(context, number.integer);
  } else {
    sqlite3_result_double(context, number.real);
  }
}

void ResultValue(sqlite3_context* context, sqlite3_value* value) {
  if (IsNullValue(value)) {
    sqlite3_result_null(context);
  } else {
    sqlite3_result_value(context, value);
  }
}

void RaiseError(sqlite3_context* context, int code, std::string_view detail) {
  std::string text = OracleErrorText(code, detail);
  sqlite3_result_error(context, text.c_str(), static_cast<int>(text.size()));
}

int64_t CharacterCount(std::string_view utf8) {
  int64_t count = 0;
  for (unsigned char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character, so "é" (c3 a9) counts once.
    if ((c & 0xc0) != 0x80) ++count;
  }
  return count;
}

size_t CharacterOffset(std::string_view utf8, int64_t index) {
  // Counting starts at -1 so that the first lead byte is index 0. In "aéb" index 2 gives offset 3;
  // a negative index matches nothing and gives the size.
  int64_t seen = -1;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xc0) != 0x80 && ++seen == index) return i;
  }
  return utf8.size();
}

}  // namespace sqldb::sqlite
