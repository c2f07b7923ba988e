// The server backend's sessions: logging on, the transaction, the round
// trips of a statement's run.

#include "sqldb/postgres/postgres_database.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "sqldb/errors.h"
#include "sqldb/postgres/missing_grant.h"
#include "sqldb/postgres/pipeline.h"
#include "sqldb/postgres/postgres_statement.h"
#include "sqldb/postgres/server_errors.h"
#include "sqldb/postgres/server_values.h"
#include "sqldb/postgres/session_settings.h"
#include "sqldb/postgres/statement_savepoints.h"
#include "sqldb/postgres/system_objects.h"
#include "sqldb/test_hooks.h"

namespace sqldb::postgres {
namespace {

// The savepoint behind a preparation inside a transaction.
constexpr const char* kPrepareSavepoint = "SAVEPOINT sqldb_prepare";
constexpr const char* kPrepareRelease = "RELEASE SAVEPOINT sqldb_prepare";
constexpr const char* kUndoPrepare = "ROLLBACK TO SAVEPOINT sqldb_prepare; RELEASE SAVEPOINT sqldb_prepare";

// Serialises the sessions that create the system objects at once.
constexpr const char* kSystemObjectsLock = "SELECT pg_advisory_xact_lock(hashtext('sqldb system objects'))";
constexpr const char* kSystemObjectsVersionQuery = "SELECT obj_description(to_regclass('dual'), 'pg_class')";

// Notices of the server ("relation already exists, skipping") are no
// failures and go nowhere.
void IgnoreNotice(void*, const char*) {}

// The states in which the server could not give a parameter a type from
// the statement alone: the cells' types may resolve them.
bool IsTypeInference(const std::string& state) {
  return state == "42P18" || state == "42P08" || state == "42725" || state == "42883" || state == "42804" || state == "42846";
}

std::string State(const PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

// Index of the first failed result, results.size() when none failed.
size_t FirstFailure(const std::vector<Result>& results) {
  for (size_t i = 0; i < results.size(); ++i) {
    if (Failed(results[i].get())) return i;
  }
  return results.size();
}

bool IsPrepared(StatementKind kind) { return kind == StatementKind::kQuery || kind == StatementKind::kWrite; }

}  // namespace

PostgresDatabase::PostgresDatabase(PGconn* connection, ConnectionUri uri)
    : connection_(connection), uri_(std::move(uri)), answer_limit_(AnswerLimit(uri_.StatementTimeoutSeconds())) {}

PostgresDatabase::~PostgresDatabase() {
  // Nobody is left to hear a failed rollback; the server rolls back what
  // a closed connection left open in any case.
  if (InTransaction()) (void)EndTransaction(false);
  PQfinish(connection_);
}

std::unique_ptr<PostgresDatabase> PostgresDatabase::Connect(const std::string& uri_text, const Account* account,
                                                            Error* error) {
  ConnectionUri uri(uri_text);
  if (!uri.Fault().empty()) {
    *error = ConnectError(uri.Fault());
    return nullptr;
  }
  if (account != nullptr) uri.AddSecret(account->password);
  ConnectParameters parameters(uri, account);
  PGconn* connection = OpenSession(parameters.keys(), parameters.values(), 1, uri, error);
  if (connection == nullptr) return nullptr;
  return std::unique_ptr<PostgresDatabase>(new PostgresDatabase(connection, std::move(uri)));
}

PGconn* PostgresDatabase::OpenSession(const char* const* keys, const char* const* values, int expand,
                                      const ConnectionUri& uri, Error* error) {
  PGconn* connection = PQconnectdbParams(keys, values, expand);
  if (connection == nullptr) {
    *error = ConnectError("out of memory");
    return nullptr;
  }
  if (PQstatus(connection) != CONNECTION_OK) {
    *error = ConnectError(uri.Redact(PQerrorMessage(connection)));
    // A role kept from the database is told the GRANT that lets it in.
    const char* role = PQuser(connection);
    const std::string grant = MissingGrant(PQerrorMessage(connection), role ? role : "");
    if (!grant.empty()) error->text += "（请数据库管理员执行 " + grant + ";）";
    PQfinish(connection);
    return nullptr;
  }
  PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
  *error = ApplySessionSettings(connection, uri.StatementTimeoutSeconds());
  if (!error->ok()) {
    error->text = uri.Redact(error->text);
    PQfinish(connection);
    return nullptr;
  }
  return connection;
}

std::unique_ptr<PostgresDatabase> PostgresDatabase::Open(const std::string& uri, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  std::unique_ptr<PostgresDatabase> database = Connect(uri, nullptr, error);
  if (database == nullptr) return nullptr;
  *error = database->EnsureSystemObjects();
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<PostgresDatabase> PostgresDatabase::OpenExisting(const std::string& uri, Error* error,
                                                                 const Account* account) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  return Connect(uri, account, error);
}

Error PostgresDatabase::EnsureSystemObjects() {
  const std::string version = SystemObjectsVersion();
  auto current = [&](Error* error) {
    ++statements_sent_;
    Result result = RunText(connection_, kSystemObjectsVersionQuery, answer_limit_, &stalled_);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      *error = Failure(result.get());
      return false;
    }
    return !PQgetisnull(result.get(), 0, 0) && PQgetvalue(result.get(), 0, 0) == version;
  };
  Error error;
  if (current(&error) || !error.ok()) return error;
  error = Exec("BEGIN");
  if (error.ok()) error = Exec(kSystemObjectsLock);
  if (error.ok() && !current(&error) && error.ok()) {
    for (const std::string& statement : SystemObjectStatements()) {
      error = Exec(statement);
      if (!error.ok()) {
        error.text += "\n(creating the database's system objects: " + statement + ")";
        break;
      }
    }
    if (error.ok()) error = Exec("COMMENT ON VIEW dual IS '" + version + "'");
  }
  if (!error.ok()) {
    (void)Exec("ROLLBACK");  // the failure above is what the caller hears
    return error;
  }
  return Exec("COMMIT");
}

std::unique_ptr<Statement> PostgresDatabase::PrepareStatement(std::string_view oracle_sql, Error* error) {
  ServerStatement server = RewriteForServer(oracle_sql);
  if (server.kind == StatementKind::kEmpty) {
    *error = OracleError(code::kSqlError, "empty statement");
    return nullptr;
  }
  std::shared_ptr<const PreparedPlan> plan;
  if (IsPrepared(server.kind)) {
    if (!Usable(error)) return nullptr;
    plan = InferredPlan(server, error);
    if (MayRetry(*error) && Usable(error)) plan = InferredPlan(server, error);
    if (!error->ok()) return nullptr;
  }
  return std::make_unique<PostgresStatement>(this, std::string(oracle_sql), std::move(server), std::move(plan));
}

std::shared_ptr<const PreparedPlan> PostgresDatabase::InferredPlan(const ServerStatement& server, Error* error) {
  std::vector<unsigned> inferred(server.parameter_names.size(), 0);
  std::shared_ptr<const PreparedPlan> plan = plans_.Find(server.text, inferred);
  if (plan || plans_.Unresolved(server.text, inferred)) return plan;
  std::string state;
  plan = PrepareOnServer(server.text, inferred, server.sequences, error, &state);
  if (!plan && !inferred.empty() && IsTypeInference(state)) {
    // A parameter whose type only the bound cells tell: the plan is made
    // when the statement runs.
    plans_.AddUnresolved(server.text, inferred, *error);
    *error = {};
  }
  return plan;
}

std::shared_ptr<const PreparedPlan> PostgresDatabase::PrepareOnServer(const std::string& sql,
                                                                      const std::vector<unsigned>& types,
                                                                      const std::vector<std::string>& sequences,
                                                                      Error* error, std::string* state) {
  if (!Connected(error)) return nullptr;
  // A statement the server refuses would spoil an open transaction.
  const bool guarded = InTransaction();
  Pipeline pipeline(connection_, answer_limit_);
  if (guarded) pipeline.Text(kPrepareSavepoint);
  const std::string name = plans_.NextName();
  pipeline.Prepare(name, sql, types);
  pipeline.Describe(name);
  if (guarded) pipeline.Text(kPrepareRelease);
  statements_sent_ += pipeline.Statements();
  if (!pipeline.Run()) {
    stalled_ = pipeline.Stalled();
    *error = Failure(nullptr);
    return nullptr;
  }
  std::vector<Result>& results = pipeline.results();
  size_t failed = FirstFailure(results);
  if (failed < results.size()) {
    *state = State(results[failed].get());
    *error = Failure(results[failed].get(), sequences);
    if (guarded) Undo(kUndoPrepare);
    return nullptr;
  }
  auto plan = std::make_shared<PreparedPlan>();
  plan->name = name;
  plan->generation = generation_;
  plan->description = std::move(results[guarded ? 2 : 1]);
  for (int i = 0; i < PQnparams(plan->description.get()); ++i) {
    plan->parameter_types.push_back(PQparamtype(plan->description.get(), i));
  }
  plans_.Add(sql, types, plan);
  return plan;
}

std::shared_ptr<const PreparedPlan> PostgresDatabase::ChoosePlan(PostgresStatement& statement, Error* error) {
  const std::vector<Cell>& cells = statement.bindings_;
  if (statement.inferred_ && statement.inferred_->generation != generation_) {
    // Prepared on a connection that was lost since.
    statement.inferred_ = InferredPlan(statement.server_, error);
    if (!error->ok()) return nullptr;
  }
  auto inferred_fits = [&](bool strict) {
    if (!statement.inferred_) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!Fits(cells[i], statement.inferred_->parameter_types[i], strict)) return false;
    }
    return true;
  };
  if (inferred_fits(true)) return statement.inferred_;
  const std::string& sql = statement.server_.text;
  for (bool typed_texts : {false, true}) {
    std::vector<unsigned> types;
    for (const Cell& c : cells) types.push_back(ParameterType(c, typed_texts));
    if (auto plan = plans_.Find(sql, types)) return plan;
    if (const Error* unresolved = plans_.Unresolved(sql, types)) {
      *error = *unresolved;
      continue;
    }
    std::string state;
    auto plan = PrepareOnServer(sql, types, statement.server_.sequences, error, &state);
    if (plan) return plan;
    if (!IsTypeInference(state)) return nullptr;
    plans_.AddUnresolved(sql, types, *error);
  }
  if (inferred_fits(false)) {
    *error = {};
    return statement.inferred_;
  }
  if (error->ok()) {
    const Error* unresolved = plans_.Unresolved(sql, std::vector<unsigned>(cells.size(), 0));
    *error = unresolved ? *unresolved : OracleError(code::kSqlError, "parameter types cannot be determined");
  }
  return nullptr;
}

