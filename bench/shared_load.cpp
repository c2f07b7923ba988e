// links: kestrova_app_parts
// runs: kestrova_app
//
// Twenty workstations saving at once: twenty sessions of the program, each
// run from an actions file, each saving 25 new defect reports with their
// lists (a patient, a cause, a measure), all on one
// hospital database: a file, or a database on the server that
// KESTROVA_BENCH_SERVER names. Measured: the time from starting the
// twenty programs until the last has ended, as saves stored per second.
//
// The database is made once, before the runs, as the program makes it on
// its first run (schema, demo data, the log-on library's account and
// settings); every run then adds its 500 reports to it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/hospital_database.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"

extern char** environ;

namespace kestrova::bench {
namespace {

constexpr int kSessions = 20;
constexpr int kReportsPerSession = 25;

// What the program says when a save stored the report, and when one was
// refused.
constexpr const char* kStored = "状态栏：已保存，记录号 ";
constexpr const char* kRefused = "数据保存不成功！";

// The actions of one new report with its lists (a patient, two persons
// involved from the staff picker, a cause and a measure), saved. After the
// save the form is changed and the change left unsaved (否), so that a session whose
// save was refused goes on to its next report the same way.
std::string ReportActions(int session, int report) {
  const std::string account = "负载 " + std::to_string(session) + "-" + std::to_string(report);
  return "bar 护理缺陷上报\nclick 新建\n"
         "set fssj 2026-12-30 08:00\nset fxsj 2026-12-30 08:30\n"
         "set fsjg " + account + "\nset qxfl 给药缺陷\nset syyyfl 未严格执行查对制度\n"
         "set ksdx 严重缺陷\nset zgksrq 2026-12-31\n"
         "click wb_hzxx\ncell 1 bah 34567\nenter\nopen 1\nclick 确定\n"
         "click tb_fsz\nclick 编内人员\nopen 1\nopen 2\nclick 确定\n"
         "click wb_yyfx\ncell 1 yydj 首要原因\ncell 1 yydx 护士\ncell 1 yysm 原因 " + account +
         "\nclick 确定\n"
         "click wb_zgcs\ncell 1 zgcs 措施 " + account + "\nclick 确定\n"
         "click 保存\nset fsjg 改动后不保存\nbar 护理缺陷上报\n否\n";
}

// How many times `needle` occurs in `text`.
long Occurrences(const std::string& text, const std::string& needle) {
  long count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

// The program's environment: this one's without the settings that choose
// a database, then `settings`.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (text.starts_with("KESTROVA_") || text.starts_with("KELVARO_")) continue;
    environment.push_back(text);
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

// One session of the program on its actions file, its output kept.
class Session {
 public:
  Session(const std::filesystem::path& folder, int number)
      : actions_(folder / ("actions" + std::to_string(number) + ".txt")),
        output_(folder / ("output" + std::to_string(number) + ".txt")) {
    std::ofstream actions(actions_, std::ios::binary);
    for (int report = 1; report <= kReportsPerSession; ++report) actions << ReportActions(number, report);
    if (!actions.flush()) throw std::runtime_error("cannot write " + actions_.string());
  }

  // Starts the program in `folder` with `environment`; throws when it
  // cannot start.
  void Start(const std::filesystem::path& folder, const std::vector<std::string>& environment) {
    const std::string program = KESTROVA_BINARY_DIR "/bin/kestrova";
    std::vector<std::string> argv = {program,     "--user",   "10001", "--password",
                                     "demo10001", "--script", actions_.string()};
    std::vector<char*> arguments, variables;
    for (std::string& a : argv) arguments.push_back(a.data());
    arguments.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (std::string& e : env) variables.push_back(e.data());
    variables.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    const int spawned = posix_spawn(&pid_, program.c_str(), &files, nullptr, arguments.data(), variables.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
  }

  // Waits for the program's end; its exit status, -1 when it did not end
  // normally.
  int Wait() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What the session printed.
  std::string Output() const { return ReadFile(output_); }

 private:
  std::filesystem::path actions_;
  std::filesystem::path output_;
  pid_t pid_ = -1;
};

void SharedLoad(benchmark::State& state, const std::filesystem::path& folder,
                const std::vector<std::string>& environment, std::vector<Session>& sessions) {
  long stored = 0, refused = 0, failed = 0;
  for (auto _ : state) {
    for (Session& session : sessions) session.Start(folder, environment);
    for (Session& session : sessions) failed += session.Wait() != 0 ? 1 : 0;
    state.PauseTiming();
    for (const Session& session : sessions) {
      const std::string output = session.Output();
      stored += Occurrences(output, kStored);
      refused += Occurrences(output, kRefused);
    }
    state.ResumeTiming();
  }
  if (failed > 0) {
    state.SkipWithError((std::to_string(failed) + " sessions failed; the last said:\n" + sessions.back().Output())
                            .c_str());
    return;
  }
  state.counters["saves"] = benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
  state.counters["refused"] = benchmark::Counter(static_cast<double>(refused), benchmark::Counter::kAvgIterations);
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ScratchDatabase database(/*with_schema=*/false);
  const std::filesystem::path settings = database.folder() / "kelvaro.settings";
  std::string error;
  if (!app::EnsureHospitalDatabase({database.path(), SourceDir() / "db", settings}, &error)) {
    throw std::runtime_error("cannot make the database: " + error);
  }
  const std::vector<std::string> environment = ProgramEnvironment(
      {"KESTROVA_DATABASE=" + database.path(), "KELVARO_SETTINGS=" + settings.string(),
       "KESTROVA_PRINTS=" + (database.folder() / "prints").string()});
  std::vector<Session> sessions;
  for (int number = 1; number <= kSessions; ++number) sessions.emplace_back(database.folder(), number);
  benchmark::AddCustomContext("database", database.on_server() ? "server" : "file");
  benchmark::AddCustomContext("sessions", std::to_string(kSessions) + " x " + std::to_string(kReportsPerSession) +
                                              " reports");

  benchmark::RegisterBenchmark("shared_load", SharedLoad, database.folder(), environment, std::ref(sessions))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  return RunJudged({});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  return kestrova::bench::RunProgram("shared_load", [&] { return kestrova::bench::Run(argc, argv); });
}
