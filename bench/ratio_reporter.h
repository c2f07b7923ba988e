// The console report of a benchmark program, followed by the ratios that
// the program is judged by.
//
// A program measures the engine beside a yardstick (the same SELECT run
// straight on SQLite) and is judged by how many times slower the engine is.
// This reporter prints Google Benchmark's usual table and then, for every
// pair it was given, "engine / yardstick = ratio (target: at most n)", or
// "(no target)" for a ratio that is only reported, from the real time per
// iteration (the median when the run has repetitions).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::bench {

// One comparison: the benchmark measured, its yardstick (by the names they
// were registered under) and the largest ratio allowed, if any.
struct Comparison {
  std::string measured;
  std::string yardstick;
  std::optional<double> target;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours the table only when it goes to a terminal.
  explicit RatioReporter(std::vector<Comparison> comparisons)
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular),
        comparisons_(std::move(comparisons)) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) Record(run);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Comparison& comparison : comparisons_) Print(comparison);
  }

  // Whether no benchmark stopped with an error and every comparison that
  // was measured met its target (a filter may leave some out).
  bool AllMet() const {
    if (failed_) return false;
    for (const Comparison& comparison : comparisons_) {
      if (comparison.target && Ratio(comparison) > *comparison.target) return false;
    }
    return true;
  }

 private:
  struct Time {
    double seconds = 0;
    bool median = false;  // from the median of repetitions, which wins over a single run
  };

  void Record(const Run& run) {
    if (run.error_occurred) {
      failed_ = true;
      return;
    }
    const std::string name = run.run_name.function_name;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) return;
    Time& time = times_[name];
    if (time.median && !median) return;
    time.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    time.median = median;
  }

  // measured / yardstick, or -1 when either was not measured.
  double Ratio(const Comparison& comparison) const {
    auto measured = times_.find(comparison.measured);
    auto yardstick = times_.find(comparison.yardstick);
    if (measured == times_.end() || yardstick == times_.end() || yardstick->second.seconds <= 0) {
      return -1;
    }
    return measured->second.seconds / yardstick->second.seconds;
  }

  void Print(const Comparison& comparison) const {
    const double ratio = Ratio(comparison);
    std::string line = comparison.measured + " / " + comparison.yardstick + " = ";
    if (ratio < 0) {
      line += "not measured";
    } else {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f", ratio);
      line += figure;
      if (comparison.target) {
        std::snprintf(figure, sizeof figure, "%g", *comparison.target);
        line += std::string(" (target: at most ") + figure + ", " +
                (ratio <= *comparison.target ? "met" : "NOT met") + ")";
      } else {
        line += " (no target)";
      }
    }
    GetOutputStream() << line << "\n";
  }

  std::vector<Comparison> comparisons_;
  std::map<std::string, Time> times_;
  bool failed_ = false;  // a benchmark stopped with an error
};

// Runs the benchmarks the command line chose, reported with `comparisons`;
// the exit status: 0 when every target that was measured was met and no
// benchmark stopped with an error, else 1.
inline int RunJudged(std::vector<Comparison> comparisons) {
  RatioReporter reporter(std::move(comparisons));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.AllMet() ? 0 : 1;
}

}  // namespace kestrova::bench
