#include "sqldb/dialect/statement_kind.h"

#include <string>
#include <vector>

#include "sqldb/dialect/dialect_passes.h"

namespace sqldb {

StatementKind Classify(const Nodes& flat) {
  if (flat.empty()) return StatementKind::kEmpty;
  const Node& first = flat[0];
  auto second_is = [&](std::string_view w) { return flat.size() > 1 && flat[1].Is(w); };
  auto only_work_after = [&]() { return flat.size() == 1 || (flat.size() == 2 && flat[1].Is("WORK")); };
  if (first.Is("SELECT") || first.Is("WITH") || first.IsOp("(")) return StatementKind::kQuery;
  if (first.Is("INSERT") || first.Is("UPDATE") || first.Is("DELETE") || first.Is("MERGE")) {
    return StatementKind::kWrite;
  }
  if (first.Is("CREATE") && second_is("SEQUENCE")) return StatementKind::kCreateSequence;
  if (first.Is("DROP") && second_is("SEQUENCE")) return StatementKind::kDropSequence;
  if (first.Is("CREATE") || first.Is("DROP") || first.Is("ALTER")) return StatementKind::kDdl;
  if (first.Is("COMMIT") && only_work_after()) return StatementKind::kCommit;
  if (first.Is("ROLLBACK") && only_work_after()) return StatementKind::kRollback;
  return StatementKind::kOther;
}

StatementClass ClassifyStatement(std::string_view oracle_sql) {
  Nodes flat = FlatNodes(Tokenize(oracle_sql));
  while (!flat.empty() && flat.back().IsOp(";")) flat.pop_back();
  StatementClass out;
  out.kind = Classify(flat);
  if (out.kind != StatementKind::kQuery) return out;
  std::vector<std::string> into_targets;
  TakeInto(&flat, &into_targets);
  out.has_into_targets = !into_targets.empty();
  out.locks_rows = TakeForUpdate(&flat);
  return out;
}

}  // namespace sqldb
