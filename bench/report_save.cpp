// links: kestrova kestrova_host kestrova_runtime kestrova_sqldb PkgConfig::SQLITE3
//
// The save of a defect report with all sixteen of its sub-record lists, ten
// rows each, through the main window's save road (wf_update: the record
// number from the sequence, the checks, the form's row, for each list a
// DELETE and its rows written by the datastore's update, one COMMIT), beside
// the same writes run straight on the database in one transaction with
// prepared statements: the form's INSERT, and per list the DELETE and ten
// INSERTs. On the file they are stepped through SQLite; on a server
// (KESTROVA_BENCH_SERVER) they are the texts the dialect sends, run through
// libpq between BEGIN and COMMIT.
//
// Only the save is timed; the form and the lists are filled, as the dialogs
// would fill them, with the timer paused. Every save adds a new record, on
// both sides alike.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/direct_server.h"
#include "bench/logged_on_host.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "sqldb/postgres/postgres_database.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"

namespace kestrova::bench {
namespace {

constexpr int kRowsPerList = 10;

// One list: the window's datastore, its DataWindow object, its table and
// the column a row carries besides jlxh and pxxh.
struct List {
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  const char* dataobject;
  const char* table;
  const char* column;
};

constexpr std::array<List, 16> kLists = {{
    {&w_vomrak::ids_hz, "D_VOMRAK_HZXX", "hl_vomrak_hz", "xm"},
    {&w_vomrak::ids_fsz, "D_VOMRAK_FSZ", "hl_vomrak_fsz", "id"},
    {&w_vomrak::ids_fsz_bwry, "D_VOMRAK_FSZ_BWRY", "hl_vomrak_fsz_bwry", "xm"},
    {&w_vomrak::ids_fxz, "D_VOMRAK_FXZ", "hl_vomrak_fxz", "id"},
    {&w_vomrak::ids_fxz_bwry, "D_VOMRAK_FXZ_BWRY", "hl_vomrak_fxz_bwry", "xm"},
    {&w_vomrak::ids_tsz, "D_VOMRAK_TSZ", "hl_vomrak_tsz", "xm"},
    {&w_vomrak::ids_yyfx, "D_VOMRAK_YYFX", "hl_vomrak_yyfx", "yysm"},
    {&w_vomrak::ids_zgcs, "D_VOMRAK_ZGCS", "hl_vomrak_zgcs", "zgcs"},
    {&w_vomrak::ids_dgxx, "D_VOMRAK_DGXX", "hl_vomrak_dg", "dgsm"},
    {&w_vomrak::ids_hzpg, "D_VOMRAK_HZPG", "hl_vomrak_hzpg", "pgz"},
    {&w_vomrak::ids_pjz, "D_VOMRAK_PJZ", "hl_vomrak_pjz", "id"},
    {&w_vomrak::ids_zbhs, "D_VOMRAK_ZBHS", "hl_vomrak_zbhs", "id"},
    {&w_vomrak::ids_ycpg, "D_VOMRAK_YCPG", "hl_vomrak_ycpg", "fsbw"},
    {&w_vomrak::ids_pjz_fp, "D_VOMRAK_PJZ_FP", "hl_vomrak_pjz_fp", "id"},
    {&w_vomrak::ids_zbhs_fp, "D_VOMRAK_ZBHS_FP", "hl_vomrak_zbhs_fp", "id"},
    {&w_vomrak::ids_kfly, "D_VOMRAK_KFLY", "hl_vomrak_kfly", "kfly"},
}};

// The value of row `i` (0-based) of a list: a staff number for the staff
// lists (the evaluators' key is the staff number with the record), a text
// otherwise.
std::string RowValue(const List& list, int i) {
  return std::string(list.column) == "id" ? "1" + std::to_string(10000 + i)
                                          : "第" + std::to_string(i + 1) + "行";
}

// The report as the form holds it before the save.
struct ReportValues {
  rt::DateTime fssj{*rt::Date::FromYmd(2026, 12, 30), *rt::Time::FromHms(8, 0, 0)};
  rt::DateTime fxsj{*rt::Date::FromYmd(2026, 12, 30), *rt::Time::FromHms(8, 30, 0)};
  std::string fsjg = "夜班护士为12床患者静脉输注药物时未核对腕带。";
  std::string qxfl = "给药缺陷";
  std::string ksdm = "0101";
};

// The main window of a running host, for its save road.
class MainWindow {
 public:
  explicit MainWindow(const std::string& path) : host_(person_, path) {
    window_ = rt::Open("w_vomrak").As<w_vomrak>();
    if (!window_.IsValid()) throw std::runtime_error("the main window did not open");
  }

