// Many workstations saving reports at once into one database (a file, or a
// database on the test server): every report that is stored is stored
// whole, under a number of its own, and a workstation whose save was
// refused is told why, report by report. On a server no save is refused.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/app/standby_pair.h"

namespace kestrova_app_test {
namespace {

// How long one session may take before it is killed and the test fails.
constexpr std::chrono::seconds kSessionLimit(240);

// What tells a person that a save was refused, and why when the database
// was busy.
constexpr const char* kRefused = "数据保存不成功！";
constexpr const char* kBusy = "数据库正忙，其他工作站正在保存数据，请稍后再试。";
// What tells that a save stored the report, before its number.
constexpr const char* kStored = "状态栏：已保存，记录号 ";
// What tells a person that the connection to the server was lost.
constexpr const char* kLost = "与数据库服务器的连接断开了。";

// The texts that mark report `report` of session `session`.
std::string Account(int session, int report) {
  return "会话 " + std::to_string(session) + " 第 " + std::to_string(report) + " 份";
}
std::string Cause(int session, int report) { return "原因 " + Account(session, report); }
std::string Measure(int session, int report) { return "措施 " + Account(session, report); }

// The actions of one report, with its lists unless `with_lists` is false:
// its patient, two persons involved from the staff picker, a cause and a
// measure. After the save the form is changed again and left with 否, so
// that the next report starts the same way whether the save was stored or
// refused (a refused form would otherwise ask whether to save it before the
// list comes back).
std::string ReportActions(int session, int report, bool with_lists = true) {
  std::string actions = "bar 护理缺陷上报\n"
                        "click 新建\n"
                        "set fssj 2026-12-30 08:00\n"
                        "set fxsj 2026-12-30 08:30\n"
                        "set fsjg " + Account(session, report) + "\n"
                        "set qxfl 给药缺陷\n"
                        "set syyyfl 未严格执行查对制度\n"
                        "set ksdx 严重缺陷\n"
                        "set zgksrq 2026-12-31\n";
  if (with_lists) {
    actions += "click wb_hzxx\ncell 1 bah 34567\nenter\nopen 1\nclick 确定\n"
               "click tb_fsz\nclick 编内人员\nopen 1\nopen 2\nclick 确定\n"
               "click wb_yyfx\ncell 1 yydj 首要原因\ncell 1 yydx 护士\n"
               "cell 1 yysm " + Cause(session, report) + "\nclick 确定\n"
               "click wb_zgcs\ncell 1 zgcs " + Measure(session, report) + "\nclick 确定\n";
  }
  return actions +
         "click 保存\n"
         "set fsjg 改动后不保存\n"
         "bar 护理缺陷上报\n"
         "否\n";
}

// A session's actions: `reports` reports, one after another.
std::string SessionActions(int session, int reports, bool with_lists = true) {
  std::string actions;
  for (int report = 1; report <= reports; ++report) actions += ReportActions(session, report, with_lists);
  return actions;
}

const std::vector<std::string> kLogOn = {"--user", "10001", "--password", "demo10001"};

// What one save told its session: the number it was stored under, or that
// it was refused (and whether for a busy database); neither when the
// session never got to it.
struct Told {
  long number = 0;
  bool refused = false;
  bool busy = false;
};

// What each save of a session's transcript told, in the order of the saves.
std::vector<Told> SavesTold(const std::string& output) {
  const std::string save = "命令> click 保存\n";
  std::vector<Told> saves;
  for (size_t at = output.find(save); at != std::string::npos;) {
    const size_t next = output.find(save, at + save.size());
    const size_t prompt = output.find("命令> ", at + save.size());
    const std::string turn = output.substr(at, prompt == std::string::npos ? std::string::npos : prompt - at);
    Told told;
    if (const size_t stored = turn.find(kStored); stored != std::string::npos) {
      told.number = std::atol(turn.c_str() + stored + std::string(kStored).size());
    }
    // A lost connection tells the save's outcome: stored with its number,
    // or not.
    told.refused = turn.find(kRefused) != std::string::npos ||
                   (turn.find(kLost) != std::string::npos && told.number == 0);
    told.busy = turn.find(kBusy) != std::string::npos;
    saves.push_back(told);
    at = next;
  }
  return saves;
}

// One stored report of a session, as read back from the database.
struct StoredReport {
  long number = 0;
  int patients = 0;
  int persons = 0;
  int causes = 0;
  int measures = 0;
};

// A whole number as the database gives it back (integer or real).
long Whole(const sqldb::Cell& cell) {
  return cell.IsInt() ? static_cast<long>(cell.AsInt()) : cell.IsReal() ? static_cast<long>(cell.AsReal()) : -1;
}

// The number of rows of `query` (one bound record number).
int CountRows(sqldb::Database& db, const std::string& query, long number, const std::string& text = "") {
  sqldb::Error error;
  auto statement = db.Prepare(query, &error);
  EXPECT_NE(statement, nullptr) << query << ": " << error.text;
  if (statement == nullptr) return -1;
  statement->Bind(1, sqldb::Cell::Int(number));
  if (!text.empty()) statement->Bind(2, sqldb::Cell::Text(text));
  EXPECT_TRUE(statement->Step(&error)) << query << ": " << error.text;
  return static_cast<int>(Whole(statement->Column(0)));
}

// Every report of the sessions in the database, by its account text.
std::map<std::string, std::vector<StoredReport>> StoredReports(const std::string& path) {
  std::map<std::string, std::vector<StoredReport>> stored;
  sqldb::Error error;
  auto db = sqldb::Database::Open(path, false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return stored;
  auto reports = db->Prepare("SELECT jlxh, fsjg FROM hl_hlqxsb WHERE fsjg LIKE '会话 %'", &error);
  EXPECT_NE(reports, nullptr) << error.text;
  if (reports == nullptr) return stored;
  std::vector<std::pair<long, std::string>> rows;
  while (reports->Step(&error)) {
    rows.emplace_back(Whole(reports->Column(0)), reports->Column(1).AsText());
  }
  EXPECT_TRUE(error.ok()) << error.text;
  for (const auto& [number, account] : rows) {
    StoredReport report{number};
    report.patients = CountRows(*db, "SELECT COUNT(*) FROM hl_vomrak_hz WHERE jlxh = :n AND bah = '00034567'",
                                number);
    report.persons = CountRows(*db, "SELECT COUNT(*) FROM hl_vomrak_fsz WHERE jlxh = :n AND id IN ('10001', '10002')",
                               number);
    report.causes = CountRows(*db, "SELECT COUNT(*) FROM hl_vomrak_yyfx WHERE jlxh = :n AND yysm = :t", number,
                              "原因 " + account);
    report.measures = CountRows(*db, "SELECT COUNT(*) FROM hl_vomrak_zgcs WHERE jlxh = :n AND zgcs = :t", number,
                                "措施 " + account);
    stored[account].push_back(report);
  }
  return stored;
}

// How the sessions came out, for the test's account of the run.
struct Figures {
  int completed = 0;         // sessions with all their reports stored
  int refusals = 0;          // saves refused, each told
  int busy = 0;              // of those, for a busy database
  int failed_sessions = 0;   // sessions that ended with a status not 0
};

// Checks session `session`'s `reports` reports (with their lists, or
// without) against what the database holds (`stored`, by account text) and
// what its transcript told; numbers already seen are in `numbers`. Adds the
// session to `figures`.
void CheckSession(int session, int reports, const Outcome& outcome,
                  const std::map<std::string, std::vector<StoredReport>>& stored, std::set<long>& numbers,
                  Figures& figures, bool with_lists = true) {
  const std::vector<Told> saves = SavesTold(outcome.output);
  // A session that gave up must have said why, with the database's
  // reason; one that crashed or met a fault of its own did not.
  const bool refused_any = std::any_of(saves.begin(), saves.end(), [](const Told& t) { return t.refused; });
  const bool told_why = refused_any || outcome.output.find("ORA-") != std::string::npos;
  if (outcome.exit_status != 0) {
    ++figures.failed_sessions;
    EXPECT_TRUE(outcome.exit_status != -1 && told_why)
        << "session " << session << " ended with " << outcome.exit_status << " without a reason:\n"
        << outcome.output;
  }
  EXPECT_EQ(outcome.output.find("Sanitizer"), std::string::npos) << outcome.output;
  int stored_count = 0;
  for (int report = 1; report <= reports; ++report) {
    const std::string account = Account(session, report);
    const auto found = stored.find(account);
    const Told told = report <= static_cast<int>(saves.size()) ? saves[report - 1] : Told{};
    if (found == stored.end()) {
      // Not stored: its save must have said why, or the session ended
      // with a failing status after telling why an earlier one failed.
      EXPECT_TRUE(told.refused || (outcome.exit_status != 0 && told_why))
          << account << " is neither stored nor refused with a reason:\n" << outcome.output;
      EXPECT_EQ(told.number, 0) << account << " was told stored but is not";
      figures.refusals += told.refused ? 1 : 0;
      figures.busy += told.busy ? 1 : 0;
      continue;
    }
    ++stored_count;
    EXPECT_EQ(found->second.size(), 1u) << account << " is stored more than once";
    const StoredReport& report_row = found->second.front();
    const int lists = with_lists ? 1 : 0;
    EXPECT_EQ(report_row.patients, lists) << account;
    EXPECT_EQ(report_row.persons, 2 * lists) << account;
    EXPECT_EQ(report_row.causes, lists) << account;
    EXPECT_EQ(report_row.measures, lists) << account;
    EXPECT_FALSE(told.refused) << account << " was told refused but is stored";
    EXPECT_EQ(told.number, report_row.number) << account << " was told another number";
    EXPECT_TRUE(numbers.insert(report_row.number).second) << "number " << report_row.number << " twice";
  }
  if (stored_count == reports) ++figures.completed;
}

// Runs `sessions` sessions at once on one demo database, each saving
// `reports` reports, while `hold_lock` (when set) keeps the database's
// write lock the whole time; checks what is stored and what was told.
Figures RunSessions(int sessions, int reports, bool hold_lock) {
  Figures figures;
  RunningProgram first;
  const Outcome made = first.Run(kLogOn, "bar 护理缺陷上报\n");
  EXPECT_EQ(made.exit_status, 0) << made.output;
  const std::string database = first.database();
  // Every workstation logs the library on with the account made with the
  // database.
  const std::vector<std::string> shared = {"KESTROVA_DATABASE=" + database,
                                           "KELVARO_SETTINGS=" + first.logon_settings().string()};

  std::unique_ptr<sqldb::Database> holder;
  if (hold_lock) {
    sqldb::Error error;
    holder = sqldb::Database::Open(database, false, &error);
    EXPECT_NE(holder, nullptr) << error.text;
    if (holder != nullptr) {
      EXPECT_TRUE(holder->Execute("DELETE FROM hl_vomrak_zgcs WHERE jlxh = -1").ok());
    }
  }

  std::vector<std::unique_ptr<RunningProgram>> programs;
  std::vector<Launched> launched;
  for (int session = 1; session <= sessions; ++session) {
    programs.push_back(std::make_unique<RunningProgram>());
    launched.push_back(programs.back()->Launch(kLogOn, SessionActions(session, reports), shared));
  }
  std::vector<Outcome> outcomes;
  for (const Launched& run : launched) outcomes.push_back(RunningProgram::Finish(run, kSessionLimit));
  if (holder != nullptr) {
    EXPECT_TRUE(holder->Rollback().ok());
  }

  const auto stored = StoredReports(database);
  std::set<long> numbers;
  for (int session = 1; session <= sessions; ++session) {
    CheckSession(session, reports, outcomes[session - 1], stored, numbers, figures);
  }
  return figures;
}

TEST(SharedDatabaseTest, TwentySessionsAtOnceStoreEveryReportWholeOrTellWhy) {
  const int reports = 25;
  const Figures figures = RunSessions(20, reports, /*hold_lock=*/false);
  // The account of the run: how many sessions stored all their reports,
  // and how many saves were refused (each of them told).
  std::printf("20 sessions x %d reports: %d stored all; %d saves refused (%d busy); %d ended failing\n",
              reports, figures.completed, figures.refusals, figures.busy, figures.failed_sessions);
  // The actions answer every refusal, so no session has a reason to give up.
  EXPECT_EQ(figures.failed_sessions, 0);
  // A server makes no saver wait beyond the rows it writes: every report
  // of every session is stored.
  if (testsupport::TestsOnServer()) {
    EXPECT_EQ(figures.completed, 20);
    EXPECT_EQ(figures.refusals, 0);
  }
}

TEST(SharedDatabaseTest, SessionsThatFindTheDatabaseLockedAreToldForEveryReportAndGoOn) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "a write that locks the whole database is the file's alone";
  // Another workstation keeps its write open: every save waits, then is
  // refused as busy; the sessions go on to the end of their actions.
  const Figures figures = RunSessions(2, 2, /*hold_lock=*/true);
  EXPECT_EQ(figures.completed, 0);
  EXPECT_EQ(figures.refusals, 4);
  EXPECT_EQ(figures.busy, 4);
  EXPECT_EQ(figures.failed_sessions, 0);
}

// How many sessions have a report stored in the database at `location`; -1
// when it cannot be read.
long SessionsWithReports(const std::string& location) {
  sqldb::Error error;
  auto db = sqldb::Database::OpenExisting(location, &error);
  if (db == nullptr) return -1;
  auto count = db->Prepare(
      "SELECT count(DISTINCT SUBSTR(fsjg, 1, INSTR(fsjg, ' 第'))) FROM hl_hlqxsb WHERE fsjg LIKE '会话 %'", &error);
  if (count == nullptr || !count->Step(&error)) return -1;
  return Whole(count->Column(0));
}

TEST(FailOverTest, SessionsSavingWhenThePrimaryStopsGoOnWithThePromotedStandbyAndLoseNoReportToldStored) {
  if (!testsupport::TestsOnServer()) GTEST_SKIP() << "a fail-over is a server's";
  const int sessions = 4;
  const int reports = 12;
  StandbyPair pair;
  ASSERT_TRUE(pair.made()) << pair.failure();
  RunningProgram first;
  const Outcome made = first.Run(kLogOn, "bar 护理缺陷上报\n", {"KESTROVA_DATABASE=" + pair.Location()});
  ASSERT_EQ(made.exit_status, 0) << made.output;
  const std::vector<std::string> shared = {"KESTROVA_DATABASE=" + pair.Location(),
                                           "KELVARO_SETTINGS=" + first.logon_settings().string()};
  std::vector<std::unique_ptr<RunningProgram>> programs;
  std::vector<Launched> launched;
  for (int session = 1; session <= sessions; ++session) {
    programs.push_back(std::make_unique<RunningProgram>());
    launched.push_back(programs.back()->Launch(kLogOn, SessionActions(session, reports, false), shared));
  }
  // The primary fails while the sessions save: once each has stored a
  // report, well before its last.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (SessionsWithReports(pair.PrimaryLocation()) < sessions && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(pair.StopPrimary());
  ASSERT_TRUE(pair.Promote());
  std::vector<Outcome> outcomes;
  for (const Launched& run : launched) outcomes.push_back(RunningProgram::Finish(run, kSessionLimit));

  const auto stored = StoredReports(pair.StandbyLocation());
  std::set<long> numbers;
  Figures figures;
  int told = 0;
  for (int session = 1; session <= sessions; ++session) {
    const Outcome& outcome = outcomes[session - 1];
    SCOPED_TRACE("session " + std::to_string(session));
    // Every report told stored is on the new primary, whole and once.
    CheckSession(session, reports, outcome, stored, numbers, figures, false);
    EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
    // Told once, in the program's own words, not through what the failed
    // statements would have said.
    size_t lost = 0;
    for (size_t at = outcome.output.find(kLost); at != std::string::npos; at = outcome.output.find(kLost, at + 1)) {
      ++lost;
    }
    EXPECT_LE(lost, 1u) << outcome.output;
    told += static_cast<int>(lost);
    for (const char* wrong : {"ORA-03114", "pipeline", "发生时间不能大于当前时间", "起始日期不是有效日期"}) {
      EXPECT_EQ(outcome.output.find(wrong), std::string::npos) << wrong << "\n" << outcome.output;
    }
    // The saves after the fail-over go through.
    const std::vector<Told> saves = SavesTold(outcome.output);
    ASSERT_EQ(saves.size(), static_cast<size_t>(reports)) << outcome.output;
    EXPECT_GT(saves.back().number, 0) << outcome.output;
  }
  std::printf("fail-over: %d of %d sessions stored all; %d saves not stored; %d told of the loss\n",
              figures.completed, sessions, figures.refusals, told);
}

TEST(SharedDatabaseTest, ASessionStillRunningAtItsLimitIsKilledAndFailsTheTest) {
  // Its actions file is a pipe no one writes: the session waits for ever.
  RunningProgram program;
  const std::filesystem::path never_written = program.folder() / "never_written";
  ASSERT_EQ(mkfifo(never_written.c_str(), 0600), 0);
  std::vector<std::string> arguments = kLogOn;
  arguments.insert(arguments.end(), {"--script", never_written.string()});
  const Launched run = program.Launch(arguments, "");
  ASSERT_GT(run.pid, 0);
  Outcome outcome;
  EXPECT_NONFATAL_FAILURE(outcome = RunningProgram::Finish(run, std::chrono::seconds(1)), "killed");
  EXPECT_EQ(outcome.exit_status, -1);
}

}  // namespace
}  // namespace kestrova_app_test
