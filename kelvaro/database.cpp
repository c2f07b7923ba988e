#include "kelvaro/database.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kelvaro/messages.h"
#include "kelvaro/settings.h"
#include "kelvaro/sql_runtime.h"
#include "kelvaro/wipe.h"

namespace logon {
namespace {

using sql::host_direction;
using sql::host_type;
using sql::host_variable;
using sql::statement_descriptor;
using sql::statement_kind;

constexpr char kCheckStaffLogin[] =
    "select NVL(count(*) ,0) into :b0  from gyzd_rsgl_zgda_dlkl where (zggh=trim(:b1) and "
    "dlkl=trim(:b2))";
constexpr char kDeletePassword[] =
    "delete  from security020223  where (a001=trim(:b0) and a002=trim(:b1))";
constexpr char kInsertPassword[] =
    "insert into security020223 (a001,a002,a003,a004) values "
    "(trim(:b0),trim(:b1),trim(:b2),sysdate)";
constexpr char kFetchPassword[] =
    "select trim(a003) into :b0  from security020223 where (a001=trim(:b1) and a002=trim(:b2))";

// The statements' host variables, static as the precompiler makes them.
char host_text[3][kHostTextSize];
std::int32_t host_count;

// Clears every host variable: before an operation fills them, and after it,
// since they may have carried a password.
void clear_host_variables() {
  wipe(host_text, sizeof(host_text));
  wipe(&host_count, sizeof(host_count));
}

// Copies a text into a host variable with its zero byte. A text of 500
// bytes or more has no room for that byte; the runtime refuses the
// statement then rather than reading a cut text.
void fill_host_text(int index, const char* text) {
  const std::size_t length = strnlen(text, kHostTextSize);
  std::memcpy(host_text[index], text, length);
}

host_variable text_in(int index) {
  return {host_direction::kIn, host_type::kFixedChar, host_text[index], kHostTextSize};
}

host_variable text_out(int index) {
  return {host_direction::kOut, host_type::kFixedChar, host_text[index], kHostTextSize};
}

// Runs one statement on the default connection.
void run(statement_kind kind, const char* text, std::span<const host_variable> variables) {
  statement_descriptor statement;
  statement.kind = kind;
  statement.text = text;
  statement.variables = variables;
  sql::sqlcxt(sql::default_context(), statement);
}

// Writes a failure format with the last statement's code and message.
void write_failure(const char* format, char* message_buffer) {
  const sql::communication_area& area = sql::sqlca();
  char text[sizeof(area.sqlerrmc) + 1];
  std::memcpy(text, area.sqlerrmc, area.sqlerrml);
  text[area.sqlerrml] = '\0';
  std::snprintf(message_buffer, kHostTextSize, format, static_cast<int>(area.sqlcode), text);
}

void write_text(const char* text, char* message_buffer) {
  std::snprintf(message_buffer, kHostTextSize, "%s", text);
}

}  // namespace

int db_connect(const settings& account) {
  clear_host_variables();
  fill_host_text(0, account.user().c_str());
  fill_host_text(1, account.password().c_str());
  fill_host_text(2, account.service().c_str());
  sql::default_context().use_service_directory(account.directory());
  const host_variable variables[] = {text_in(0), text_in(1), text_in(2)};
  run(statement_kind::kConnect, nullptr, variables);
  clear_host_variables();
  return sql::sqlca().sqlcode == sql::code::kOk ? 0 : -1;
}

int db_release() {
  run(statement_kind::kRollbackWorkRelease, nullptr, {});
  return 0;
}

bool db_commit(char* message_buffer) {
  run(statement_kind::kCommitWork, nullptr, {});
  if (sql::sqlca().sqlcode != sql::code::kOk) {
    write_failure(messages::kUpdateFailedFormat, message_buffer);
    return false;
  }
  return true;
}

bool check_staff_login(const char* staff_number, const char* digest, char* message_buffer) {
  clear_host_variables();
  fill_host_text(0, staff_number);
  fill_host_text(1, digest);
  const host_variable variables[] = {
      {host_direction::kOut, host_type::kInt32, &host_count, sizeof(host_count)},
      text_in(0),
      text_in(1)};
  run(statement_kind::kSelectInto, kCheckStaffLogin, variables);
  bool found = false;
  if (sql::sqlca().sqlcode != sql::code::kOk) {
    write_failure(messages::kQueryFailedFormat, message_buffer);
  } else if (host_count == 0) {
    std::snprintf(message_buffer, kHostTextSize, messages::kNotFoundFormat, 0);
  } else {
    write_text(messages::kFound, message_buffer);
    found = true;
  }
  clear_host_variables();
  return found;
}

bool store_password(const char* key1, const char* key2, const char* password_text,
                    char* message_buffer) {
  clear_host_variables();
  fill_host_text(0, key1);
  fill_host_text(1, key2);
  fill_host_text(2, password_text);
  const host_variable variables[] = {text_in(0), text_in(1), text_in(2)};
  // A DELETE that finds no row answers 1403; only an error stops the store.
  run(statement_kind::kExecute, kDeletePassword, std::span(variables, 2));
  bool stored = sql::sqlca().sqlcode >= 0;
  if (stored) {
    run(statement_kind::kExecute, kInsertPassword, variables);
    stored = sql::sqlca().sqlcode == sql::code::kOk;
  }
  clear_host_variables();
  if (!stored) {
    // The text first: the rollback overwrites the communication area.
    write_failure(messages::kUpdateFailedFormat, message_buffer);
    run(statement_kind::kRollbackWorkRelease, nullptr, {});
    return false;
  }
  write_text(messages::kUpdated, message_buffer);
  return true;
}

bool fetch_password(const char* key1, const char* key2, char* result_buffer) {
  clear_host_variables();
  fill_host_text(0, key1);
  fill_host_text(1, key2);
  const host_variable variables[] = {text_out(2), text_in(0), text_in(1)};
  run(statement_kind::kSelectInto, kFetchPassword, variables);
  const bool fetched = sql::sqlca().sqlcode == sql::code::kOk;
  if (fetched) {
    std::memcpy(result_buffer, host_text[2], kHostTextSize);
  } else {
    write_failure(messages::kQueryFailedFormat, result_buffer);
  }
  clear_host_variables();
  return fetched;
}

}  // namespace logon
