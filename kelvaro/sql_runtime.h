// The embedded-SQL run-time library that the database layer's statements run
// through, on the embedded database.
//
// It keeps what such a runtime keeps for a process: one default connection
// and one communication area, which every statement overwrites. A statement
// is one call of sqlcxt with a descriptor of its kind, its text and its host
// variables in order. Character host variables are of the fixed-length,
// zero-terminated kind: an input is the text up to its first zero byte; an
// output is written, blank-filled to one byte less than the buffer, and
// ended with a zero byte. Texts cross the host variables in GBK; the
// database holds UTF-8, and the runtime converts both ways.
//
// CONNECT finds the database of a net service name in the service
// directory it was given. A database file it opens as it stands (creating
// no file, adding no table, leaving its journal mode) and checks the user
// and password against the file's account table `logon_account`
// (user_name, password_verifier), which keeps each password only in a
// one-way form (account_verifier.h). On a database server (a connection
// URI) CONNECT is the server's own log-on of the user, which the server
// checks: a refused one is ORA-01017, a server that cannot be reached
// ORA-01034.
//
// Outcomes keep their usual meaning and codes: sqlcode 0 for success, 1403
// when a single-row SELECT finds no row or a DELETE or UPDATE changes none,
// negative for an error: a single-row SELECT that finds two rows, or fetches
// a NULL (no indicator variables exist here), or fetches a text too long for
// its host variable, is an error.
//
// Not thread-safe: the library's export serialises its calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace sqldb {
class Database;
}

namespace logon::sql {

// Outcome codes that the runtime sets itself; errors of the database arrive
// as their own number made negative.
namespace code {
inline constexpr std::int32_t kOk = 0;
inline constexpr std::int32_t kNoDataFound = 1403;
inline constexpr std::int32_t kNotLoggedOn = -1012;
inline constexpr std::int32_t kLogonDenied = -1017;
inline constexpr std::int32_t kNotAvailable = -1034;
inline constexpr std::int32_t kFetchedNull = -1405;
inline constexpr std::int32_t kFetchTruncated = -1406;
inline constexpr std::int32_t kTooManyRows = -1422;
inline constexpr std::int32_t kTrailingNullMissing = -1480;
inline constexpr std::int32_t kInconsistentTypes = -932;
inline constexpr std::int32_t kNotAllBound = -1008;
inline constexpr std::int32_t kIntegerOverflow = -1455;
inline constexpr std::int32_t kUnknownService = -12154;
inline constexpr std::int32_t kCharacterSetMismatch = -12704;
}  // namespace code

// The communication area: the outcome of the last statement.
struct communication_area {
  std::int32_t sqlcode = 0;    // 0, 1403, or negative for an error
  std::uint16_t sqlerrml = 0;  // bytes of sqlerrmc in use
  char sqlerrmc[70] = {};      // the error text in GBK, not terminated
};

// The runtime's one communication area.
communication_area& sqlca();

enum class statement_kind {
  kConnect,              // CONNECT :user IDENTIFIED BY :password USING :service
  kCommitWork,           // COMMIT WORK
  kRollbackWorkRelease,  // ROLLBACK WORK RELEASE
  kSelectInto,           // a single-row SELECT ... INTO
  kExecute,              // INSERT, UPDATE, DELETE
};

enum class host_direction { kIn, kOut };

enum class host_type {
  kFixedChar,  // fixed-length, zero-terminated character buffer
  kInt32,      // signed 32-bit integer
};

struct host_variable {
  host_direction direction;
  host_type type;
  void* address;
  std::size_t length;  // bytes of the buffer
};

// One statement as the precompiler describes it.
struct statement_descriptor {
  statement_kind kind;
  const char* text = nullptr;  // for kSelectInto and kExecute; runs once
  // In order of appearance: for CONNECT user, password, service; for a
  // SELECT the INTO targets first, then the inputs.
  std::span<const host_variable> variables;
};

// The default connection of the process and the service directory that
// CONNECT consults.
class runtime_context {
 public:
  runtime_context();
  ~runtime_context();
  runtime_context(const runtime_context&) = delete;
  runtime_context& operator=(const runtime_context&) = delete;

  // Net service name -> database file or server URI, for the CONNECTs from
  // now on.
  void use_service_directory(const std::map<std::string, std::string>& directory);
  bool connected() const { return connection_ != nullptr; }

 private:
  friend void sqlcxt(runtime_context& context, const statement_descriptor& statement);
  std::map<std::string, std::string> directory_;
  std::unique_ptr<sqldb::Database> connection_;
};

// The process's default runtime context.
runtime_context& default_context();

// Runs one statement on the context's connection and leaves its outcome in
// sqlca(). Never throws for a database outcome; memory exhaustion is the
// only exception that leaves it.
void sqlcxt(runtime_context& context, const statement_descriptor& statement);

}  // namespace logon::sql
