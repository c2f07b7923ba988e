// Waiting for the server's answers within a time limit.
//
// The session's statement_timeout bounds a statement on the server, but a
// server process that is stopped, a stalled disk under it or a network that
// drops every packet answers nothing, and then the server cannot enforce
// its own limit (a stopped process does not even take a cancel request).
// Every wait of the backend for an answer therefore has a deadline of its
// own on this side: the statement timeout and a grace for the server's
// answer to it. When the deadline passes the connection is shut down, so
// that the session knows it lost (ORA-03114) and the person's window answers
// again; the server rolls back what the session left open once it notices.
//
// The connection is in the client library's non-blocking mode
// (PQsetnonblocking), so that no send waits without end either.
#pragma once

#include <libpq-fe.h>

#include <chrono>

namespace sqldb::postgres {

class AnswerWait {
 public:
  // A wait on `connection` whose deadline is `limit` from now.
  AnswerWait(PGconn* connection, std::chrono::milliseconds limit);

  // Sends what the client library holds and waits until the next result
  // can be read without blocking; then true. False when the connection
  // failed, or when the deadline passed (the connection is then shut down
  // and Stalled() is true).
  bool Await();
  // The next result as PQgetResult gives it (nullptr at the end of a
  // command's results), after Await. False, with nothing in `*result`,
  // when Await failed.
  bool Next(PGresult** result);
  // Whether the deadline passed without an answer.
  bool Stalled() const { return stalled_; }

 private:
  // Shuts the connection down, so that the client library sees it lost.
  void Abandon();

  PGconn* connection_;
  std::chrono::steady_clock::time_point deadline_;
  bool stalled_ = false;
};

}  // namespace sqldb::postgres
