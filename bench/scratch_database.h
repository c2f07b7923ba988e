// A hospital database for one benchmark run.
//
// The benchmark programs measure the engine on a database file like the one
// the module runs on: made from db/schema.sql in a fresh temporary folder,
// filled with generated rows, and removed when the program ends. The
// DataWindow objects come from module/datawindows, as the host loads them.
//
// Everything here fails loudly: a benchmark that measures a failed set-up
// would report figures of nothing, so every error throws.
#pragma once

#include <filesystem>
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

// A database file with the hospital's schema in a temporary folder of its
// own, removed with the object. It keeps one session open: the one that
// fills the tables, which the direct SELECTs of the benchmarks also use (it
// has the dialect's functions, which a bare connection lacks).
class ScratchDatabase {
 public:
  ScratchDatabase() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("kestrova-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    path_ = (directory_ / "hospital.db").string();
    sqldb::Error error;
    session_ = sqldb::Database::Open(path_, true, &error);
    if (!session_) throw std::runtime_error("cannot create " + path_ + ": " + error.text);
    Check(session_->ExecuteScript(ReadFile(SourceDir() / "db" / "schema.sql")), "db/schema.sql");
    Check(session_->Commit(), "commit of the schema");
  }

  ~ScratchDatabase() {
    session_.reset();
    std::error_code ignored;  // a folder left behind in the temporary folder harms nothing
    std::filesystem::remove_all(directory_, ignored);
  }

  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  // The database file, for a transaction object's SetDatabase.
  const std::string& path() const { return path_; }

  // The filling session.
  sqldb::Database& session() { return *session_; }

  // The filling session's SQLite connection, for the yardsticks that step
  // SQLite directly.
  sqlite3* handle() {
    sqlite3* db = sqldb::sqlite::HandleOf(*session_);
    if (!db) throw std::runtime_error(path_ + " is no SQLite database");
    return db;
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