Error PostgresDatabase::BeginRun(const Statement& statement) {
  cut_ = TestHooks::Instance().faults.TakeCut(statement.OracleText());
  if (cut_ == Fault::Cut::kBeforeSending) CutConnection();
  return {};
}

Error PostgresDatabase::ReadyToRun() {
  Error error;
  Usable(&error);
  return error;
}

Error PostgresDatabase::FinishRun(Error error) {
  const Fault::Cut cut = std::exchange(cut_, Fault::Cut::kNone);
  if (cut == Fault::Cut::kAfterRunning) {
    CutConnection();
    NoteLost();
    return NotConnectedError("the connection was cut after the statement ran (injected fault)");
  }
  // What the statement left open, should the connection fail unnoticed.
  if (!broken_) started_in_transaction_ = InTransaction();
  return error;
}

Error PostgresDatabase::RunStatement(PostgresStatement& statement, bool begin) {
  Error error = RunCommand(statement, begin);
  if (IsPrepared(statement.server_.kind) && MayRetry(error) && Usable(&error)) error = RunCommand(statement, begin);
  return error;
}

Error PostgresDatabase::RunCommand(PostgresStatement& statement, bool begin) {
  Error error;
  std::shared_ptr<const PreparedPlan> plan;
  if (IsPrepared(statement.server_.kind)) {
    plan = ChoosePlan(statement, &error);
    if (!plan) return error;
  }
  Pipeline pipeline(connection_, answer_limit_);
  const std::optional<double> fixed = TestHooks::Instance().clock.Fixed();
  const std::string clock = fixed ? TimestampText(*fixed) : "";
  const bool send_clock = !clock_known_ || clock != clock_sent_;
  if (send_clock) pipeline.Text("SELECT set_config('" + std::string(kServerTimeSetting) + "', '" + clock + "', false)");
  if (!InTransaction()) savepoints_.Clear();
  if (begin) pipeline.Text("BEGIN");
  // The first statement of a transaction needs no savepoint: rolling the
  // transaction back undoes it alone (statement_savepoints.h).
  const bool guarded = !begin && InTransaction();
  size_t main = (send_clock ? 1 : 0) + (begin ? 1 : 0);
  if (guarded) {
    for (std::string& command : savepoints_.Before()) {
      pipeline.Text(std::move(command));
      ++main;
    }
  }
  if (plan) {
    Parameters parameters;
    for (size_t i = 0; i < statement.bindings_.size(); ++i) {
      const Cell& cell = statement.bindings_[i];
      parameters.values.push_back(ParameterText(cell, plan->parameter_types[i]));
      parameters.binary.push_back(cell.IsBlob());
    }
    pipeline.Execute(plan->name, std::move(parameters));
  } else {
    pipeline.Text(statement.server_.text);
  }
  statements_sent_ += pipeline.Statements();
  if (!pipeline.Run()) {
    stalled_ = pipeline.Stalled();
    return Failure(nullptr);
  }
  std::vector<Result>& results = pipeline.results();
  size_t failed = FirstFailure(results);
  if (failed < results.size()) {
    // A failure rolls back the batch's implicit transaction, and with it
    // the clock's setting when no transaction holds it.
    if (send_clock) clock_known_ = false;
    error = Failure(results[failed].get(), statement.server_.sequences);
    // The statement's failure is what the caller hears; a rollback that
    // fails as well has lost the connection, which Failure notes.
    if (failed >= main && begin) (void)EndTransaction(false);
    if (failed >= main && guarded) Undo(savepoints_.Undo());
    return error;
  }
  if (send_clock) {
    clock_sent_ = clock;
    clock_known_ = true;
  }
  statement.rows_ = std::move(results[main]);
  statement.ran_ = plan;
  if (statement.server_.kind == StatementKind::kWrite) {
    statement.changes_ = std::strtoll(PQcmdTuples(statement.rows_.get()), nullptr, 10);
  }
  return {};
}

