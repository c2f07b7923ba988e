// The program installed from the build into a folder of its own: what the
// installation holds, that nothing in it names the source tree, and that
// the installed program runs from another folder on a fresh database that
// it keeps in the person's data folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/running_program.h"
#include "tests/support/file_permissions.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;

// The build installed into a temporary prefix, removed at the end.
class InstalledProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrova_install_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    prefix_ = made;
    // Stripped, so that what the build recorded for debuggers does not
    // stand in for what the program itself holds.
    const Outcome installed = RunCommand(
        {KESTROVA_CMAKE_COMMAND, "--install", KESTROVA_BINARY_DIR, "--prefix", prefix_.string(), "--strip"},
        prefix_ / "install.txt");
    ASSERT_EQ(installed.exit_status, 0) << installed.output;
    std::filesystem::remove(prefix_ / "install.txt");
  }

  void TearDown() override {
    std::error_code ignored;
    if (!prefix_.empty()) std::filesystem::remove_all(prefix_, ignored);
  }

  std::filesystem::path Program() const { return prefix_ / KESTROVA_INSTALL_BINDIR / "kestrova"; }
  std::filesystem::path Share() const { return prefix_ / KESTROVA_INSTALL_DATADIR; }

  std::filesystem::path prefix_;
};

// The number of files in `folder` whose names end in `ending`.
size_t CountFiles(const std::filesystem::path& folder, const std::string& ending) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().string().ends_with(ending)) ++count;
  }
  return count;
}

TEST_F(InstalledProgramTest, HoldsTheProgramItsLibrariesDefinitionsScriptsAndDesktopEntry) {
  const std::filesystem::path libraries = prefix_ / KESTROVA_INSTALL_LIBDIR;
  std::vector<std::filesystem::path> expected = {Program()};
  for (const char* library : {"libkestrova_sqldb.so", "libkestrova_runtime.so", "libkestrova_host.so",
                              "libkestrova.so", "libkelvaro.so", "libkestrova_desktop.so"}) {
    expected.push_back(libraries / library);
  }
  for (const char* script : {"schema.sql", "demo.sql", "security.sql", "demo_logon.sql"}) {
    expected.push_back(Share() / "kestrova" / "db" / script);
  }
  expected.push_back(Share() / "applications" / "kestrova.desktop");
  expected.push_back(Share() / "icons" / "hicolor" / "scalable" / "apps" / "kestrova.svg");
  for (const std::filesystem::path& file : expected) {
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
  const std::filesystem::path definitions = std::filesystem::path(KESTROVA_SOURCE_DIR) / "module" / "datawindows";
  EXPECT_EQ(CountFiles(Share() / "kestrova" / "datawindows", ".json"), CountFiles(definitions, ".json"));
  EXPECT_EQ(CountFiles(Share() / "kestrova" / "datawindows", ""), CountFiles(definitions, ".json"))
      << "only the definitions";
  EXPECT_FALSE(std::filesystem::exists(Program().parent_path() / "kestrova.source-tree"));
  // The scripts alone: the log-on settings are made with each database,
  // with a password and keys of its own, never shipped with the program.
  EXPECT_EQ(CountFiles(Share() / "kestrova" / "db", ""), 5u);

  const std::string entry = ReadFile(Share() / "applications" / "kestrova.desktop");
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=kestrova --gui\n",
                           "\nIcon=kestrova\n", "\nTerminal=false\n"}) {
    EXPECT_THAT(entry, HasSubstr(line));
  }
  EXPECT_THAT(ReadFile(Share() / "icons" / "hicolor" / "scalable" / "apps" / "kestrova.svg"),
              HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
}

TEST_F(InstalledProgramTest, NothingInstalledNamesTheSourceOrBuildTree) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer compiles the source files' paths into the code it
  // instruments, for its reports; stripping leaves them in.
  GTEST_SKIP() << "a sanitized build names its sources by design";
#endif
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix_)) {
    if (!entry.is_regular_file()) continue;
    const std::string content = ReadFile(entry.path());
    EXPECT_EQ(content.find(KESTROVA_SOURCE_DIR), std::string::npos) << entry.path();
    EXPECT_EQ(content.find(KESTROVA_BINARY_DIR), std::string::npos) << entry.path();
  }
}

TEST_F(InstalledProgramTest, RunsFromAnotherFolderOnAFreshDatabaseInThePersonsDataFolder) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "the default database file in the person's data folder";
  RunningProgram program(Program());
  const std::filesystem::path root = program.folder();  // also the program's working folder
  const struct {
    std::string name;
    std::filesystem::path home;
    std::string data_setting;
    std::filesystem::path folder;  // where the database is kept
  } cases[] = {
      {"DataHome", root / "a", "XDG_DATA_HOME=" + (root / "a" / "data").string(), root / "a" / "data" / "kestrova"},
      {"NoDataHome", root / "b", "XDG_DATA_HOME=", root / "b" / ".local" / "share" / "kestrova"},
      {"RelativeDataHome", root / "c", "XDG_DATA_HOME=data", root / "c" / ".local" / "share" / "kestrova"},
  };
  for (const auto& c : cases) {
    const testsupport::CreationMask usual(testsupport::kUsualMask);
    const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"},
                                        "period 2026-01-01 2026-12-31\nbar 护理缺陷上报\n",
                                        {"HOME=" + c.home.string(), c.data_setting});
    ASSERT_EQ(outcome.exit_status, 0) << c.name << "\n" << outcome.output;
    // The demo defect report of cardiology, listed.
    EXPECT_THAT(outcome.output, HasSubstr("护理缺陷上报查询")) << c.name;
    EXPECT_THAT(outcome.output, HasSubstr("| 1001 | 心内科病区 |")) << c.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "hospital.db")) << c.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "kelvaro.settings")) << c.name;
    // The folders it made hold patients: its owner's alone.
    EXPECT_EQ(testsupport::Permissions(c.folder.string()), 0700) << c.name;
    EXPECT_EQ(testsupport::Permissions(c.folder.parent_path().string()), 0700) << c.name;
  }
  // Neither a relative data folder nor the source tree's var/ counts.
  EXPECT_FALSE(std::filesystem::exists(root / "data"));
  EXPECT_FALSE(std::filesystem::exists(root / "var"));
}

TEST_F(InstalledProgramTest, ItsHelpNamesThePersonsDataFolderAndTheInstalledDefinitions) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "the help names the default database file; it opens none";
  RunningProgram program(Program());
  const std::filesystem::path data = program.folder() / "data";
  const Outcome outcome = program.RunApart({"--help"}, "", {"XDG_DATA_HOME=" + data.string()});
  EXPECT_EQ(outcome.exit_status, 0) << outcome.errors;
  EXPECT_THAT(outcome.output, HasSubstr("（默认：" + (data / "kestrova" / "hospital.db").string() + "）"));
  EXPECT_THAT(outcome.output, HasSubstr("（默认：" + (Share() / "kestrova" / "datawindows").string() + "）"));
  EXPECT_EQ(program.RunApart({"--version"}, "").output, "kestrova " KESTROVA_VERSION "\n");
}

}  // namespace
}  // namespace kestrova_app_test
