// The main window's sessions losing their server connection: a save whose
// COMMIT went out unanswered is told from what the database holds, a save
// or a check that met the loss is told as the loss, once, with the form
// kept, and the next action reconnects. A file has no connection to lose:
// these tests need the test server (KESTROVA_TEST_SERVER).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module/host/connection_watch.h"
#include "module/main_window/record_types.h"
#include "module/qc_records/save_steps.h"
#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"
#include "tests/support/server_outage.h"

namespace kestrova {
namespace {

std::string Lost(std::string_view outcome) {
  return std::string(host::kConnectionLost) + "\r\n" + std::string(outcome);
}

class LostConnectionTest : public testing::QcRecordsTest {
 protected:
  void SetUp() override {
    if (!testsupport::TestsOnServer()) GTEST_SKIP() << "a database file has no connection to lose";
    QcRecordsTest::SetUp();
    if (HasFatalFailure()) return;
    outage_ = std::make_unique<testsupport::ServerOutage>(database);
  }
  void TearDown() override {
    sqldb::Database::ClearFaults();
    outage_.reset();
    QcRecordsTest::TearDown();
  }

  // The Save command as the person's action: the next action's start
  // reconnects what was lost.
  int32_t SaveAsAction() {
    return app->environment().dispatcher().Dispatch(*window->cb_save, "clicked").value_or(-2);
  }

  long Version(int32_t jlxh) { return Committed("SELECT bbh FROM hl_hlqxsb WHERE jlxh = " + std::to_string(jlxh)); }
  std::string StoredFsjg(int32_t jlxh) {
    rt::Value fsjg = rt::Value::Null(rt::Type::String);
    app->host_session().SelectInto("SELECT fsjg FROM hl_hlqxsb WHERE jlxh = :n", {rt::Value(jlxh)}, {fsjg});
    return fsjg.IsNull() ? "" : fsjg.AsString();
  }

  std::unique_ptr<testsupport::ServerOutage> outage_;
};

// A save whose connection is cut at its COMMIT, before the COMMIT is sent
// or after the server ran it: a new report or a stored one.
struct CommitCase {
  const char* name;
  bool stored_before;
  sqldb::Fault::Cut cut;
};

class UnansweredCommitTest : public LostConnectionTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(UnansweredCommitTest, IsToldFromTheDatabaseAndTheNextSaveGoesOn) {
  const CommitCase& c = GetParam();
  OpenHeadNurse();
  StartReport(10);
  Set("fsjg", rt::Value("第一稿"));
  if (c.stored_before) {
    ASSERT_EQ(Save(), 0);
    Set("fsjg", rt::Value("第二稿"));
  }
  const int32_t jlxh = c.stored_before ? FormNumber() : 0;
  const long version = c.stored_before ? Version(jlxh) : -1;
  const size_t before = person.message_boxes().size();
  sqldb::Database::AddFault({.match = "COMMIT", .cut = c.cut});
  const bool committed = c.cut == sqldb::Fault::Cut::kAfterRunning;
  EXPECT_EQ(Save(), committed ? 0 : -1);
  const int32_t number = FormNumber();
  ASSERT_GT(number, 0);
  if (committed) {
    EXPECT_EQ(Messages(before), std::vector<std::string>{Lost("已保存，记录号 " + std::to_string(number))});
    EXPECT_EQ(person.notices().back(), "已保存，记录号 " + std::to_string(number));
    EXPECT_FALSE(window->cb_save->enabled);
  } else {
    EXPECT_EQ(Messages(before), std::vector<std::string>{Lost(qc::kSaveNotStored)});
    EXPECT_TRUE(window->cb_save->enabled) << "the form is kept to be saved again";
  }
  EXPECT_EQ(StoredRows("hl_hlqxsb", number), committed || c.stored_before ? 1 : 0);
  if (c.stored_before) {
    EXPECT_EQ(Version(number), committed ? version + 1 : version);
  }
  EXPECT_EQ(StoredFsjg(number), committed ? (c.stored_before ? "第二稿" : "第一稿") : (c.stored_before ? "第一稿" : ""));
  EXPECT_FALSE(app->connection_watch().Lost());
  // The next save, of the same form or of its next change, goes through.
  Set("fsjg", rt::Value("第三稿"));
  EXPECT_EQ(SaveAsAction(), 0) << ::testing::PrintToString(Messages(before));
  EXPECT_EQ(FormNumber(), number);
  EXPECT_EQ(StoredRows("hl_hlqxsb", number), 1);
  EXPECT_EQ(StoredFsjg(number), "第三稿");
  if (jlxh != 0) {
    EXPECT_EQ(number, jlxh);
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, UnansweredCommitTest,
                         ::testing::Values(CommitCase{"NewReportCommitted", false, sqldb::Fault::Cut::kAfterRunning},
                                           CommitCase{"NewReportNotSent", false, sqldb::Fault::Cut::kBeforeSending},
                                           CommitCase{"StoredReportCommitted", true, sqldb::Fault::Cut::kAfterRunning},
                                           CommitCase{"StoredReportNotSent", true, sqldb::Fault::Cut::kBeforeSending}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LostConnectionTest, ARestartBetweenActionsIsNotEvenNoticed) {
  OpenHeadNurse();
  StartReport(10);
  outage_->EndSessions();
  EXPECT_EQ(SaveAsAction(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(StoredRows("hl_hlqxsb", FormNumber()), 1);
}

TEST_F(LostConnectionTest, ASaveWhileTheServerIsAwayIsToldAsTheLossOnceAndTheNextSaveGoesThrough) {
  OpenHeadNurse();
  StartReport(10);
  outage_->Away();
  EXPECT_EQ(Save(), -1);
  // Not the date check's "发生时间不能大于当前时间！" over ORA-03114.
  EXPECT_EQ(Messages(), std::vector<std::string>{Lost(host::kActionNotDone)});
  EXPECT_TRUE(window->cb_save->enabled);
  outage_->Back();
  EXPECT_EQ(SaveAsAction(), 0);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(StoredRows("hl_hlqxsb", FormNumber()), 1);
}

TEST_F(LostConnectionTest, TheOutlookBarKeepsItsItemsWhenThePermissionsCannotBeRead) {
  OpenHeadNurse({"qx_hlzlpj", "qx_hlzlpj_bljc"});
  const size_t items = window->dw_bar->items().size();
  ASSERT_GT(items, 0u);
  outage_->Away();
  ClickItem(kEvaluationGroup);
  EXPECT_EQ(window->dw_bar->items().size(), items) << "the rights are not gone";
  EXPECT_EQ(Messages(), std::vector<std::string>{Lost(host::kActionNotDone)});
  outage_->Back();
  app->environment().dispatcher().Run("next action", [&] { ClickItem(kEvaluationGroup); });
  EXPECT_GT(window->dw_bar->items().size(), items) << "the evaluation group opened";
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace kestrova
