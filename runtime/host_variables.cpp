/*
 * Lists the host variables and question marks that a statement takes as input, in a single pass
 * from left to right. Scanner cuts tokens from the text on demand, and InputHostVariables runs a
 * small state machine over them to tell INTO targets from inputs. Both the scan position and the
 * clause state are local to one call.
 */
#include "runtime/host_variables.h"

#include <cctype>

namespace rt {
namespace {

// The cast is needed because the cctype functions are undefined for negative values, which a char
// above 127 may be.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// Scans the tokens of SQL text that matter here: host variables, names,
// commas; literals, quoted names and comments are skipped whole.
class Scanner {
 public:
  explicit Scanner(std::string_view sql) : sql_(sql) {}

  enum class Kind { kEnd, kHostVariable, kPositional, kWord, kComma, kOther };
  struct Token {
    Kind kind;
    std::string text;  // lower case for names and host variables
  };

  Token Next() {
    SkipIgnored();
    if (at_ >= sql_.size()) return {Kind::kEnd, ""};
    const char c = sql_[at_];
    // A colon counts only with a name start right behind it; in ":=" or ":1" it comes out as
    // kOther.
    if (c == ':' && at_ + 1 < sql_.size() && IsNameStart(sql_[at_ + 1])) {
      ++at_;
      return {Kind::kHostVariable, ReadName()};
    }
    if (IsNameStart(c)) return {Kind::kWord, ReadName()};
    ++at_;
    if (c == '?') return {Kind::kPositional, ""};
    if (c == ',') return {Kind::kComma, ""};
    if (c == '\'' || c == '"') SkipQuoted(c);
    return {Kind::kOther, ""};
  }

 private:
  std::string ReadName() {
    std::string name;
    while (at_ < sql_.size() && IsNameChar(sql_[at_])) {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(sql_[at_])));
      ++at_;
    }
    return name;
  }

  // Skips to the closing quote; a doubled quote stands for itself.
  void SkipQuoted(char quote) {
    while (at_ < sql_.size()) {
      // In 'it''s' the quote after "it" has another behind it, so both are passed and the scan
      // goes on to the last one. With no closing quote it stops at the end of the text.
      if (sql_[at_++] != quote) continue;
      if (at_ < sql_.size() && sql_[at_] == quote) {
        ++at_;
        continue;
      }
      return;
    }
  }

  void SkipIgnored() {
    for (;;) {
      while (at_ < sql_.size() && std::isspace(static_cast<unsigned char>(sql_[at_]))) ++at_;
      if (sql_.substr(at_, 2) == "--") {
        const size_t end = sql_.find('\n', at_);
        at_ = end == std::string_view::npos ? sql_.size() : end + 1;
      } else if (sql_.substr(at_, 2) == "/*") {
        const size_t end = sql_.find("*/", at_ + 2);
        at_ = end == std::string_view::npos ? sql_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  std::string_view sql_;
  size_t at_ = 0;
};

}  // namespace

std::vector<std::string> InputHostVariables(std::string_view sql) {
  using Kind = Scanner::Kind;
  // Where the scan stands in an INTO clause: its targets are outputs.
  enum class Into { kOutside, kAfterKeyword, kAfterTarget, kAfterComma } into = Into::kOutside;
  std::vector<std::string> inputs;
  Scanner scanner(sql);
  for (Scanner::Token t = scanner.Next(); t.kind != Kind::kEnd; t = scanner.Next()) {
    if (into == Into::kAfterKeyword || into == Into::kAfterComma) {
      if (t.kind == Kind::kHostVariable) {
        into = Into::kAfterTarget;
        continue;
      }
    } else if (into == Into::kAfterTarget && t.kind == Kind::kComma) {
      into = Into::kAfterComma;
      continue;
    }
    // Any other token ends the target list. In "INSERT INTO t VALUES (:a)" the word t leaves the
    // clause, so a is an input; in "INTO :a, :b FROM t WHERE c = :d" only d is kept.
    into = t.kind == Kind::kWord && t.text == "into" ? Into::kAfterKeyword : Into::kOutside;
    if (t.kind == Kind::kHostVariable) inputs.push_back(t.text);
    if (t.kind == Kind::kPositional) inputs.push_back("");
  }
  return inputs;
}

}  // namespace rt
