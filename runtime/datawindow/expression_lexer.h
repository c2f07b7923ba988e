// Tokens of DataWindow expressions.
//
// The lexer turns an expression text into numbers, quoted texts, names and
// operators. Quoted texts may use either quote and the platform's tilde
// escapes (~' ~" ~~ ~t ~n ~r); everything else in them, Chinese text
// included, is kept byte for byte. Keywords (and, or, not, for, ...) are
// names here: the parser decides what they mean, in any letter case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::dw {

enum class TokenKind {
  End,         // no more input
  Number,      // 12, 1.5, .5
  Text,        // 'abc' or "abc", unescaped in Token::text
  Name,        // identifiers, function names and keywords
  LeftParen,
  RightParen,
  Comma,
  Plus,
  Minus,
  Star,
  Slash,
  Equal,
  NotEqual,    // <>
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Error,       // a character or text that cannot start a token
};

struct Token {
  TokenKind kind = TokenKind::End;
  // Text: the unescaped content. Error: what went wrong. Every other kind:
  // the source characters.
  std::string text;
  size_t position = 0;  // byte offset of the token in the expression
};

// Reads the tokens of one expression text, front to back.
class ExpressionLexer {
 public:
  explicit ExpressionLexer(std::string_view source) : source_(source) {}

  // The next token; End at the end of the text and every time after it.
  Token Next();

 private:
  void SkipBlanks();
  Token ReadNumber(size_t start);
  Token ReadName(size_t start);
  Token ReadText(size_t start);
  Token ReadOperator(size_t start);

  std::string_view source_;
  size_t pos_ = 0;
};

// True for the characters that may continue a name: letters, digits, '_'.
bool IsNameChar(char c);

}  // namespace rt::dw
