// Splits Oracle SQL text into tokens.
//
// The rewriter works on tokens so that literals, quoted identifiers and
// comments are never touched by a rewrite. Joining the texts of all tokens
// gives back the input exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqldb {

enum class TokenKind {
  kSpace,      // blanks, tabs, line ends
  kComment,    // "-- ..." to the line end, or "/* ... */"
  kString,     // '...' with '' standing for one quote
  kQuoted,     // "..." quoted identifier
  kNumber,     // 12, 1.5, .5, 1e3
  kWord,       // identifier or keyword; bytes above 0x7f count as letters
  kParameter,  // :name, :1 or ?
  kOperator,   // || <= >= <> != and every other single character
};

struct Token {
  TokenKind kind;
  std::string text;

  // True for a word equal to `upper_word` regardless of case.
  bool Is(std::string_view upper_word) const;
  // True for an operator token with exactly this text.
  bool IsOp(std::string_view op) const { return kind == TokenKind::kOperator && text == op; }
  // Blanks and comments carry no meaning.
  bool IsTrivia() const { return kind == TokenKind::kSpace || kind == TokenKind::kComment; }
};

// Splits `sql` into tokens. An unterminated literal, quoted identifier or
// comment runs to the end of the text (the database then reports it).
std::vector<Token> Tokenize(std::string_view sql);

// Joins the token texts.
std::string Join(const std::vector<Token>& tokens);

// Upper-cases ASCII letters; other bytes stay as they are.
std::string AsciiUpper(std::string_view text);
// Lower-cases ASCII letters; other bytes stay as they are.
std::string AsciiLower(std::string_view text);

}  // namespace sqldb