  // A new report in the form and every list handed over.
  void Fill(const ReportValues& report) {
    host::u_vst_dw& dw = *window_->dw_1;
    dw.SetDataObject("d_hlqxsb");
    dw.of_settransobject(host_.app().sqlca());
    dw.InsertRow(0);
    dw.SetItem(1, "fssj", rt::Value(report.fssj));
    dw.SetItem(1, "fxsj", rt::Value(report.fxsj));
    dw.SetItem(1, "fsjg", rt::Value(report.fsjg));
    dw.SetItem(1, "qxfl", rt::Value(report.qxfl));
    dw.SetItem(1, "ksdm", rt::Value(report.ksdm));
    for (const List& list : kLists) {
      rt::DataStore& store = (window_.Get()->*list.datastore).Create(list.dataobject);
      for (int i = 0; i < kRowsPerList; ++i) {
        store.SetItem(store.InsertRow(0), list.column, rt::Value(RowValue(list, i)));
      }
    }
  }

  // The save road; false when it did not save.
  bool Save() { return window_->wf_update(rt::Value("d_hlqxsb")) == 0; }

  // The statements the host's sessions have sent to a server so far (0 on
  // the file).
  uint64_t StatementsSent() {
    uint64_t sent = 0;
    for (host::n_cst_tr* session : {&host_.app().sqlca(), &host_.app().sqlca2()}) {
      if (sqldb::Database* db = session->Session()) sent += sqldb::postgres::StatementsSentBy(*db);
    }
    return sent;
  }

  // What the person was told, for an error's text.
  std::string Told() const {
    std::string told;
    for (const auto& box : person_.message_boxes()) told += box.request.text + " ";
    for (const auto& error : person_.database_errors()) told += error.text + " ";
    return told;
  }

 private:
  rt::ScriptedFrontEnd person_;
  LoggedOnHost host_;
  rt::Ref<w_vomrak> window_;
};

void EngineSave(benchmark::State& state, MainWindow& window) {
  const ReportValues report;
  uint64_t statements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.Fill(report);
    const uint64_t sent_before = window.StatementsSent();
    state.ResumeTiming();
    if (!window.Save()) {
      state.SkipWithError(("the save failed: " + window.Told()).c_str());
      break;
    }
    state.PauseTiming();
    statements += window.StatementsSent() - sent_before;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLists.size() * kRowsPerList));
  // On a server: the statements one save sends, its savepoints among them.
  if (statements > 0) {
    state.counters["statements"] = benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kAvgIterations);
  }
}

