// Numbers as the dialect reads and prints them: a whole number or a real,
// read from a text with blanks around it allowed, printed the way Oracle
// prints a number without a format mask (0.5 as ".5"). The embedded file's
// functions compute with them; the server's rewrite prints literals by them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sqldb {

// A number as the embedded file holds it: a whole number or a real.
struct Number {
  bool is_integer = true;
  int64_t integer = 0;
  double real = 0;
  double AsDouble() const { return is_integer ? static_cast<double>(integer) : real; }
  static Number Integer(int64_t n) { return {true, n, 0}; }
  // A real that is a whole number within range becomes an integer.
  static Number Real(double r);
};

// Reads a text as a number: blanks around it are allowed; nullopt when it is
// no number.
std::optional<Number> ParseNumber(std::string_view text);

// Oracle's text of a number without a format mask: "12", "1.5", ".5", "-.25".
std::string NumberText(const Number& number);

}  // namespace sqldb
