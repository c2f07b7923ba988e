// A server that stops answering while a person works (run against the test
// server only): the window waits no longer than the location's statement
// timeout and a grace, tells the person in the program's words with the
// database's reason, and answers again.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/support/test_database.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};

// The server processes of the program's sessions on the database at
// `location`: every one but the asking session's own.
std::vector<pid_t> ProgramBackends(const std::string& location) {
  std::vector<pid_t> backends;
  sqldb::Error error;
  auto db = sqldb::Database::Open(location, false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return backends;
  auto statement = db->Prepare(
      "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
      "AND application_name = 'kestrova'",
      &error);
  EXPECT_NE(statement, nullptr) << error.text;
  while (statement != nullptr && statement->Step(&error)) {
    backends.push_back(static_cast<pid_t>(statement->Column(0).AsInt()));
  }
  return backends;
}

// Waits up to `limit` until `file` holds `text`; whether it does.
bool WaitForText(const std::filesystem::path& file, const std::string& text, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (ReadFile(file).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(ServerStallTest, AStoppedServerEndsTheWaitWithAMessageAndTheWindowAnswersAgain) {
  if (!testsupport::TestsOnServer()) GTEST_SKIP() << "needs a database server (KESTROVA_TEST_SERVER)";
  RunningProgram program;
  ASSERT_EQ(program.Run(kHeadNurse, "").exit_status, 0) << "the database is made";
  const std::string location = program.database() + "&statement_timeout=1";

  // The actions come through a pipe, line by line, while the test watches.
  const std::filesystem::path actions = program.folder() / "actions.fifo";
  ASSERT_EQ(mkfifo(actions.c_str(), 0600), 0);
  std::vector<std::string> arguments = kHeadNurse;
  arguments.insert(arguments.end(), {"--script", actions.string()});
  const Launched run = program.Launch(arguments, "", {"KESTROVA_DATABASE=" + location});
  ASSERT_GT(run.pid, 0);
  const int writer = open(actions.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  auto send = [&](const std::string& line) {
    EXPECT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  };
  send("period 2026-01-01 2026-12-31\n");
  ASSERT_TRUE(WaitForText(run.output, "命令> period", std::chrono::seconds(30))) << ReadFile(run.output);

  const std::vector<pid_t> backends = ProgramBackends(program.database());
  ASSERT_FALSE(backends.empty());
  for (pid_t backend : backends) EXPECT_EQ(kill(backend, SIGSTOP), 0);
  const auto stopped = std::chrono::steady_clock::now();
  send("bar 护理缺陷上报\n");
  send("help\n");
  const bool answered = WaitForText(run.output, "命令> help", std::chrono::seconds(60));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
  for (pid_t backend : backends) kill(backend, SIGCONT);
  close(writer);
  const Outcome outcome = RunningProgram::Finish(run, std::chrono::seconds(60));

  ASSERT_TRUE(answered) << outcome.output;
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string retrieval = Between(outcome.output, "bar 护理缺陷上报", "help");
  EXPECT_THAT(retrieval, HasSubstr("数据库服务器没有回答")) << retrieval;
  EXPECT_THAT(retrieval, HasSubstr("did not answer within 6 seconds")) << retrieval;
  EXPECT_LT(waited, 30) << "each stalled statement waits its own bound";
}

}  // namespace
}  // namespace kestrova_app_test
