// A hospital database for one benchmark run.
//
// The benchmark programs measure the engine on a database like the one the
// module runs on: made from db/schema.sql, filled with generated rows, and
// removed when the program ends. It is a file in a fresh temporary folder,
// or, when the environment variable KESTROVA_BENCH_SERVER holds the
// connection URI of a database on a PostgreSQL server, a fresh database
// created on that server for the run (its user may create databases) and
// dropped after it. The DataWindow objects come from module/datawindows, as
// the host loads them.
//
// Everything here fails loudly: a benchmark that measures a failed set-up
// would report figures of nothing, so every error throws.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/library.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"
#include "sqldb/postgres/postgres_database.h"
#include "sqldb/sqlite/sqlite_database.h"

namespace kestrova::bench {

// Throws when `error` is a failure; `what` says which step failed.
inline void Check(const sqldb::Error& error, std::string_view what) {
  if (!error.ok()) throw std::runtime_error(std::string(what) + ": " + error.text);
}

// The source tree the program was built from.
inline std::filesystem::path SourceDir() { return std::filesystem::path(KESTROVA_SOURCE_DIR); }

// The whole text of a file; throws when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes module/datawindows the process's DataWindow library.
inline void LoadDataWindowLibrary() {
  std::string error;
  std::shared_ptr<rt::dw::Library> library =
      rt::dw::Library::Load((SourceDir() / "module" / "datawindows").string(), &error);
  if (!library) throw std::runtime_error("cannot load the DataWindow objects: " + error);
  rt::dw::SetDataWindowLibrary(std::move(library));
}

// The server URI the benchmarks run on, "" for the embedded file.
inline std::string BenchServer() {
  const char* uri = std::getenv("KESTROVA_BENCH_SERVER");
  return uri ? uri : "";
}

// Runs one command on the database `uri` names, straight through libpq;
// throws when the server refuses it.
inline void RunOnServer(const std::string& uri, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(uri.c_str()), &PQfinish);
  if (PQstatus(conn.get()) != CONNECTION_OK) {
    throw std::runtime_error("cannot connect to the server: " + std::string(PQerrorMessage(conn.get())));
  }
  PQsetNoticeProcessor(conn.get(), [](void*, const char*) {}, nullptr);  // "does not exist, skipping"
  std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), &PQclear);
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw std::runtime_error(sql + ": " + PQerrorMessage(conn.get()));
  }
}

// A fresh database of the hospital's schema for one run, removed with the
// object: a file in a temporary folder of its own, or a database on the
// server that BenchServer names. It keeps one session open: the one that
// fills the tables, which the direct statements of the benchmarks also use
// (on the file it has the dialect's functions, which a bare connection
// lacks; on the server they are the database's own).
class ScratchDatabase {
 public:
  // `with_schema` false: the database is left for the program to make (a
  // file not there yet, an empty server database) and no session is open.
  explicit ScratchDatabase(bool with_schema = true) : server_(BenchServer()) {
    std::random_device random;
    const std::string unique = std::to_string(getpid()) + "_" + std::to_string(random() % 1000000);
    directory_ = std::filesystem::temp_directory_path() / ("kestrova-bench-" + unique);
    std::filesystem::create_directories(directory_);
    if (server_.empty()) {
      path_ = (directory_ / "hospital.db").string();
    } else {
      database_name_ = "kestrova_bench_" + unique;
      RunOnServer(server_, "CREATE DATABASE " + database_name_ +
                               " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
      // A dbname among the URI's parameters wins over the one in its path.
      path_ = server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "dbname=" + database_name_;
    }
    if (!with_schema) return;
    try {
      MakeSchema();
    } catch (...) {
      Remove();  // the destructor of an object not made does not run
      throw;
    }
  }

  ~ScratchDatabase() { Remove(); }

  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  // The database file or the server database's URI, for a transaction
  // object's SetDatabase.
  const std::string& path() const { return path_; }
  // Whether the database is on a server.
  bool on_server() const { return !server_.empty(); }
  // The run's temporary folder (the database file's, on the file), for the
  // files that go with the run.
  const std::filesystem::path& folder() const { return directory_; }

  // The filling session.
  sqldb::Database& session() { return *session_; }

  // The filling session's SQLite connection, for the yardsticks that step
  // SQLite directly.
  sqlite3* handle() {
    sqlite3* db = sqldb::sqlite::HandleOf(*session_);
    if (!db) throw std::runtime_error(path_ + " is no SQLite database");
    return db;
  }

  // The filling session's server connection, for the yardsticks that run
  // statements straight through libpq.
  PGconn* server_handle() {
    PGconn* conn = sqldb::postgres::HandleOf(*session_);
    if (!conn) throw std::runtime_error(path_ + " is no server database");
    return conn;
  }

  // Runs the INSERT `sql` (positional parameters) `count` times, binding
  // the cells `make_row(i)` for i = 0 .. count-1, and commits once.
  void Fill(std::string_view sql, long count,
            const std::function<std::vector<sqldb::Cell>(long)>& make_row) {
    sqldb::Error error;
    std::unique_ptr<sqldb::Statement> insert = session_->Prepare(sql, &error);
    if (!insert) throw std::runtime_error("cannot prepare " + std::string(sql) + ": " + error.text);
    for (long i = 0; i < count; ++i) {
      std::vector<sqldb::Cell> cells = make_row(i);
      insert->Reset();
      for (size_t c = 0; c < cells.size(); ++c) {
        if (!insert->Bind(static_cast<int>(c) + 1, cells[c])) {
          throw std::runtime_error("no parameter " + std::to_string(c + 1) + " in " +
                                   std::string(sql));
        }
      }
      if (insert->Step(&error)) {
        throw std::runtime_error("an INSERT gave rows: " + std::string(sql));
      }
      Check(error, sql);
    }
    Check(session_->Commit(), "commit of the generated rows");
  }

 private:
  // Opens the filling session and gives the database the schema.
  void MakeSchema() {
    sqldb::Error error;
    session_ = sqldb::Database::Open(path_, true, &error);
    if (!session_) throw std::runtime_error("cannot create " + path_ + ": " + error.text);
    Check(session_->ExecuteScript(ReadFile(SourceDir() / "db" / "schema.sql")), "db/schema.sql");
    Check(session_->Commit(), "commit of the schema");
  }

  // Closes the session and removes the database.
  void Remove() {
    session_.reset();
    if (!database_name_.empty()) {
      try {
        RunOnServer(server_, "DROP DATABASE IF EXISTS " + database_name_ + " WITH (FORCE)");
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "the database %s stays on the server: %s\n", database_name_.c_str(), failure.what());
      }
    }
    std::error_code ignored;  // a folder left behind in the temporary folder harms nothing
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string server_;         // the server's URI, "" for a file
  std::string database_name_;  // the server database made for the run
  std::filesystem::path directory_;
  std::string path_;
  std::unique_ptr<sqldb::Database> session_;
};

// Connects `transaction` to the database file at `path`; throws when the
// connection fails.
inline void Connect(rt::Transaction& transaction, const std::string& path) {
  transaction.SetDatabase(path);
  if (transaction.Connect() != 0) {
    throw std::runtime_error("cannot connect to " + path + ": " + transaction.sqlerrtext());
  }
}

}  // namespace kestrova::bench
