// links: kestrova_app_parts kestrova
//
// The fixed start-up of the program, the part that every session pays
// before the person sees the main window, whatever the database holds:
//
// - datawindow_library: the DataWindow library made from module/datawindows
//   and set as the process's library, as the program does first.
// - logon: the log-on library loaded by name and the demo's head nurse of
//   cardiology (10007, "demo10007") logged on through it, with the staff
//   number and password given as on the command line.
// - main_window: the main window w_vomrak opened for her, headless with the
//   scripted front end, on a fresh DataWindow library (made with the timer
//   paused), so that whatever the window's opening reads of its definitions
//   is counted, as in a new process.
// - fixed_startup: the three in a row, with the host application made and
//   connected and the module's windows registered, as the program starts.
//
// The database is the one the program makes on its first run (the schema,
// the demo data, the log-on library's tables, its account and settings) in a
// fresh temporary folder. The server's date is 2027-01-15, after the demo's
// year, so the list of the main window's period is empty: what is measured
// is the start-up, not a retrieval of the demo's records.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/action_input.h"
#include "app/hospital_database.h"
#include "app/secret.h"
#include "app/staff_logon.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "module/main_window/module_entry.h"
#include "runtime/datawindow/library.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "sqldb/database.h"

namespace kestrova::bench {
namespace {

constexpr char kStaffNumber[] = "10007";
constexpr char kPassword[] = "demo10007";
constexpr char kHospital[] = "Velmora";

// The libraries the program loads by name, as built.
std::filesystem::path LibraryDir() { return std::filesystem::path(KESTROVA_BINARY_DIR) / "lib"; }

// The folder of the program's first-run database, removed with the object.
class FirstRunDatabase {
 public:
  FirstRunDatabase() {
    char pattern[] = "/tmp/kestrova-bench-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = made;
    const std::filesystem::path settings = folder_ / "kelvaro.settings";
    std::string error;
    if (!app::EnsureHospitalDatabase({path(), SourceDir() / "db", settings}, &error)) {
      throw std::runtime_error("cannot make the database: " + error);
    }
    setenv("KELVARO_SETTINGS", settings.c_str(), 1);
  }

  ~FirstRunDatabase() {
    unsetenv("KELVARO_SETTINGS");
    std::error_code ignored;  // a folder left behind in /tmp harms nothing
    std::filesystem::remove_all(folder_, ignored);
  }

  FirstRunDatabase(const FirstRunDatabase&) = delete;
  FirstRunDatabase& operator=(const FirstRunDatabase&) = delete;

  std::string path() const { return (folder_ / "hospital.db").string(); }

 private:
  std::filesystem::path folder_;
};

// The host application connected to the database, the module's windows
// registered, nobody logged on yet.
class Host {
 public:
  explicit Host(const std::string& database) : app_(person_) {
    std::string error;
    if (!app_.Connect(database, &error)) throw std::runtime_error("cannot connect: " + error);
    kestrova_register_windows(app_.environment().registry());
  }

  // Loads the log-on library and logs the head nurse on through it; why
  // not, or "".
  std::string LogOn() {
    std::string error;
    std::unique_ptr<host::LogonLibrary> library = host::LogonLibrary::Load(LibraryDir(), &error);
    if (library == nullptr) return "the log-on library cannot be loaded: " + error;
    std::istringstream nothing_typed;
    std::ostringstream prompts;
    app::ActionInput input(nothing_typed, prompts, /*terminal=*/false);
    app::LogonAnswers answers{kStaffNumber, app::Secret(kPassword)};
    if (app::LogOn(*library, input, person_, std::move(answers), kHospital) !=
        app::LogonOutcome::kLoggedOn) {
      return "the head nurse was not logged on: " + prompts.str();
    }
    return "";
  }

  // Opens the main window as the program does; why not, or "".
  std::string OpenMainWindow() {
    rt::Ref<rt::Window> window;
    app_.environment().dispatcher().Run("w_vomrak.open", [&] { window = rt::Open("w_vomrak"); });
    if (!window.IsValid()) return "the main window did not open";
    return "";
  }

 private:
  rt::ScriptedFrontEnd person_;
  host::Application app_;
};

// The process's DataWindow library made anew from module/datawindows.
void MakeDataWindowLibrary(benchmark::State& state) {
  std::string error;
  std::shared_ptr<rt::dw::Library> library =
      rt::dw::Library::Load((SourceDir() / "module" / "datawindows").string(), &error);
  if (library == nullptr) state.SkipWithError(("the DataWindow library: " + error).c_str());
  rt::dw::SetDataWindowLibrary(std::move(library));
}

void DataWindowLibrary(benchmark::State& state) {
  for (auto _ : state) MakeDataWindowLibrary(state);
}

void Logon(benchmark::State& state, const std::string& database) {
  LoadDataWindowLibrary();
  Host host(database);
  for (auto _ : state) {
    const std::string why = host.LogOn();
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
}

void MainWindow(benchmark::State& state, const std::string& database) {
  for (auto _ : state) {
    state.PauseTiming();
    MakeDataWindowLibrary(state);
    auto host = std::make_unique<Host>(database);
    std::string why = host->LogOn();
    state.ResumeTiming();
    if (why.empty()) why = host->OpenMainWindow();
    state.PauseTiming();
    host.reset();  // closes the window without asking
    state.ResumeTiming();
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
}

void FixedStartup(benchmark::State& state, const std::string& database) {
  for (auto _ : state) {
    MakeDataWindowLibrary(state);
    auto host = std::make_unique<Host>(database);
    std::string why = host->LogOn();
    if (why.empty()) why = host->OpenMainWindow();
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  FirstRunDatabase database;
  sqldb::Database::SetServerTime(
      rt::DateTime{*rt::Date::FromYmd(2027, 1, 15), *rt::Time::FromHms(9, 0, 0)}.ToJulian());

  benchmark::RegisterBenchmark("datawindow_library", DataWindowLibrary)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("logon", Logon, database.path())->Unit(benchmark::kMillisecond);
  // Each of its iterations makes a library and logs on with the timer
  // paused, a hundred times as long as what it times.
  benchmark::RegisterBenchmark("main_window", MainWindow, database.path())
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.05);
  benchmark::RegisterBenchmark("fixed_startup", FixedStartup, database.path())
      ->Unit(benchmark::kMillisecond);
  return RunJudged({});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  // As the program does at start-up (app/main.cpp).
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  return kestrova::bench::RunProgram("startup", [&] { return kestrova::bench::Run(argc, argv); });
}
