/*
 * Finds the columns of a CREATE TABLE by walking the statement's top-level nodes past TEMPORARY,
 * IF NOT EXISTS and a schema name to the parenthesised group, then splits that group at its
 * commas. Statements of another shape return before the visitor is called.
 */
#include "sqldb/dialect/column_definitions.h"

#include <vector>

namespace sqldb {

bool StartsTableConstraint(const Node& n) {
  return n.Is("CONSTRAINT") || n.Is("PRIMARY") || n.Is("UNIQUE") || n.Is("CHECK") || n.Is("FOREIGN");
}

std::string Unquoted(const Node& n) {
  const std::string& t = n.token.text;
  if (n.token.kind == TokenKind::kQuoted && t.size() >= 2) return t.substr(1, t.size() - 2);
  return t;
}

void ForEachColumnDefinition(Nodes* statement, const ColumnVisitor& visit) {
  Nodes& s = *statement;
  size_t i = 1;
  while (i < s.size() && !s[i].Is("TABLE")) {
    if (!s[i].Is("GLOBAL") && !s[i].Is("TEMPORARY") && !s[i].Is("TEMP")) return;
    ++i;
  }
  if (i >= s.size() || !s[0].Is("CREATE")) return;
  size_t name = i + 1;
  if (name + 2 < s.size() && s[name].Is("IF")) name += 3;  // IF NOT EXISTS
  while (name + 2 < s.size() && s[name + 1].IsOp(".")) name += 2;
  if (name + 1 >= s.size() || !s[name + 1].group) return;
  std::string table = Unquoted(s[name]);
  Nodes& columns = s[name + 1].children;
  // Later definitions first, so that insertions keep earlier indexes valid.
  std::vector<size_t> ends = Commas(columns, 0, columns.size());
  ends.push_back(columns.size());
  std::vector<size_t> starts = {0};
  // For the nodes a INT , b INT the comma at 2 gives ends {2, 5} and starts {0, 3}; the visits are
  // [3, 5), then [0, 2).
  for (size_t k = 0; k + 1 < ends.size(); ++k) starts.push_back(ends[k] + 1);
  for (size_t k = ends.size(); k-- > 0;) visit(&columns, starts[k], ends[k], table);
}

}  // namespace sqldb
