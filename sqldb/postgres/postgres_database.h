// The server backend: a session on a PostgreSQL database.
//
// Database::Open takes a connection URI ("postgresql://...", unix socket or
// TCP) for this backend. What is the server's own:
//  - The dialect is rewritten for the server (dialect.h); tables have the
//    server's types, dates are timestamps. A fetched date reads as its
//    Julian day, as from the embedded file, and a Date cell binds as a
//    timestamp.
//  - Open gives a database without them the view dual, the dialect's
//    functions and this layer's own (system_objects.h); OpenExisting
//    creates nothing.
//  - Log-on: the connection's and the session's settings of
//    session_settings.h; the URI's own account, or one given in its place
//    (OpenExisting). A
//    server that cannot be reached or has no such database gives ORA-01034,
//    a refused account ORA-01017. Error texts and Path() never show the
//    URI's password.
//  - Transactions are the server's: the first writing statement sends
//    BEGIN; inside a transaction every later statement runs behind a
//    savepoint of its own (in the same round trip), so that a failed one is
//    rolled back alone (statement_savepoints.h).
//    A session waits up to three seconds for another session's row lock,
//    then fails with ORA-00054.
//  - Sequences are the server's own; a drawn number is never handed out
//    again, across sessions and rollbacks.
//  - A statement may take the URI's statement_timeout (60 s by default):
//    the server then cancels it (ORA-01013). A server that does not answer
//    at all within that and a grace (a stopped server process, a stalled
//    disk or network) fails the statement with ORA-12535 and loses the
//    connection, so that no wait is without end (answer_wait.h).
//  - A lost connection (the server's answer missing, or its SQLSTATE of
//    classes 08 and 57P) is replaced as database.h says: the new one logs
//    on with the lost one's own parameters (a multi-host URI finds the
//    server that now takes writes) and gets the same session settings; the
//    statements prepared before are prepared again on it at their next run.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "sqldb/database.h"
#include "sqldb/postgres/connection_uri.h"
#include "sqldb/postgres/dialect.h"
#include "sqldb/postgres/prepared_plans.h"
#include "sqldb/postgres/statement_savepoints.h"

namespace sqldb::postgres {

class PostgresStatement;

class PostgresDatabase final : public Database {
 public:
  // Database::Open and Database::OpenExisting for a server URI.
  static std::unique_ptr<PostgresDatabase> Open(const std::string& uri, Error* error);
  // With `account`, its user and password log on in place of the URI's.
  static std::unique_ptr<PostgresDatabase> OpenExisting(const std::string& uri, Error* error,
                                                        const Account* account = nullptr);
  ~PostgresDatabase() override;

  // The URI without its password.
  const std::string& Path() const override { return uri_.Shown(); }
  bool InTransaction() const override;
  Error HasTable(std::string_view name, bool* present) override;
  bool ConnectionLost() const override { return broken_; }
  Error Reconnect() override;

  // The client library's connection, for programs that measure the layer
  // against the library itself.
  PGconn* Handle() { return connection_; }
  // How many SQL statements the session has sent to the server, its
  // savepoints and transaction commands among them: for the programs that
  // measure what a save costs the server.
  uint64_t StatementsSent() const { return statements_sent_; }

 private:
  PostgresDatabase(PGconn* connection, ConnectionUri uri);
  static std::unique_ptr<PostgresDatabase> Connect(const std::string& uri, const Account* account, Error* error);
  // Logs on with the client library's parameters (`expand`: whether dbname
  // may be a URI) and gives the session the settings every session runs
  // with; nullptr and `error` (passwords redacted through `uri`) on failure.
  static PGconn* OpenSession(const char* const* keys, const char* const* values, int expand,
                             const ConnectionUri& uri, Error* error);
  friend class PostgresStatement;

  // The run protocol's hooks (database.h).
  std::unique_ptr<Statement> PrepareStatement(std::string_view oracle_sql, Error* error) override;
  // Takes an injected fault that cuts the connection, and cuts it at once
  // when the fault cuts it before the statement is sent.
  Error BeginRun(const Statement& statement) override;
  // Usable (postgres_reconnect.cpp).
  Error ReadyToRun() override;
  Error EndTransaction(bool commit) override;
  // Cuts the connection when an injected fault cuts it once the statement
  // ran, and notes what the statement left open.
  Error FinishRun(Error error) override;

