/*
 * Drives libpq's non-blocking calls with poll until a result is ready or the deadline passes. That
 * deadline is set once, so repeated Next calls share it.
 */
#include "sqldb/postgres/answer_wait.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace sqldb::postgres {

AnswerWait::AnswerWait(PGconn* connection, std::chrono::milliseconds limit)
    : connection_(connection), deadline_(std::chrono::steady_clock::now() + limit) {}

bool AnswerWait::Await() {
  if (stalled_ || PQstatus(connection_) != CONNECTION_OK) return false;
  for (;;) {
    const int flushed = PQflush(connection_);  // 1: part of the output is still queued
    if (flushed < 0) return false;
    // Input is read even while output is queued; otherwise both sides could wait on full buffers.
    if (PQconsumeInput(connection_) == 0) return false;
    if (flushed == 0 && PQisBusy(connection_) == 0) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      Abandon();
      return false;
    }
    // POLLOUT is asked for only with output queued, since a writable socket would wake poll at
    // once.
    pollfd wanted{PQsocket(connection_), static_cast<short>(POLLIN | (flushed == 1 ? POLLOUT : 0)), 0};
    if (wanted.fd < 0) return false;
    if (poll(&wanted, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
  }
}

bool AnswerWait::Next(PGresult** result) {
  *result = nullptr;
  if (!Await()) return false;
  *result = PQgetResult(connection_);
  return true;
}

void AnswerWait::Abandon() {
  stalled_ = true;
  // shutdown leaves the descriptor open for the client library to close.
  shutdown(PQsocket(connection_), SHUT_RDWR);
  // The client library reads the end of the connection and marks it lost.
  PQconsumeInput(connection_);
}

}  // namespace sqldb::postgres
