#include "runtime/datawindow/expression_lexer.h"

namespace rt::dw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The character a tilde escape stands for: ~t, ~n and ~r are control
// characters, any other character after the tilde stands for itself.
char Unescape(char c) {
  switch (c) {
    case 't': case 'T': return '\t';
    case 'n': case 'N': return '\n';
    case 'r': case 'R': return '\r';
    default: return c;
  }
}

}  // namespace

bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

Token ExpressionLexer::Next() {
  SkipBlanks();
  size_t start = pos_;
  if (pos_ >= source_.size()) return Token{TokenKind::End, {}, start};
  char c = source_[pos_];
  if (IsDigit(c) || (c == '.' && pos_ + 1 < source_.size() && IsDigit(source_[pos_ + 1]))) {
    return ReadNumber(start);
  }
  if (IsNameStart(c)) return ReadName(start);
  if (c == '\'' || c == '"') return ReadText(start);
  return ReadOperator(start);
}

void ExpressionLexer::SkipBlanks() {
  while (pos_ < source_.size() && IsBlank(source_[pos_])) ++pos_;
}

Token ExpressionLexer::ReadNumber(size_t start) {
  while (pos_ < source_.size() && IsDigit(source_[pos_])) ++pos_;
  if (pos_ < source_.size() && source_[pos_] == '.') {
    ++pos_;
    while (pos_ < source_.size() && IsDigit(source_[pos_])) ++pos_;
  }
  // "12abc" is no number followed by a name: a name never starts with a digit.
  if (pos_ < source_.size() && (IsNameChar(source_[pos_]) || source_[pos_] == '.')) {
    return Token{TokenKind::Error, "malformed number", start};
  }
  return Token{TokenKind::Number, std::string(source_.substr(start, pos_ - start)), start};
}

Token ExpressionLexer::ReadName(size_t start) {
  while (pos_ < source_.size() && IsNameChar(source_[pos_])) ++pos_;
  return Token{TokenKind::Name, std::string(source_.substr(start, pos_ - start)), start};
}

Token ExpressionLexer::ReadText(size_t start) {
  char quote = source_[pos_++];
  std::string text;
  while (pos_ < source_.size()) {
    char c = source_[pos_++];
    if (c == quote) return Token{TokenKind::Text, std::move(text), start};
    if (c == '~') {
      if (pos_ >= source_.size()) break;
      c = Unescape(source_[pos_++]);
    }
    text.push_back(c);
  }
  return Token{TokenKind::Error, "unterminated text", start};
}

Token ExpressionLexer::ReadOperator(size_t start) {
  char c = source_[pos_++];
  char next = pos_ < source_.size() ? source_[pos_] : '\0';
  auto two = [&](TokenKind kind) {
    ++pos_;
    return Token{kind, {}, start};
  };
  switch (c) {
    case '(': return Token{TokenKind::LeftParen, {}, start};
    case ')': return Token{TokenKind::RightParen, {}, start};
    case ',': return Token{TokenKind::Comma, {}, start};
    case '+': return Token{TokenKind::Plus, {}, start};
    case '-': return Token{TokenKind::Minus, {}, start};
    case '*': return Token{TokenKind::Star, {}, start};
    case '/': return Token{TokenKind::Slash, {}, start};
    case '=': return Token{TokenKind::Equal, {}, start};
    case '<':
      if (next == '>') return two(TokenKind::NotEqual);
      if (next == '=') return two(TokenKind::LessEqual);
      return Token{TokenKind::Less, {}, start};
    case '>':
      if (next == '=') return two(TokenKind::GreaterEqual);
      return Token{TokenKind::Greater, {}, start};
    default:
      return Token{TokenKind::Error, std::string("unexpected character '") + c + "'", start};
  }
}

}  // namespace rt::dw
