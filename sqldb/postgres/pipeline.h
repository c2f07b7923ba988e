// A batch of commands sent to the server at once and answered at once.
//
// The client library's pipeline mode: every command is queued, all are sent
// with one synchronisation point, and the answers are read in order, so a
// statement with its savepoint, its release and the start of a transaction
// costs one round trip. After a command fails the server skips the rest of
// the batch (their results are PGRES_PIPELINE_ABORTED). The answers are
// awaited within a time limit (answer_wait.h).
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sqldb::postgres {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The values of a prepared statement's parameters in text form; nullopt
// is NULL. `binary` marks values given as raw bytes (bytea).
struct Parameters {
  std::vector<std::optional<std::string>> values;
  std::vector<bool> binary;
};

class Pipeline {
 public:
  // A batch on `connection` whose answers must all come within `limit`.
  Pipeline(PGconn* connection, std::chrono::milliseconds limit) : connection_(connection), limit_(limit) {}

  // Queues a statement without parameters, run as it stands.
  void Text(std::string sql);
  // Queues the preparation of `sql` under `name` with the parameter types
  // (0: the server infers one).
  void Prepare(std::string name, std::string sql, std::vector<unsigned> types);
  // Queues the description of the prepared statement `name`.
  void Describe(std::string name);
  // Queues a run of the prepared statement `name`.
  void Execute(std::string name, Parameters parameters);

  // Sends the queued commands and reads their results, one per command in
  // the order queued. false when the connection failed on the way: the
  // results are then incomplete.
  bool Run();
  std::vector<Result>& results() { return results_; }
  // How many SQL statements the batch runs (its texts and executions; a
  // preparation or a description is none).
  size_t Statements() const;
  // Whether Run failed because the server did not answer within the limit
  // (the connection is then shut down).
  bool Stalled() const { return stalled_; }

 private:
  struct Command {
    enum class Kind { kText, kPrepare, kDescribe, kExecute } kind;
    std::string name;
    std::string sql;
    std::vector<unsigned> types;
    Parameters parameters;
  };
  bool Send(const Command& command);
  PGconn* connection_;
  std::chrono::milliseconds limit_;
  bool stalled_ = false;
  std::vector<Command> commands_;
  std::vector<Result> results_;
};

// Runs `sql`, statements without parameters, in one round trip outside a
// pipeline, its answers awaited within `limit`: the result of the first
// statement that failed, else of the last. nullptr when the connection
// failed on the way; `*stalled` then tells whether the server did not
// answer within the limit.
Result RunText(PGconn* connection, const std::string& sql, std::chrono::milliseconds limit, bool* stalled);

// True when the result is a failure (not a success nor a skipped command).
bool Failed(const PGresult* result);

}  // namespace sqldb::postgres
