/*
 * Queues commands, sends them through libpq as one pipeline closed by a sync, and collects their
 * answers so that results_[i] belongs to commands_[i]. The queueing methods only append to
 * commands_; Run passes each command to Send and then reads through AnswerWait. A true from Run
 * means that the exchange completed, not that the statements succeeded: the caller checks
 * results() with Failed. Run leaves commands_ filled, so running the same object again would send
 * the batch again. RunText works outside pipeline mode, where one text may hold several
 * statements.
 */
#include "sqldb/postgres/pipeline.h"

#include "sqldb/postgres/answer_wait.h"

namespace sqldb::postgres {

void Pipeline::Text(std::string sql) { commands_.push_back({Command::Kind::kText, {}, std::move(sql), {}, {}}); }

void Pipeline::Prepare(std::string name, std::string sql, std::vector<unsigned> types) {
  commands_.push_back({Command::Kind::kPrepare, std::move(name), std::move(sql), std::move(types), {}});
}

void Pipeline::Describe(std::string name) {
  commands_.push_back({Command::Kind::kDescribe, std::move(name), {}, {}, {}});
}

void Pipeline::Execute(std::string name, Parameters parameters) {
  commands_.push_back({Command::Kind::kExecute, std::move(name), {}, {}, std::move(parameters)});
}

bool Pipeline::Send(const Command& c) {
  switch (c.kind) {
    case Command::Kind::kText:
      // This call uses the extended protocol, which takes one statement per command, so a queued
      // text must not join several with ";".
      return PQsendQueryParams(connection_, c.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    case Command::Kind::kPrepare: {
      std::vector<Oid> types(c.types.begin(), c.types.end());
      return PQsendPrepare(connection_, c.name.c_str(), c.sql.c_str(), static_cast<int>(types.size()),
                           types.empty() ? nullptr : types.data()) == 1;
    }
    case Command::Kind::kDescribe:
      return PQsendDescribePrepared(connection_, c.name.c_str()) == 1;
    case Command::Kind::kExecute: {
      const Parameters& p = c.parameters;
      std::vector<const char*> values;
      std::vector<int> lengths, formats;
      for (size_t i = 0; i < p.values.size(); ++i) {
        // A null pointer is SQL NULL, while an empty string stays a value. The pointers borrow
        // from c.parameters, which outlives the call.
        values.push_back(p.values[i] ? p.values[i]->data() : nullptr);
        lengths.push_back(p.values[i] ? static_cast<int>(p.values[i]->size()) : 0);
        // binary may be shorter than values; a value without a flag goes as text.
        formats.push_back(i < p.binary.size() && p.binary[i] ? 1 : 0);
      }
      int n = static_cast<int>(values.size());
      return PQsendQueryPrepared(connection_, c.name.c_str(), n, n ? values.data() : nullptr,
                                 n ? lengths.data() : nullptr, n ? formats.data() : nullptr, 0) == 1;
    }
  }
  return false;
}

size_t Pipeline::Statements() const {
  size_t statements = 0;
  for (const Command& c : commands_) {
    if (c.kind == Command::Kind::kText || c.kind == Command::Kind::kExecute) ++statements;
  }
  return statements;
}

bool Pipeline::Run() {
  results_.clear();
  if (PQenterPipelineMode(connection_) != 1) return false;
  bool sent = true;
  for (const Command& c : commands_) {
    if (!(sent = Send(c))) break;
  }
  sent = sent && PQpipelineSync(connection_) == 1;
  if (!sent) {
    PQexitPipelineMode(connection_);
    return false;
  }
  AnswerWait wait(connection_, limit_);
  auto next = [&](Result* result) {
    PGresult* got = nullptr;
    const bool ok = wait.Next(&got);
    // The result is owned before ok is looked at, so it is cleared on every path.
    result->reset(got);
    stalled_ = wait.Stalled();
    return ok;
  };
  for (size_t i = 0; i < commands_.size(); ++i) {
    Result result;
    if (!next(&result) || !result) return false;  // the connection is gone
    // Each command's results end with a null one.
    for (Result extra; next(&extra) && extra;) {
    }
    // The loop above also ends when waiting fails, so the null that ends a command has to be told
    // from a lost connection here.
    if (stalled_ || PQstatus(connection_) != CONNECTION_OK) return false;
    results_.push_back(std::move(result));
  }
  // The sync point has a result of its own after those of the commands; it must be read before
  // pipeline mode can be left.
  Result sync;
  if (!next(&sync) || !sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) return false;
  return PQexitPipelineMode(connection_) == 1;
}

Result RunText(PGconn* connection, const std::string& sql, std::chrono::milliseconds limit, bool* stalled) {
  *stalled = false;
  if (PQsendQuery(connection, sql.c_str()) != 1) return nullptr;
  AnswerWait wait(connection, limit);
  Result kept;
  PGresult* next = nullptr;
  while (wait.Next(&next) && next != nullptr) {
    Result result(next);
    // A success gives way to the next result, a failure stays. Reading on to the null result
    // leaves the connection free for its next command.
    if (!kept || !Failed(kept.get())) kept = std::move(result);
  }
  *stalled = wait.Stalled();
  if (*stalled || PQstatus(connection) != CONNECTION_OK) return nullptr;
  return kept;
}

bool Failed(const PGresult* result) {
  // libpq reports a null result as PGRES_FATAL_ERROR, so null counts as failed.
  // PGRES_PIPELINE_ABORTED does not, so a search for the first failure finds the command that
  // caused it, not one skipped after it.
  ExecStatusType status = PQresultStatus(result);
  return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR;
}

}  // namespace sqldb::postgres
