// links: kestrova_runtime kestrova_sqldb PkgConfig::SQLITE3
//
// Retrieval of a long sub-record list: the 10,000 patients of one record
// through the patient-list datastore d_vomrak_hzxx, beside the list's own
// SELECT stepped straight through SQLite with the same argument. The engine
// is meant to stay within twice the direct time.
//
// The database holds other records' patients too, so that the SELECT has to
// pick the record's rows out of a larger table.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench/direct_select.h"
#include "bench/patient_rows.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/transaction.h"

namespace kestrova::bench {
namespace {

constexpr long kRecord = 4711;
constexpr long kPatients = 10000;
constexpr const char* kList = "d_vomrak_hzxx";

// A script's retrieval: a fresh datastore given the list and the
// transaction, then Retrieve.
void EngineRetrieve(benchmark::State& state, rt::Transaction& sqlca) {
  for (auto _ : state) {
    rt::DataStore ids_hz;
    ids_hz.SetDataObject(kList);
    ids_hz.SetTransObject(sqlca);
    const long rows = ids_hz.Retrieve(rt::Value::Long(kRecord));
    if (rows != kPatients) {
      state.SkipWithError(("Retrieve answered " + std::to_string(rows)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPatients);
}

// The list's SELECT as its definition has it, straight on SQLite.
void DirectSelect(benchmark::State& state, sqlite3* db, const std::string& select) {
  for (auto _ : state) {
    DirectResult result = RunDirect(db, select, {{"al_jlxh", sqldb::Cell::Int(kRecord)}});
    benchmark::DoNotOptimize(result.checksum);
    if (result.rows != kPatients) {
      state.SkipWithError(("the SELECT gave " + std::to_string(result.rows) + " rows").c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPatients);
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ScratchDatabase database;
  for (long other = 1; other <= 9; ++other) FillPatients(database, other, 1000);
  FillPatients(database, kRecord, kPatients);
  LoadDataWindowLibrary();
  rt::Transaction sqlca;
  Connect(sqlca, database.path());
  const std::string select = rt::dw::DataWindowLibrary()->Find(kList)->select.value();

  benchmark::RegisterBenchmark("engine_retrieve", EngineRetrieve, std::ref(sqlca))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("direct_select", DirectSelect, database.handle(), select)
      ->Unit(benchmark::kMillisecond);

  return RunJudged({{"engine_retrieve", "direct_select", 2}});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  // As the program does at start-up (app/main.cpp), so that the engine is
  // measured with the heap the program gives it.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  return kestrova::bench::RunProgram("subrecord_retrieve", [&] { return kestrova::bench::Run(argc, argv); });
}
