// The server backend's lost connections: knowing one, and replacing it with
// a new connection to the same location as the same account.

#include <sys/socket.h>

#include <string>
#include <vector>

#include "sqldb/postgres/postgres_database.h"
#include "sqldb/postgres/server_errors.h"

namespace sqldb::postgres {
namespace {

// The parameters a connection was opened with, as the client library keeps
// them (the hosts of a multi-host URI and its target_session_attrs among
// them), to open another with.
class ConnectionParameters {
 public:
  explicit ConnectionParameters(PGconn* connection) : options_(PQconninfo(connection)) {
    for (PQconninfoOption* option = options_; option != nullptr && option->keyword != nullptr; ++option) {
      if (option->val == nullptr) continue;
      keys_.push_back(option->keyword);
      values_.push_back(option->val);
    }
    keys_.push_back(nullptr);
    values_.push_back(nullptr);
  }
  ~ConnectionParameters() { PQconninfoFree(options_); }
  ConnectionParameters(const ConnectionParameters&) = delete;
  ConnectionParameters& operator=(const ConnectionParameters&) = delete;

  bool ok() const { return options_ != nullptr; }
  const char* const* keys() const { return keys_.data(); }
  const char* const* values() const { return values_.data(); }

 private:
  PQconninfoOption* options_;
  std::vector<const char*> keys_;
  std::vector<const char*> values_;
};

}  // namespace

bool PostgresDatabase::Usable(Error* error) {
  // A connection that failed unnoticed took with it the transaction the
  // last statement left open, if any.
  if (!broken_ && PQstatus(connection_) != CONNECTION_OK) NoteLost();
  if (lost_transaction_) {
    *error = NotConnectedError();
    return false;
  }
  if (broken_) {
    const Error refused = Reopen();
    if (!refused.ok()) {
      // The statement meets a lost connection; why no new one was made
      // follows.
      *error = NotConnectedError(refused.text);
      return false;
    }
  }
  started_in_transaction_ = InTransaction();
  *error = {};
  return true;
}

void PostgresDatabase::NoteLost() {
  broken_ = true;
  if (started_in_transaction_) lost_transaction_ = true;
}

bool PostgresDatabase::MayRetry(const Error& error) const {
  return error.code == code::kNotConnected && broken_ && !lost_transaction_;
}

Error PostgresDatabase::Reopen() {
  broken_ = true;
  ConnectionParameters parameters(connection_);
  if (!parameters.ok()) return NotConnectedError("out of memory");
  Error error;
  PGconn* fresh = OpenSession(parameters.keys(), parameters.values(), 0, uri_, &error);
  if (fresh == nullptr) return error;
  PQfinish(connection_);
  connection_ = fresh;
  broken_ = false;
  lost_transaction_ = false;
  started_in_transaction_ = false;
  ++generation_;
  plans_.Clear();
  savepoints_.Clear();
  clock_sent_.clear();
  clock_known_ = false;
  return {};
}

void PostgresDatabase::CutConnection() {
  // The server sees the end of the connection and ends the session, undoing
  // its open transaction; the client library meets the end at its next
  // read or write.
  if (PQsocket(connection_) >= 0) shutdown(PQsocket(connection_), SHUT_RDWR);
}

Error PostgresDatabase::Reconnect() {
  if (!broken_ && PQstatus(connection_) == CONNECTION_OK) return {};
  return Reopen();
}

}  // namespace sqldb::postgres