// A prepared statement of the direct writes.
class Prepared {
 public:
  Prepared(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot prepare " + sql + ": " + sqlite3_errmsg(db));
    }
  }
  ~Prepared() { sqlite3_finalize(statement_); }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  Prepared& Text(int n, const std::string& text) {
    sqlite3_bind_text(statement_, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Prepared& Int(int n, int64_t value) {
    sqlite3_bind_int64(statement_, n, value);
    return *this;
  }
  Prepared& Real(int n, double value) {
    sqlite3_bind_double(statement_, n, value);
    return *this;
  }
  // Runs the statement; false when SQLite refused it.
  bool Run() {
    const int rc = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// The direct writes' statements: the form's row, and per list its DELETE
// and its INSERT.
constexpr const char* kFormInsert = "INSERT INTO hl_hlqxsb (fssj, fxsj, fsjg, qxfl, jlxh, ksdm) VALUES (?, ?, ?, ?, ?, ?)";
std::string DeleteText(const List& list) { return "DELETE FROM " + std::string(list.table) + " WHERE jlxh = ?"; }
std::string InsertText(const List& list) {
  return "INSERT INTO " + std::string(list.table) + " (" + list.column + ", jlxh, pxxh) VALUES (?, ?, ?)";
}

// `jlxh`: the last record number used; the benchmark is run several times
// and every save takes a new number.
void DirectSave(benchmark::State& state, sqlite3* db, int64_t& jlxh) {
  const ReportValues report;
  Prepared form(db, kFormInsert);
  std::vector<std::unique_ptr<Prepared>> deletes;
  std::vector<std::unique_ptr<Prepared>> inserts;
  for (const List& list : kLists) {
    deletes.push_back(std::make_unique<Prepared>(db, DeleteText(list)));
    inserts.push_back(std::make_unique<Prepared>(db, InsertText(list)));
  }
  for (auto _ : state) {
    ++jlxh;
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && form.Real(1, report.fssj.ToJulian())
                   .Real(2, report.fxsj.ToJulian())
                   .Text(3, report.fsjg)
                   .Text(4, report.qxfl)
                   .Int(5, jlxh)
                   .Text(6, report.ksdm)
                   .Run();
    for (size_t k = 0; ok && k < kLists.size(); ++k) {
      ok = deletes[k]->Int(1, jlxh).Run();
      for (int i = 0; ok && i < kRowsPerList; ++i) {
        ok = inserts[k]->Text(1, RowValue(kLists[k], i)).Int(2, jlxh).Int(3, i + 1).Run();
      }
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
      state.SkipWithError((std::string("the direct save failed: ") + sqlite3_errmsg(db)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLists.size() * kRowsPerList));
}

// The direct writes on a server: the same statements as on the file, in
// the server's text, each prepared once and run through libpq.
class DirectServerWrites {
 public:
  DirectServerWrites(ScratchDatabase& database) : conn_(database.server_handle()) {
    form_ = Prepare(database, "bench_form", kFormInsert);
    for (const List& list : kLists) {
      deletes_.push_back(Prepare(database, "bench_delete_" + std::string(list.table), DeleteText(list)));
      inserts_.push_back(Prepare(database, "bench_insert_" + std::string(list.table), InsertText(list)));
    }
  }

  // Saves report number `jlxh` in one transaction; throws when the server
  // refuses a statement.
  void Save(const ReportValues& report, int64_t jlxh) {
    const std::string number = std::to_string(jlxh);
    Command("BEGIN");
    form_->Run({ServerText(sqldb::Cell::Date(report.fssj.ToJulian())),
                ServerText(sqldb::Cell::Date(report.fxsj.ToJulian())), report.fsjg, report.qxfl, number,
                report.ksdm});
    for (size_t k = 0; k < kLists.size(); ++k) {
      deletes_[k]->Run({number});
      for (int i = 0; i < kRowsPerList; ++i) {
        inserts_[k]->Run({RowValue(kLists[k], i), number, std::to_string(i + 1)});
      }
    }
    Command("COMMIT");
  }

 private:
  static std::unique_ptr<DirectServerStatement> Prepare(ScratchDatabase& database, const std::string& name,
                                                        const std::string& oracle_sql) {
    ServerForm form = ServerFormOf(database.session(), oracle_sql);
    return std::make_unique<DirectServerStatement>(database.server_handle(), name, form.text,
                                                   form.statement->ParameterCount());
  }

  void Command(const char* sql) {
    DirectServerStatement::Result result(PQexec(conn_, sql), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
      throw std::runtime_error(std::string(sql) + " failed: " + PQerrorMessage(conn_));
    }
  }

  PGconn* conn_;
  std::unique_ptr<DirectServerStatement> form_;
  std::vector<std::unique_ptr<DirectServerStatement>> deletes_;
  std::vector<std::unique_ptr<DirectServerStatement>> inserts_;
};

void DirectServerSave(benchmark::State& state, DirectServerWrites& writes, int64_t& jlxh) {
  const ReportValues report;
  for (auto _ : state) {
    try {
      writes.Save(report, ++jlxh);
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLists.size() * kRowsPerList));
  // BEGIN, the form's INSERT, per list its DELETE and its INSERTs, COMMIT.
  state.counters["statements"] = static_cast<double>(3 + kLists.size() * (1 + kRowsPerList));
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ScratchDatabase database;
  Check(database.session().ExecuteScript(ReadFile(SourceDir() / "db" / "demo.sql")), "db/demo.sql");
  LoadDataWindowLibrary();
  MainWindow window(database.path());
  int64_t direct_number = 900000;
  benchmark::AddCustomContext("database", database.on_server() ? "server" : "file");

  benchmark::RegisterBenchmark("engine_save", EngineSave, std::ref(window))->Unit(benchmark::kMillisecond);
  std::unique_ptr<DirectServerWrites> server_writes;
  if (database.on_server()) {
    server_writes = std::make_unique<DirectServerWrites>(database);
    benchmark::RegisterBenchmark("direct_save", DirectServerSave, std::ref(*server_writes),
                                 std::ref(direct_number))
        ->Unit(benchmark::kMillisecond);
  } else {
    benchmark::RegisterBenchmark("direct_save", DirectSave, database.handle(), std::ref(direct_number))
        ->Unit(benchmark::kMillisecond);
  }

  return RunJudged({{"engine_save", "direct_save", database.on_server() ? 2.0 : 3.0}});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  // As the program does at start-up (app/main.cpp), so that the engine is
  // measured with the heap the program gives it.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  return kestrova::bench::RunProgram("report_save", [&] { return kestrova::bench::Run(argc, argv); });
}
