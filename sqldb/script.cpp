/*
 * Splits in one pass over the lexer's tokens; the `meaningful` flag decides whether a piece is
 * kept.
 */
#include "sqldb/script.h"

#include "sqldb/dialect/lexer.h"

namespace sqldb {

std::vector<std::string> SplitScript(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  bool meaningful = false;
  auto flush = [&] {
    if (meaningful) statements.push_back(current);
    current.clear();
    meaningful = false;
  };
  for (const Token& t : Tokenize(script)) {
    if (t.IsOp(";")) {
      flush();
      continue;
    }
    if (!meaningful && t.IsTrivia()) continue;  // blanks and comments before a statement
    current += t.text;
    meaningful = true;
  }
  // The last statement may lack its ";". A script ending in ";" adds nothing here.
  flush();
  return statements;
}

}  // namespace sqldb
