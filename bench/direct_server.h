// Statements run straight through libpq: the yardstick on a server.
//
// On the server the engine's statements arrive rewritten by the dialect
// (Statement::BackendText). The yardstick runs those same texts with the
// least work the client library allows: each prepared once on the server
// (PQprepare, the parameter types left for the server to infer), run with
// PQexecPrepared and the arguments in their text form, the rows fetched as
// text and every value read.
#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/direct_select.h"
#include "sqldb/database.h"
#include "sqldb/postgres/server_values.h"

namespace kestrova::bench {

// The values of a statement's parameters in text form; nullopt is NULL.
using ServerArguments = std::vector<std::optional<std::string>>;

// `cell` in the text form the server reads for a parameter: a date as its
// timestamp, a number in full precision.
inline std::optional<std::string> ServerText(const sqldb::Cell& cell) {
  if (cell.IsNull()) return std::nullopt;
  if (cell.IsInt()) return std::to_string(cell.AsInt());
  if (cell.IsText()) return cell.AsText();
  if (cell.IsDate()) return sqldb::postgres::TimestampText(cell.AsDate());
  if (cell.IsReal()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", cell.AsReal());
    return text;
  }
  throw std::runtime_error("a blob has no text form");
}

// The server's text of `oracle_sql` and its parameters as `session` (a
// server session) prepares it.
struct ServerForm {
  std::string text;
  std::unique_ptr<sqldb::Statement> statement;  // for ParameterIndex
};

inline ServerForm ServerFormOf(sqldb::Database& session, const std::string& oracle_sql) {
  sqldb::Error error;
  std::unique_ptr<sqldb::Statement> statement = session.Prepare(oracle_sql, &error);
  if (!statement) throw std::runtime_error("cannot prepare " + oracle_sql + ": " + error.text);
  ServerForm form{statement->BackendText(), std::move(statement)};
  return form;
}

// One statement prepared on the server under a name of its own.
class DirectServerStatement {
 public:
  DirectServerStatement(PGconn* conn, std::string name, const std::string& sql, int parameters)
      : conn_(conn), name_(std::move(name)), parameters_(parameters) {
    Result prepared(PQprepare(conn_, name_.c_str(), sql.c_str(), 0, nullptr), &PQclear);
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
      throw std::runtime_error("the server cannot prepare " + sql + ": " + PQerrorMessage(conn_));
    }
  }
  ~DirectServerStatement() {
    Result ignored(PQexec(conn_, ("DEALLOCATE " + name_).c_str()), &PQclear);  // the session ends with the run
  }
  DirectServerStatement(const DirectServerStatement&) = delete;
  DirectServerStatement& operator=(const DirectServerStatement&) = delete;

  using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

  // Runs the statement with `arguments` (one per parameter); the result,
  // throwing when the server refused it.
  Result Run(const ServerArguments& arguments) {
    if (static_cast<int>(arguments.size()) != parameters_) {
      throw std::runtime_error(name_ + " takes " + std::to_string(parameters_) + " arguments");
    }
    values_.clear();
    for (const std::optional<std::string>& argument : arguments) values_.push_back(argument ? argument->c_str() : nullptr);
    Result result(PQexecPrepared(conn_, name_.c_str(), parameters_, values_.empty() ? nullptr : values_.data(),
                                 nullptr, nullptr, 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      throw std::runtime_error(name_ + " failed: " + PQerrorMessage(conn_));
    }
    return result;
  }

  // Runs the query and reads every value of every row.
  DirectResult Select(const ServerArguments& arguments) {
    Result rows = Run(arguments);
    DirectResult result;
    const int columns = PQnfields(rows.get());
    result.rows = PQntuples(rows.get());
    for (int r = 0; r < result.rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(rows.get(), r, c)) continue;
        const int bytes = PQgetlength(rows.get(), r, c);
        result.checksum += static_cast<uint64_t>(bytes) +
                           (bytes > 0 ? static_cast<unsigned char>(PQgetvalue(rows.get(), r, c)[0]) : 0);
      }
    }
    return result;
  }

 private:
  PGconn* conn_;
  std::string name_;
  int parameters_;
  std::vector<const char*> values_;
};

// The arguments of the server form's parameters from named cells.
inline ServerArguments ServerArgumentsOf(const ServerForm& form, const std::vector<DirectArgument>& named) {
  ServerArguments arguments(static_cast<size_t>(form.statement->ParameterCount()));
  for (const DirectArgument& argument : named) {
    const int index = form.statement->ParameterIndex(argument.first);
    if (index == 0) throw std::runtime_error("no parameter :" + argument.first + " in " + form.text);
    arguments[static_cast<size_t>(index) - 1] = ServerText(argument.second);
  }
  return arguments;
}

}  // namespace kestrova::bench
