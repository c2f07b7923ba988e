/*
 * Builds a running module for a test and takes it down again. SetUp creates the database, loads
 * the DataWindow library and then connects the application, whose window classes it registers
 * last. The other methods need that application or library, so they work only after SetUp. Exec,
 * and SetPermissions through it, use the module's own sqlca, while ExecAsOwner opens a separate
 * session when the database is on a server.
 */
#include "tests/support/module_fixture.h"

#include <fstream>
#include <sstream>

#include "module/host/w_dberror.h"
#include "module/main_window/module_entry.h"
#include "runtime/datawindow/library.h"
#include "runtime/value.h"
#include "sqldb/database.h"

namespace kestrova::testing {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path SourceDir() { return std::filesystem::path(KESTROVA_SOURCE_DIR); }

}  // namespace

void CreateHospitalDatabase(const std::string& location, bool demo) {
  sqldb::Error error;
  auto db = sqldb::Database::Open(location, true, &error);
  ASSERT_NE(db, nullptr) << error.text;
  error = db->ExecuteScript(ReadFile(SourceDir() / "db" / "schema.sql"));
  ASSERT_TRUE(error.ok()) << error.text;
  if (demo) {
    error = db->ExecuteScript(ReadFile(SourceDir() / "db" / "demo.sql"));
    ASSERT_TRUE(error.ok()) << error.text;
  }
  error = db->Commit();
  ASSERT_TRUE(error.ok()) << error.text;
}

void ModuleTest::SetUp() {
  directory = fresh_.folder().path();
  database = fresh_.location();
  CreateHospitalDatabase(database, demo_);
  // A fatal assertion leaves only the function it stands in, so a failure in
  // CreateHospitalDatabase has to be checked for here.
  if (HasFatalFailure()) return;

  std::string error;
  library_ = rt::dw::Library::Load((SourceDir() / "module" / "datawindows").string(), &error);
  ASSERT_NE(library_, nullptr) << error;
  rt::dw::SetDataWindowLibrary(library_);

  // The module works as a workstation does: on the server as the
  // workstations' role, which has the rows of the tables and no other right.
  app = std::make_unique<host::Application>(person);
  ASSERT_TRUE(app->Connect(fresh_.workstation_location(), &error)) << error;
  kestrova_register_windows(app->environment().registry());
}

void ModuleTest::TearDown() {
  // The application goes first, while the library is still set. Faults are process-wide and would
  // otherwise strike the next test.
  app.reset();
  rt::dw::SetDataWindowLibrary(nullptr);
  sqldb::Database::ClearFaults();
}

void ModuleTest::ExecAsOwner(const std::string& sql) {
  if (!fresh_.on_server()) {
    Exec(sql);
    return;
  }
  sqldb::Error error;
  // A session of its own, so it must commit for the module to see the change; it closes on return.
  auto owner = sqldb::Database::Open(database, false, &error);
  ASSERT_NE(owner, nullptr) << error.text;
  error = owner->Execute(sql);
  ASSERT_TRUE(error.ok()) << error.text << "\n" << sql;
  error = owner->Commit();
  ASSERT_TRUE(error.ok()) << error.text;
}

void ModuleTest::AddDefinition(std::string_view json) {
  std::string error;
  std::shared_ptr<const rt::dw::Definition> definition = rt::dw::Definition::Parse(json, &error);
  ASSERT_NE(definition, nullptr) << error;
  library_->Add(std::move(definition));
}

// The reference is to a member that is filled when the window opens, so read it after the action
// that fails and do not copy it beforehand.
std::pair<std::string, std::string>& ModuleTest::WatchDbError() {
  person.InModal("w_dberror", [this](rt::Window& shown) {
    auto& dberror = dynamic_cast<host::w_dberror&>(shown);
    dberror_ = {dberror.st_message->text, dberror.st_detail->text};
    rt::Close(shown);
  });
  return dberror_;
}

void ModuleTest::LogOn(const std::string& id, const std::string& ksdm, const char* level) {
  host::str_login& login = app->login();
  login.userid = rt::Value(id);
  login.ksdm = rt::Value(ksdm);
  // `level` must be the text of a decimal number, as the parsed result is dereferenced.
  login.yhzdj = rt::Value(*rt::Decimal::Parse(level));
}

void ModuleTest::SetPermissions(const std::string& id, const std::vector<std::string>& codes) {
  // For someone without codes this meets no row, which Exec accepts. An empty `codes` leaves the
  // person with none.
  Exec("DELETE FROM xt_yhqx WHERE yhid = '" + id + "'");
  for (const std::string& code : codes) {
    Exec("INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('" + id + "', '" + code + "')");
  }
}

void ModuleTest::Exec(const std::string& sql) {
  host::n_cst_tr& sqlca = app->sqlca();
  // 100: a statement that met no row, which is no failure here.
  const long sqlcode = sqlca.Execute(sql);
  ASSERT_TRUE(sqlcode == 0 || sqlcode == 100) << sqlca.sqlerrtext() << "\n" << sql;
  ASSERT_EQ(sqlca.Commit(), 0) << sqlca.sqlerrtext();
}

}  // namespace kestrova::testing