  // Runs a statement's command (beginning the transaction with it when
  // `begin`) and its rows into the statement, once more on a new
  // connection when the loss of the old one lost nothing.
  Error RunStatement(PostgresStatement& statement, bool begin);
  // Cuts the connection under the session, for an injected fault.
  void CutConnection();
  // Runs a statement's main command with what must go before and after it
  // in the same round trip: the clock's setting, BEGIN when `begin`, its
  // savepoint.
  Error RunCommand(PostgresStatement& statement, bool begin);
  // The plan to run the statement with its bound cells; prepared on the
  // server when the session has none.
  std::shared_ptr<const PreparedPlan> ChoosePlan(PostgresStatement& statement, Error* error);
  // Prepares `sql` with `types` and describes it, in one round trip.
  // `state` receives the server's SQLSTATE of a failure.
  std::shared_ptr<const PreparedPlan> PrepareOnServer(const std::string& sql, const std::vector<unsigned>& types,
                                                      const std::vector<std::string>& sequences, Error* error,
                                                      std::string* state);
  // Rolls back a failed statement or preparation by
  // `rollback_to_savepoint` (the whole transaction when that fails too).
  void Undo(const std::string& rollback_to_savepoint);
  // Creates or replaces the system objects when the database lacks their
  // present version.
  Error EnsureSystemObjects();
  // Runs statements without parameters, one round trip each.
  Error Exec(const std::string& sql);
  // The session setting the server clock's fixed moment needs, "" when the
  // session already has it.
  std::string ClockSetting();
  // Whether the connection still works; ORA-03114 in `error` (when not
  // null) when not.
  bool Connected(Error* error);
  // The error of a failed round trip: the server's, or ORA-03114 when the
  // connection is gone, which marks it lost (NoteLost).
  Error Failure(const PGresult* result, const std::vector<std::string>& sequences = {});
  // The text of an ORA-01031 with the server's refusal and, when the refusal
  // names it, the GRANT that this session's role lacks (missing_grant.h).
  std::string WithMissingGrant(const std::string& text, const PGresult* result) const;

  // Lost connections (postgres_reconnect.cpp).
  // Before a statement's round trips: false with ORA-03114 while a lost
  // transaction is not ended; a lost connection outside one is replaced
  // first. Notes whether a transaction is open as the statement starts.
  // True clears `error`.
  bool Usable(Error* error);
  // Marks the connection lost, and the transaction with it when one was
  // open as the statement started.
  void NoteLost();
  // Whether a statement that met a lost connection outside a transaction
  // runs again on a new one: it had changed nothing, and no transaction of
  // the caller's was lost with it.
  bool MayRetry(const Error& error) const;
  // Opens the new connection with the lost one's parameters; on success
  // the session starts afresh (no transaction, no plans, the clock unknown).
  Error Reopen();
  // The plan with the types the server infers from the statement alone:
  // found, or prepared on the server; nullptr without an error when the
  // server could not infer them.
  std::shared_ptr<const PreparedPlan> InferredPlan(const ServerStatement& server, Error* error);

  PGconn* connection_;
  ConnectionUri uri_;
  // The longest wait for an answer of the server.
  std::chrono::milliseconds answer_limit_;
  // The last round trip found the server not answering within the limit.
  bool stalled_ = false;
  // The cut an injected fault asks of the running statement.
  Fault::Cut cut_ = Fault::Cut::kNone;
  uint64_t statements_sent_ = 0;
  PreparedPlans plans_;
  StatementSavepoints savepoints_;
  // The server time setting the session holds ("" none); unknown after a
  // rollback, which undoes settings.
  std::string clock_sent_;
  bool clock_known_ = true;
  // The connection failed; the next statement (or Reconnect) opens another.
  bool broken_ = false;
  // It failed inside a transaction, which the caller has not ended yet.
  bool lost_transaction_ = false;
  // Whether a transaction was open as the running statement started, and
  // between statements whether the last one left one open.
  bool started_in_transaction_ = false;
  // Counts the connections the session has had; plans are of one of them.
  long generation_ = 1;
};

// The connection of `database`; nullptr when it is no server session.
PGconn* HandleOf(Database& database);
// The statements `database` has sent to the server; 0 when it is no server
// session.
uint64_t StatementsSentBy(Database& database);

}  // namespace sqldb::postgres