void PostgresDatabase::Undo(const std::string& rollback_to_savepoint) {
  if (broken_) return;  // the server has undone the whole transaction
  // Undo follows a failed statement, whose error the caller hears; a
  // rollback that fails as well has lost the connection, which Failure
  // notes.
  if (!Exec(rollback_to_savepoint).ok()) (void)EndTransaction(false);
}

bool PostgresDatabase::InTransaction() const {
  if (lost_transaction_) return true;
  PGTransactionStatusType status = PQtransactionStatus(connection_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

Error PostgresDatabase::HasTable(std::string_view name, bool* present) {
  Error error;
  if (!Connected(&error)) return error;
  // The name as the server folds an unquoted one, found on the session's
  // search path; to_regclass takes no lock on what it finds.
  const std::string text(name);
  const char* values[] = {text.c_str()};
  Result result(PQexecParams(connection_,
                             "SELECT count(*) FROM pg_catalog.pg_class "
                             "WHERE oid = to_regclass(quote_ident(lower($1::text))) AND relkind IN ('r', 'p', 'v', 'm', 'f')",
                             1, nullptr, values, nullptr, nullptr, 0));
  if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) return Failure(result.get());
  *present = std::string_view(PQgetvalue(result.get(), 0, 0)) != "0";
  return {};
}

Error PostgresDatabase::EndTransaction(bool commit) {
  if (!InTransaction()) return {};
  if (lost_transaction_) {
    // The server has undone it, or committed it when its COMMIT went out
    // unanswered: a rollback ends it for the caller; a commit cannot.
    if (commit) return NotConnectedError();
    lost_transaction_ = false;
    return {};
  }
  started_in_transaction_ = true;
  Error error = Exec(commit ? "COMMIT" : "ROLLBACK");
  savepoints_.Clear();
  // A rollback undoes the settings made in the transaction.
  if (!commit || !error.ok()) clock_known_ = false;
  return error;
}

Error PostgresDatabase::Exec(const std::string& sql) {
  if (!Connected(nullptr)) return Failure(nullptr);
  // The texts run here are this backend's own: a ";" separates statements.
  statements_sent_ += 1 + std::count(sql.begin(), sql.end(), ';');
  Result result = RunText(connection_, sql, answer_limit_, &stalled_);
  if (!result || Failed(result.get())) return Failure(result.get());
  return {};
}

bool PostgresDatabase::Connected(Error* error) {
  if (!broken_ && PQstatus(connection_) == CONNECTION_OK) return true;
  if (error != nullptr) *error = NotConnectedError();
  NoteLost();
  return false;
}

Error PostgresDatabase::Failure(const PGresult* result, const std::vector<std::string>& sequences) {
  if (stalled_) {
    // Said once, for the statement that waited; from then on the
    // connection is lost as any other.
    stalled_ = false;
    NoteLost();
    return OracleError(code::kTimedOut, "the database server did not answer within " +
                                            std::to_string(answer_limit_.count() / 1000) +
                                            " seconds; the connection was closed");
  }
  Error error = PQstatus(connection_) != CONNECTION_OK || result == nullptr
                    ? NotConnectedError(PQerrorMessage(connection_))
                    : ErrorFromResult(result, sequences);
  if (error.code == code::kInsufficientPrivileges) error.text = WithMissingGrant(error.text, result);
  error.text = uri_.Redact(error.text);
  if (error.code == code::kNotConnected) NoteLost();
  return error;
}

std::string PostgresDatabase::WithMissingGrant(const std::string& text, const PGresult* result) const {
  const char* refusal = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  if (refusal == nullptr || text.find(refusal) != std::string::npos) return text;
  const char* role = PQuser(connection_);
  const std::string grant = MissingGrant(refusal, role ? role : "");
  return text + ": " + refusal + (grant.empty() ? "" : "（请数据库管理员执行 " + grant + ";）");
}

PGconn* HandleOf(Database& database) {
  auto* server = dynamic_cast<PostgresDatabase*>(&database);
  return server ? server->Handle() : nullptr;
}

uint64_t StatementsSentBy(Database& database) {
  auto* server = dynamic_cast<PostgresDatabase*>(&database);
  return server ? server->StatementsSent() : 0;
}

}  // namespace sqldb::postgres
