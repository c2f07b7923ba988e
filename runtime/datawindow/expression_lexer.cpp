/*
 * Cuts an expression text into tokens in one forward pass. Next skips blanks, looks at the first
 * character to choose a reader, and that reader moves the shared position past the token it
 * returns. Faults come back as Error tokens carrying a message instead of being thrown; the parser
 * turns them into syntax errors. Letter case and keywords are left alone here.
 */
#include "runtime/datawindow/expression_lexer.h"

namespace rt::dw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters only, so a name in another script is refused outside quotes.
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
  // A dot starts a number only before a digit: ".5" is one, while a lone "." ends up in
  // ReadOperator as an error. A sign is never part of a number, so "a-1" gives three tokens.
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
  // The digits after the dot may be missing, so "12." is accepted; for ".5" the first loop has
  // read nothing. A second dot, as in "1.2.3", is refused below.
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
    // Only the opening kind of quote ends the text, so "it's" needs no escape. Doubling a quote is
    // no escape either: 'a''b' reads as two texts.
    if (c == quote) return Token{TokenKind::Text, std::move(text), start};
    if (c == '~') {
      // A tilde at the very end has nothing to escape and leaves the text unterminated.
      if (pos_ >= source_.size()) break;
      // The escaped character is consumed here and never compared with the quote, so 'a~'b' yields
      // a'b.
      c = Unescape(source_[pos_++]);
    }
    text.push_back(c);
  }
  return Token{TokenKind::Error, "unterminated text", start};
}

Token ExpressionLexer::ReadOperator(size_t start) {
  char c = source_[pos_++];
  // At the end of the text the zero character stands in, which matches no second operator
  // character.
  char next = pos_ < source_.size() ? source_[pos_] : '\0';
  auto one = [&](TokenKind kind) { return Token{kind, std::string(1, c), start}; };
  auto two = [&](TokenKind kind) {
    // Only two-character operators consume the second character. In "a<-1" the minus stays behind
    // for the next token.
    ++pos_;
    return Token{kind, std::string{c, next}, start};
  };
  switch (c) {
    case '(': return one(TokenKind::LeftParen);
    case ')': return one(TokenKind::RightParen);
    case ',': return one(TokenKind::Comma);
    case '+': return one(TokenKind::Plus);
    case '-': return one(TokenKind::Minus);
    case '*': return one(TokenKind::Star);
    case '/': return one(TokenKind::Slash);
    case '=': return one(TokenKind::Equal);
    case '<':
      if (next == '>') return two(TokenKind::NotEqual);
      if (next == '=') return two(TokenKind::LessEqual);
      return one(TokenKind::Less);
    case '>':
      if (next == '=') return two(TokenKind::GreaterEqual);
      return one(TokenKind::Greater);
    default:
      return Token{TokenKind::Error, std::string("unexpected character '") + c + "'", start};
  }
}

}  // namespace rt::dw
