#include "kelvaro/sql_runtime.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "kelvaro/account_verifier.h"
#include "kelvaro/gbk.h"
#include "kelvaro/wipe.h"
#include "sqldb/database.h"
#include "sqldb/location.h"

namespace logon::sql {
namespace {

constexpr char kAccountQuery[] =
    "SELECT password_verifier FROM logon_account WHERE user_name = :user_name";

// The texts of the outcomes that the runtime sets itself.
std::string_view text_of(std::int32_t code) {
  switch (code) {
    case code::kNotLoggedOn: return "ORA-01012: not logged on";
    case code::kLogonDenied: return "ORA-01017: invalid username/password; logon denied";
    case code::kNotAvailable: return "ORA-01034: database not available";
    case code::kFetchedNull: return "ORA-01405: fetched column value is NULL";
    case code::kFetchTruncated: return "ORA-01406: fetched column value was truncated";
    case code::kTooManyRows:
      return "ORA-01422: exact fetch returns more than requested number of rows";
    case code::kTrailingNullMissing: return "ORA-01480: trailing null missing from STR bind value";
    case code::kInconsistentTypes: return "ORA-00932: inconsistent datatypes";
    case code::kNotAllBound: return "ORA-01008: not all variables bound";
    case code::kIntegerOverflow: return "ORA-01455: converting column overflows integer datatype";
    case code::kUnknownService:
      return "ORA-12154: could not resolve the connect identifier specified";
    case code::kCharacterSetMismatch: return "ORA-12704: character set mismatch";
    case code::kNoDataFound: return "ORA-01403: no data found";
    default: return "";
  }
}

// Leaves an outcome in the communication area, its UTF-8 text as GBK cut
// to the area's 70 bytes. A text that cannot be written in GBK keeps its
// ASCII start.
void set_outcome(std::int32_t outcome, std::string_view utf8_text) {
  communication_area& area = sqlca();
  area.sqlcode = outcome;
  std::string gbk;
  if (!utf8_to_gbk(utf8_text, &gbk)) {
    std::size_t ascii = 0;
    while (ascii < utf8_text.size() && static_cast<unsigned char>(utf8_text[ascii]) < 0x80) ++ascii;
    gbk.assign(utf8_text.substr(0, ascii));
  }
  const std::size_t length = gbk_prefix_length(gbk, sizeof(area.sqlerrmc));
  std::memset(area.sqlerrmc, 0, sizeof(area.sqlerrmc));
  std::memcpy(area.sqlerrmc, gbk.data(), length);
  area.sqlerrml = static_cast<std::uint16_t>(length);
}

void set_outcome(std::int32_t outcome) { set_outcome(outcome, text_of(outcome)); }

void set_ok() { set_outcome(code::kOk, ""); }

// The outcome of a database call: success, or its error's number made
// negative and its text.
void set_outcome(const sqldb::Error& error) {
  if (error.ok()) {
    set_ok();
  } else {
    set_outcome(-error.code, error.text);
  }
}

// Reads an input character host variable as UTF-8. False, with the outcome
// set, for a buffer without a zero byte or a text that is no GBK.
bool read_text(const host_variable& variable, std::string* utf8) {
  if (variable.type != host_type::kFixedChar) {
    set_outcome(code::kInconsistentTypes);
    return false;
  }
  const char* buffer = static_cast<const char*>(variable.address);
  const void* end = std::memchr(buffer, '\0', variable.length);
  if (end == nullptr) {
    set_outcome(code::kTrailingNullMissing);
    return false;
  }
  if (!gbk_to_utf8(std::string_view(buffer, static_cast<const char*>(end) - buffer), utf8)) {
    set_outcome(code::kCharacterSetMismatch);
    return false;
  }
  return true;
}

// Writes a fetched whole number into a 32-bit host variable.
bool write_number(const host_variable& variable, const sqldb::Cell& cell) {
  std::int64_t value = 0;
  if (cell.IsInt()) {
    value = cell.AsInt();
  } else if (cell.IsReal() && std::fabs(cell.AsReal()) < 0x1p62 &&
             std::trunc(cell.AsReal()) == cell.AsReal()) {
    value = static_cast<std::int64_t>(cell.AsReal());
  } else {
    set_outcome(code::kInconsistentTypes);
    return false;
  }
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    set_outcome(code::kIntegerOverflow);
    return false;
  }
  const std::int32_t narrow = static_cast<std::int32_t>(value);
  std::memcpy(variable.address, &narrow, sizeof(narrow));
  return true;
}

// Writes a fetched value into an output host variable. False, with the
// outcome set, when the value does not fit the variable.
bool write_value(const host_variable& variable, const sqldb::Cell& cell) {
  if (cell.IsNull()) {
    set_outcome(code::kFetchedNull);
    return false;
  }
  if (variable.type == host_type::kInt32) return write_number(variable, cell);
  std::string gbk;
  if (cell.IsInt()) {
    gbk = std::to_string(cell.AsInt());
  } else if (!cell.IsText()) {
    set_outcome(code::kInconsistentTypes);
    return false;
  } else if (!utf8_to_gbk(cell.AsText(), &gbk)) {
    set_outcome(code::kCharacterSetMismatch);
    return false;
  }
  if (gbk.size() + 1 > variable.length) {
    set_outcome(code::kFetchTruncated);
    return false;
  }
  char* buffer = static_cast<char*>(variable.address);
  std::memcpy(buffer, gbk.data(), gbk.size());
  std::memset(buffer + gbk.size(), ' ', variable.length - 1 - gbk.size());
  buffer[variable.length - 1] = '\0';
  wipe_string(gbk);
  return true;
}

// Binds the input host variables in order to the statement's parameters.
bool bind_inputs(sqldb::Statement& statement, std::span<const host_variable> variables) {
  int index = 0;
  for (const host_variable& variable : variables) {
    if (variable.direction != host_direction::kIn) continue;
    std::string utf8;
    if (!read_text(variable, &utf8)) return false;
    if (++index > statement.ParameterCount()) break;
    statement.Bind(index, sqldb::Cell::Text(utf8));
    wipe_string(utf8);
  }
  if (index != statement.ParameterCount()) {
    set_outcome(code::kNotAllBound);
    return false;
  }
  return true;
}

// Prepares `text` on `connection` and binds its inputs; null with the
// outcome set on failure.
std::unique_ptr<sqldb::Statement> prepare_bound(sqldb::Database& connection, const char* text,
                                                std::span<const host_variable> variables) {
  sqldb::Error error;
  std::unique_ptr<sqldb::Statement> statement = connection.Prepare(text, &error);
  if (statement == nullptr) {
    set_outcome(error);
    return nullptr;
  }
  if (!bind_inputs(*statement, variables)) return nullptr;
  return statement;
}

// Checks the account against the account table of `connection`.
void check_account(sqldb::Database& connection, const std::string& user,
                   const std::string& password) {
  sqldb::Error error;
  std::unique_ptr<sqldb::Statement> query = connection.Prepare(kAccountQuery, &error);
  if (query == nullptr) {
    set_outcome(error);
    return;
  }
  query->Bind(1, sqldb::Cell::Text(user));
  if (!query->Step(&error)) {
    if (error.ok()) {
      set_outcome(code::kLogonDenied);
    } else {
      set_outcome(error);
    }
    return;
  }
  const sqldb::Cell verifier = query->Column(0);
  if (!verifier.IsText() || !password_matches(password, verifier.AsText().c_str())) {
    set_outcome(code::kLogonDenied);
    return;
  }
  set_ok();
}

// Ends the connection after undoing what it has not committed.
void release(std::unique_ptr<sqldb::Database>& connection) {
  const sqldb::Error error = connection->Execute("ROLLBACK WORK");
  connection.reset();
  set_outcome(error);
}

// Logs on to the database at `location` as `user`: a server checks the
// log-on itself; a file's account is checked against its account table.
// The connection is kept only when the log-on succeeds.
void log_on(const std::string& location, const std::string& user, std::string& password,
            std::unique_ptr<sqldb::Database>& connection) {
  sqldb::Account account{user, password};
  sqldb::Error error;
  std::unique_ptr<sqldb::Database> opened = sqldb::Database::OpenExisting(location, account, &error);
  wipe_string(account.password);
  if (opened == nullptr) {
    // The runtime's own texts: the server's would name the account.
    set_outcome(error.code == sqldb::code::kLogonDenied ? code::kLogonDenied : code::kNotAvailable);
    return;
  }
  if (sqldb::IsServerLocation(location)) {
    set_ok();
  } else {
    check_account(*opened, user, password);
  }
  if (sqlca().sqlcode == code::kOk) connection = std::move(opened);
}

void run_connect(std::span<const host_variable> variables,
                 const std::map<std::string, std::string>& directory,
                 std::unique_ptr<sqldb::Database>& connection) {
  if (variables.size() != 3) {
    set_outcome(code::kNotAllBound);
    return;
  }
  std::string user, password, service;
  const bool read = read_text(variables[0], &user) && read_text(variables[1], &password) &&
                    read_text(variables[2], &service);
  if (read) {
    // A new CONNECT replaces the default connection.
    if (connection != nullptr) release(connection);
    const auto entry = directory.find(service);
    if (entry == directory.end()) {
      set_outcome(code::kUnknownService);
    } else {
      log_on(entry->second, user, password, connection);
    }
  }
  wipe_string(password);
}

void run_select(sqldb::Database& connection, const statement_descriptor& statement) {
  std::unique_ptr<sqldb::Statement> query = prepare_bound(connection, statement.text, statement.variables);
  if (query == nullptr) return;
  sqldb::Error error;
  if (!query->Step(&error)) {
    if (error.ok()) {
      set_outcome(code::kNoDataFound);
    } else {
      set_outcome(error);
    }
    return;
  }
  std::vector<sqldb::Cell> row;
  for (int i = 0; i < query->ColumnCount(); ++i) row.push_back(query->Column(i));
  if (query->Step(&error)) {
    set_outcome(code::kTooManyRows);
    return;
  }
  if (!error.ok()) {
    set_outcome(error);
    return;
  }
  std::size_t column = 0;
  for (const host_variable& variable : statement.variables) {
    if (variable.direction != host_direction::kOut) continue;
    if (column >= row.size()) {
      set_outcome(code::kNotAllBound);
      return;
    }
    if (!write_value(variable, row[column++])) return;
  }
  set_ok();
}

void run_execute(sqldb::Database& connection, const statement_descriptor& statement) {
  std::unique_ptr<sqldb::Statement> command = prepare_bound(connection, statement.text, statement.variables);
  if (command == nullptr) return;
  sqldb::Error error;
  while (command->Step(&error)) {
  }
  if (error.ok() && command->Changes() == 0) {
    set_outcome(code::kNoDataFound);
  } else {
    set_outcome(error);
  }
}

}  // namespace

communication_area& sqlca() {
  static communication_area area;
  return area;
}

runtime_context::runtime_context() = default;
runtime_context::~runtime_context() = default;

void runtime_context::use_service_directory(const std::map<std::string, std::string>& directory) {
  directory_ = directory;
}

runtime_context& default_context() {
  static runtime_context context;
  return context;
}

void sqlcxt(runtime_context& context, const statement_descriptor& statement) {
  if (statement.kind == statement_kind::kConnect) {
    run_connect(statement.variables, context.directory_, context.connection_);
    return;
  }
  if (context.connection_ == nullptr) {
    set_outcome(code::kNotLoggedOn);
    return;
  }
  switch (statement.kind) {
    case statement_kind::kCommitWork:
      set_outcome(context.connection_->Execute("COMMIT WORK"));
      break;
    case statement_kind::kRollbackWorkRelease:
      release(context.connection_);
      break;
    case statement_kind::kSelectInto:
      run_select(*context.connection_, statement);
      break;
    case statement_kind::kExecute:
      run_execute(*context.connection_, statement);
      break;
    case statement_kind::kConnect:
      break;
  }
}

}  // namespace logon::sql
