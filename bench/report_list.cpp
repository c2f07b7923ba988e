// links: kestrova_runtime kestrova_sqldb PkgConfig::SQLITE3
//
// The defect-report list d_hlqxsbcx over a large table: 100,000 defect
// reports of twelve departments over two years, with their print log,
// listed for one month and for one year for a user of level 2 whose
// department others share, so that the list keeps the user's department and
// the departments that name it in their shared list, and counts the user's
// prints of each row. Beside it, the list's SELECT with the same arguments:
// on the file as its definition has it, run straight on SQLite (the engine
// is meant to stay within three times the direct time); on a server
// (KESTROVA_BENCH_SERVER) as the dialect sends it, run straight through
// libpq (within one and a half times).
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/direct_select.h"
#include "bench/direct_server.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "runtime/cell_conversion.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/transaction.h"
#include "sqldb/julian.h"

namespace kestrova::bench {
namespace {

constexpr long kReports = 100000;
constexpr int kDepartments = 12;
constexpr const char* kList = "d_hlqxsbcx";
// The user: level 2, of department 0105, which departments 0106 to 0108
// share; printing as staff member 0001, one of five who print.
constexpr const char* kUserDepartment = "0105";
constexpr const char* kUserId = "0001";
constexpr int kPrinters = 5;

// Twelve departments 0101 .. 0112; 0106, 0107 and 0108 let the users of
// 0105 see their records, 0110 those of 0101 and 0109.
void FillDepartments(ScratchDatabase& database) {
  database.Fill(
      "INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) "
      "VALUES (?, ?, ?, ?, 0, 1, 0, ?)",
      kDepartments, [](long i) {
        const std::string ksdm = "01" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        std::string shared;
        if (ksdm >= "0106" && ksdm <= "0108") shared = "|0105|";
        if (ksdm == "0110") shared = "|0101|0109|";
        return std::vector<sqldb::Cell>{sqldb::Cell::Text(ksdm),
                                        sqldb::Cell::Text("病区" + std::to_string(i + 1)),
                                        sqldb::Cell::Text("BQ" + std::to_string(i + 1)),
                                        sqldb::Cell::Int(i + 1), sqldb::Cell::Text(shared)};
      });
}

// The Julian day of a moment `minutes` after 2023-01-01 00:00.
double MinutesIntoPeriod(long minutes) {
  return sqldb::ToJulian(sqldb::CivilTime{2023, 1, 1}) + static_cast<double>(minutes) / 1440.0;
}

// 100,000 defect reports, record numbers 1001 on, their occurrence times
// spread over 2023 and 2024. Record numbers are drawn when a report is
// entered, a little after the occurrence, so the numbers follow the
// occurrence times loosely. Most reports are signed by the head nurse, some
// handled by the nursing department.
void FillReports(ScratchDatabase& database) {
  static constexpr std::array<const char*, 5> kCategories = {"给药错误", "跌倒", "压疮", "管路滑脱",
                                                             "标本错误"};
  static constexpr std::array<const char*, 3> kCauses = {"未严格执行查对制度", "沟通不到位",
                                                         "业务不熟练"};
  static constexpr std::array<const char*, 3> kDeterminations = {"一般缺陷", "严重缺陷", "无"};
  std::mt19937 random(20240301);
  constexpr long kMinutesInTwoYears = 731L * 1440;
  constexpr long kMinutesInThreeDays = 3L * 1440;
  database.Fill(
      "INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj, fxsj, fsjg, qxfl, syyyfl, ksdx, cldx, "
      "hszqm, hszqmrq, clbm, clrq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      kReports, [&](long i) {
        const int department = 1 + static_cast<int>(random() % kDepartments);
        const long entered = i * kMinutesInTwoYears / kReports;
        const long delay = static_cast<long>(random() % kMinutesInThreeDays);
        const double fssj = MinutesIntoPeriod(entered > delay ? entered - delay : entered);
        const bool signed_off = random() % 10 < 7;
        const bool handled = random() % 10 < 4;
        return std::vector<sqldb::Cell>{
            sqldb::Cell::Int(1001 + i),
            sqldb::Cell::Text("01" + std::string(department < 10 ? "0" : "") +
                              std::to_string(department)),
            sqldb::Cell::Date(fssj),
            sqldb::Cell::Date(fssj + static_cast<double>(random() % 48) / 24.0),
            sqldb::Cell::Text(
                "患者夜间如厕时未呼叫护士，自行下床后跌倒，当班护士发现后立即报告医生并处理。"),
            sqldb::Cell::Text(kCategories[random() % kCategories.size()]),
            sqldb::Cell::Text(kCauses[random() % kCauses.size()]),
            sqldb::Cell::Text(kDeterminations[random() % kDeterminations.size()]),
            sqldb::Cell::Text(kDeterminations[random() % kDeterminations.size()]),
            signed_off ? sqldb::Cell::Text("0002") : sqldb::Cell::Null(),
            signed_off ? sqldb::Cell::Date(fssj + 1) : sqldb::Cell::Null(),
            handled ? sqldb::Cell::Text("护理部") : sqldb::Cell::Null(),
            handled ? sqldb::Cell::Date(fssj + 3) : sqldb::Cell::Null()};
      });
}

// The print log: each report printed up to three times, each time by one
// of five staff members.
void FillPrintLog(ScratchDatabase& database) {
  std::mt19937 random(7);
  std::vector<std::vector<sqldb::Cell>> prints;
  for (long i = 0; i < kReports; ++i) {
    const long times = random() % 4;
    for (long t = 0; t < times; ++t) {
      const int printer = 1 + static_cast<int>(random() % kPrinters);
      prints.push_back({sqldb::Cell::Int(1001 + i),
                        sqldb::Cell::Text("000" + std::to_string(printer)),
                        sqldb::Cell::Date(MinutesIntoPeriod(i * 10 + t))});
    }
  }
  database.Fill("INSERT INTO hl_vomrak_dyjl VALUES (?, ?, ?)", static_cast<long>(prints.size()),
                [&](long i) { return prints[static_cast<size_t>(i)]; });
}

// A period listed: its first day and its last, to the last second.
struct Period {
  int year;
  int first_month, first_day;
  int last_month, last_day;
};
constexpr Period kMonth{2024, 3, 1, 3, 31};
constexpr Period kYear{2024, 1, 1, 12, 31};

// The list's six retrieval arguments: no record number, level 2, the
// user's department, the period, the user.
std::vector<rt::Value> ListArguments(const Period& period) {
  const rt::DateTime from{*rt::Date::FromYmd(period.year, period.first_month, period.first_day),
                          *rt::Time::FromHms(0, 0, 0)};
  const rt::DateTime to{*rt::Date::FromYmd(period.year, period.last_month, period.last_day),
                        *rt::Time::FromHms(23, 59, 59)};
  return {rt::Value::Null(rt::Type::Decimal),
          rt::Value(rt::Decimal(2)),
          rt::Value(kUserDepartment),
          rt::Value(from),
          rt::Value(to),
          rt::Value(kUserId)};
}

// The same arguments as the direct SELECT binds them, by name.
std::vector<DirectArgument> DirectArguments(const Period& period) {
  const std::vector<rt::Value> values = ListArguments(period);
  return {{"ai_yhzdj", rt::ToCell(values[1])},
          {"as_ksdm", rt::ToCell(values[2])},
          {"adt_rq1", rt::ToCell(values[3])},
          {"adt_rq2", rt::ToCell(values[4])},
          {"as_id", rt::ToCell(values[5])}};
}

// The list as the main window loads it: a fresh datastore given the list
// and the transaction, then Retrieve with the six arguments.
void EngineList(benchmark::State& state, rt::Transaction& sqlca, const Period& period, long expected) {
  const std::vector<rt::Value> arguments = ListArguments(period);
  for (auto _ : state) {
    rt::DataStore ids_list;
    ids_list.SetDataObject(kList);
    ids_list.SetTransObject(sqlca);
    const long rows = ids_list.Retrieve(arguments);
    if (rows != expected) {
      state.SkipWithError(("Retrieve answered " + std::to_string(rows)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * expected);
}

// The list's SELECT run straight on the database: `run` lists the rows.
void DirectList(benchmark::State& state, const std::function<DirectResult()>& run, long expected) {
  for (auto _ : state) {
    DirectResult result = run();
    benchmark::DoNotOptimize(result.checksum);
    if (result.rows != expected) {
      state.SkipWithError(("the SELECT gave " + std::to_string(result.rows) + " rows").c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * expected);
}

// The direct SELECT of the list for `period`: on the file the definition's
// text stepped through SQLite (prepared at each run, as the engine does);
// on the server the text the dialect sends, prepared once and run through
// libpq (the engine's session prepares it once too).
class DirectLists {
 public:
  DirectLists(ScratchDatabase& database, const std::string& select) : database_(database), select_(select) {
    if (database.on_server()) {
      server_form_ = std::make_unique<ServerForm>(ServerFormOf(database.session(), select));
      statement_ = std::make_unique<DirectServerStatement>(database.server_handle(), "bench_list",
                                                           server_form_->text,
                                                           server_form_->statement->ParameterCount());
    }
  }

  // A run of the list for `period`, its arguments made beforehand.
  std::function<DirectResult()> For(const Period& period) {
    if (!statement_) {
      return [db = database_.handle(), select = select_, arguments = DirectArguments(period)] {
        return RunDirect(db, select, arguments);
      };
    }
    return [statement = statement_.get(), arguments = ServerArgumentsOf(*server_form_, DirectArguments(period))] {
      return statement->Select(arguments);
    };
  }

 private:
  ScratchDatabase& database_;
  std::string select_;
  std::unique_ptr<ServerForm> server_form_;
  std::unique_ptr<DirectServerStatement> statement_;
};

// The rows both roads list for `period`; throws when they differ.
long CheckedRows(rt::Transaction& sqlca, const std::function<DirectResult()>& direct, const Period& period) {
  const long expected = direct().rows;
  rt::DataStore check(kList);
  check.SetTransObject(sqlca);
  const long retrieved = check.Retrieve(ListArguments(period));
  if (expected == 0 || retrieved != expected) {
    throw std::runtime_error("the list gives " + std::to_string(retrieved) + " rows and its SELECT " +
                             std::to_string(expected));
  }
  return expected;
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ScratchDatabase database;
  FillDepartments(database);
  FillReports(database);
  FillPrintLog(database);
  LoadDataWindowLibrary();
  rt::Transaction sqlca;
  Connect(sqlca, database.path());
  const std::string select = rt::dw::DataWindowLibrary()->Find(kList)->select.value();
  DirectLists direct(database, select);
  const double target = database.on_server() ? 1.5 : 3;
  benchmark::AddCustomContext("database", database.on_server() ? "server" : "file");

  // Both roads must list the same rows before their times mean anything.
  const std::function<DirectResult()> direct_month = direct.For(kMonth);
  const std::function<DirectResult()> direct_year = direct.For(kYear);
  const long month_rows = CheckedRows(sqlca, direct_month, kMonth);
  const long year_rows = CheckedRows(sqlca, direct_year, kYear);
  benchmark::AddCustomContext("rows listed", std::to_string(month_rows) + " (month), " +
                                                 std::to_string(year_rows) + " (year)");

  benchmark::RegisterBenchmark("engine_list", EngineList, std::ref(sqlca), kMonth, month_rows)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("direct_list", DirectList, direct_month, month_rows)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("engine_list_year", EngineList, std::ref(sqlca), kYear, year_rows)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("direct_list_year", DirectList, direct_year, year_rows)
      ->Unit(benchmark::kMillisecond);

  return RunJudged({{"engine_list", "direct_list", target}, {"engine_list_year", "direct_list_year", target}});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  return kestrova::bench::RunProgram("report_list", [&] { return kestrova::bench::Run(argc, argv); });
}
