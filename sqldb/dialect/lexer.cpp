#include "sqldb/dialect/lexer.h"

namespace sqldb {
namespace {

bool IsWordStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool IsWordPart(unsigned char c) {
  return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of the literal or quoted name that opens with `quote` at sql[0];
// a doubled quote stands for one quote inside it.
size_t ScanQuoted(std::string_view sql, char quote) {
  size_t i = 1;
  while (i < sql.size()) {
    if (sql[i] == quote) {
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return sql.size();
}

size_t ScanNumber(std::string_view sql) {
  size_t i = 0;
  while (i < sql.size() && IsDigit(sql[i])) ++i;
  if (i < sql.size() && sql[i] == '.') {
    ++i;
    while (i < sql.size() && IsDigit(sql[i])) ++i;
  }
  if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
    size_t j = i + 1;
    if (j < sql.size() && (sql[j] == '+' || sql[j] == '-')) ++j;
    if (j < sql.size() && IsDigit(sql[j])) {
      i = j;
      while (i < sql.size() && IsDigit(sql[i])) ++i;
    }
  }
  return i;
}

size_t ScanWhile(std::string_view sql, size_t from, bool (*pred)(unsigned char)) {
  size_t i = from;
  while (i < sql.size() && pred(static_cast<unsigned char>(sql[i]))) ++i;
  return i;
}

// Scans one token at the start of `sql` (not empty); sets its kind.
size_t ScanToken(std::string_view sql, TokenKind* kind) {
  unsigned char c = sql[0];
  unsigned char next = sql.size() > 1 ? sql[1] : 0;
  if (IsSpace(c)) {
    *kind = TokenKind::kSpace;
    return ScanWhile(sql, 1, IsSpace);
  }
  if (c == '-' && next == '-') {
    *kind = TokenKind::kComment;
    size_t end = sql.find('\n');
    return end == std::string_view::npos ? sql.size() : end;
  }
  if (c == '/' && next == '*') {
    *kind = TokenKind::kComment;
    size_t end = sql.find("*/", 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
  }
  if (c == '\'') {
    *kind = TokenKind::kString;
    return ScanQuoted(sql, '\'');
  }
  if (c == '"') {
    *kind = TokenKind::kQuoted;
    return ScanQuoted(sql, '"');
  }
  if (IsDigit(c) || (c == '.' && IsDigit(next))) {
    *kind = TokenKind::kNumber;
    return ScanNumber(sql);
  }
  if (IsWordStart(c)) {
    *kind = TokenKind::kWord;
    return ScanWhile(sql, 1, IsWordPart);
  }
  if (c == ':' && IsWordPart(next)) {
    *kind = TokenKind::kParameter;
    return ScanWhile(sql, 1, IsWordPart);
  }
  if (c == '?') {
    *kind = TokenKind::kParameter;
    return 1;
  }
  *kind = TokenKind::kOperator;
  std::string_view two = sql.substr(0, 2);
  if (two == "||" || two == "<=" || two == ">=" || two == "<>" || two == "!=" || two == "^=") return 2;
  return 1;
}

}  // namespace

bool Token::Is(std::string_view upper_word) const {
  if (kind != TokenKind::kWord || text.size() != upper_word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper_word[i]) return false;
  }
  return true;
}

std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  while (!sql.empty()) {
    TokenKind kind;
    size_t length = ScanToken(sql, &kind);
    tokens.push_back({kind, std::string(sql.substr(0, length))});
    sql.remove_prefix(length);
  }
  return tokens;
}

std::string Join(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) out += t.text;
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace sqldb
