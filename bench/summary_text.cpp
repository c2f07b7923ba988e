// links: kestrova kestrova_runtime kestrova_sqldb
//
// The summary text of a long sub-record list: nvo_vomrak_xxlr::uf_getvalue
// over a datastore holding 1,000 rows, for two lists that the text lays out
// differently: the patients of d_vomrak_hzxx (one row per line, with a date
// column written through its edit mask) and the persons involved of
// d_vomrak_fsz (two rows per line, with a number column). Only the building
// of the text is measured; the rows are in the datastore before.
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

#include "bench/patient_rows.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "module/codec/nvo_vomrak_xxlr.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/transaction.h"

namespace kestrova::bench {
namespace {

constexpr long kRecord = 4711;
constexpr long kRows = 1000;

// Fills `ids_fsz` (d_vomrak_fsz) with `count` persons involved, as the
// persons' dialog leaves them: department, staff number, name, grade, year
// of qualification, post and title.
void FillPersons(rt::DataStore& ids_fsz, long count) {
  static constexpr std::array<const char*, 4> kDepartments = {"心内科一病区", "普外科二病区",
                                                              "急诊科", "重症医学科"};
  static constexpr std::array<const char*, 3> kGrades = {"N1", "N2", "N3"};
  static constexpr std::array<const char*, 3> kTitles = {"护士", "护师", "主管护师"};
  for (long i = 0; i < count; ++i) {
    const long row = ids_fsz.InsertRow(0);
    const bool filled =
        ids_fsz.SetItem(row, "ksmc2", rt::Value(kDepartments[i % kDepartments.size()])) == 1 &&
        ids_fsz.SetItem(row, "id", rt::Value(std::to_string(10000 + i))) == 1 &&
        ids_fsz.SetItem(row, "xm", rt::Value(i % 2 == 0 ? "王芳" : "李晓敏")) == 1 &&
        ids_fsz.SetItem(row, "hsjb", rt::Value(kGrades[i % kGrades.size()])) == 1 &&
        ids_fsz.SetItem(row, "nj", rt::Value::Long(2000 + i % 24)) == 1 &&
        ids_fsz.SetItem(row, "xzzw", rt::Value("护士长")) == 1 &&
        ids_fsz.SetItem(row, "jszc", rt::Value(kTitles[i % kTitles.size()])) == 1 &&
        ids_fsz.SetItem(row, "jlxh", rt::Value::Long(kRecord)) == 1 &&
        ids_fsz.SetItem(row, "pxxh", rt::Value::Long(i + 1)) == 1;
    if (row < 1 || !filled) throw std::runtime_error("cannot fill d_vomrak_fsz");
  }
}

// Throws unless the summary of `list` has `lines` lines.
void ExpectLines(rt::DataStore& list, long lines) {
  nvo_vomrak_xxlr codec;
  std::string text;
  codec.uf_getvalue(list, text);
  long breaks = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++breaks;
  }
  if (breaks != lines) {
    throw std::runtime_error("the summary of " + list.DataObject() + " has " +
                             std::to_string(breaks) + " lines, not " + std::to_string(lines));
  }
}

// Builds the summary text of every row of `list`.
void BuildSummary(benchmark::State& state, rt::DataStore& list) {
  nvo_vomrak_xxlr codec;
  std::string text;
  for (auto _ : state) {
    codec.uf_getvalue(list, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * list.RowCount());
  state.counters["bytes_of_text"] = static_cast<double>(text.size());
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ScratchDatabase database;
  FillPatients(database, kRecord, kRows);
  LoadDataWindowLibrary();
  rt::Transaction sqlca;
  Connect(sqlca, database.path());

  rt::DataStore ids_hz("d_vomrak_hzxx");
  ids_hz.SetTransObject(sqlca);
  if (ids_hz.Retrieve(rt::Value::Long(kRecord)) != kRows) {
    throw std::runtime_error("cannot retrieve the patients");
  }
  rt::DataStore ids_fsz("d_vomrak_fsz");
  FillPersons(ids_fsz, kRows);
  ExpectLines(ids_hz, kRows);
  ExpectLines(ids_fsz, kRows / 2);

  benchmark::RegisterBenchmark("summary_patients", BuildSummary, std::ref(ids_hz))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("summary_persons", BuildSummary, std::ref(ids_fsz))
      ->Unit(benchmark::kMillisecond);

  return RunJudged({});  // no yardstick: judged only by whether every run ended
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  return kestrova::bench::RunProgram("summary_text", [&] { return kestrova::bench::Run(argc, argv); });
}
