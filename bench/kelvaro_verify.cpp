// links: PkgConfig::SQLITE3 crypt
//
// What a "verify" call of the log-on library costs beside the least any
// log-on must do: open the database file, select the stored password row and
// close the file again. The library is loaded as the host loads it; both
// read the same database file. The call's extra cost is the account check of
// its CONNECT (a salted password hash whose rounds the account row names; the
// benchmark's argument), the settings file, and the three-stage ciphers.
#include <benchmark/benchmark.h>
#include <crypt.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The export as the host finds it by name (x86-64: no stdcall).
using kelvaro_function = unsigned char (*)(const char* mode, const char* text2, const char* text3,
                                           char* text4, char* message_buffer);

constexpr char kOuterKey[] = "hlbxtaqmy2";
constexpr char kMiddleKey[] = "qcxlzhjzgs";
constexpr char kAccountPassword[] = "kv20240301";
constexpr char kKey1[] = "hospital";
constexpr char kKey2[] = "nursing";

kelvaro_function load_export() {
  void* handle = dlopen(KESTROVA_BINARY_DIR "/lib/libkelvaro.so", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<kelvaro_function>(dlsym(handle, "kelvaro"));
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

bool exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A database file made from db/security.sql with the library's account, its
// password hashed with `rounds` rounds, a settings file naming it, and one
// password stored through the library.
class BenchDatabase {
 public:
  BenchDatabase(kelvaro_function export_function, int rounds) {
    char pattern[] = "/tmp/kelvaro_bench_XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/security.db";
    sqlite3* db = nullptr;
    ok_ = sqlite3_open(path_.c_str(), &db) == SQLITE_OK &&
          exec(db, read_file(KESTROVA_SOURCE_DIR "/db/security.sql")) &&
          exec(db, "INSERT INTO logon_account VALUES ('kelvaro', '" + verifier(rounds) + "')");
    sqlite3_close(db);
    std::ofstream(folder_ + "/kelvaro.settings")
        << "password = " << kAccountPassword << "\nouter_key = " << kOuterKey
        << "\nmiddle_key = " << kMiddleKey << "\ndirectory.security = security.db\n";
    setenv("KELVARO_SETTINGS", (folder_ + "/kelvaro.settings").c_str(), 1);
    char text4[500] = "ab12345678";
    char message[500];
    ok_ = ok_ && export_function("PassWorD", kKey1, kKey2, text4, message) == 1;
    // The stored key columns, for the bare select.
    db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT a001, a002 FROM security020223", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      a001_ = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      a002_ = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    } else {
      ok_ = false;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  ~BenchDatabase() {
    unsetenv("KELVARO_SETTINGS");
    std::filesystem::remove_all(folder_);
  }

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  const std::string& a001() const { return a001_; }
  const std::string& a002() const { return a002_; }

 private:
  static std::string verifier(int rounds) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    crypt_gensalt_rn("$6$", rounds, nullptr, 0, setting, sizeof(setting));
    auto work = std::make_unique<crypt_data>();
    return crypt_rn(kAccountPassword, setting, work.get(), sizeof(crypt_data));
  }

  std::string folder_;
  std::string path_;
  std::string a001_;
  std::string a002_;
  bool ok_ = false;
};

void BM_VerifyCall(benchmark::State& state) {
  kelvaro_function export_function = load_export();
  if (export_function == nullptr) {
    state.SkipWithError("the library cannot be loaded");
    return;
  }
  BenchDatabase db(export_function, static_cast<int>(state.range(0)));
  if (!db.ok()) {
    state.SkipWithError("the database cannot be prepared");
    return;
  }
  char text4[500];
  char message[500];
  for (auto _ : state) {
    if (export_function("verify", kKey1, kKey2, text4, message) != 1) {
      state.SkipWithError("verify failed");
      break;
    }
    benchmark::DoNotOptimize(text4);
  }
}
BENCHMARK(BM_VerifyCall)->ArgName("hash_rounds")->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BareOpenSelectClose(benchmark::State& state) {
  kelvaro_function export_function = load_export();
  if (export_function == nullptr) {
    state.SkipWithError("the library cannot be loaded");
    return;
  }
  BenchDatabase db(export_function, 1000);
  if (!db.ok()) {
    state.SkipWithError("the database cannot be prepared");
    return;
  }
  for (auto _ : state) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(db.path().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "select trim(a003) from security020223 where (a001=trim(?) and a002=trim(?))",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, db.a001().c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, db.a002().c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_ROW) {
      state.SkipWithError("the select found no row");
    }
    benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
  }
}
BENCHMARK(BM_BareOpenSelectClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
