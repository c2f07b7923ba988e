// The inspection query when the server is away: the loss is told once in
// place of the period's refusal, the list stays, and the next 检索 runs.
// A file has no connection to lose: the tests need the test server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module/host/connection_watch.h"
#include "runtime/builtins.h"
#include "tests/evaluation_windows/hlzljccx_fixture.h"
#include "tests/support/server_outage.h"

namespace kestrova {
namespace {

const std::string kLost = std::string(host::kConnectionLost) + "\r\n" + std::string(host::kActionNotDone);

class InspectionQueryLostConnectionTest : public testing::InspectionQueryTest {
 protected:
  void SetUp() override {
    if (!testsupport::TestsOnServer()) GTEST_SKIP() << "a database file has no connection to lose";
    InspectionQueryTest::SetUp();
    if (HasFatalFailure()) return;
    outage_ = std::make_unique<testsupport::ServerOutage>(database);
  }
  void TearDown() override {
    outage_.reset();
    InspectionQueryTest::TearDown();
  }
  std::unique_ptr<testsupport::ServerOutage> outage_;
};

TEST_F(InspectionQueryLostConnectionTest, ARetrievalWhileTheServerIsAwayIsToldAsTheLossAndTheNextOneRuns) {
  Open();
  Retrieve();
  const std::vector<int> listed = Listed();
  ASSERT_FALSE(listed.empty());
  outage_->Away();
  Retrieve();
  // Not "起始日期不是有效日期！".
  EXPECT_EQ(Messages(), std::vector<std::string>{kLost});
  EXPECT_EQ(Listed(), listed);
  outage_->Back();
  Retrieve();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Listed(), listed);
}

TEST_F(InspectionQueryLostConnectionTest, OpenedWhileTheServerIsAwayItProposesTheWorkstationsTodayAndRetrievesLater) {
  LogOn("10007", "0101", "2");
  outage_->Away();
  window = rt::Open("w_hlzlpj_hlzljccx").As<w_hlzlpj_hlzljccx>();
  ASSERT_TRUE(window.IsValid());
  EXPECT_EQ(Messages(), std::vector<std::string>{kLost});
  const std::string today = rt::String(rt::Today(), rt::Value("yyyy-mm-dd")).AsString();
  EXPECT_EQ(window->uo_1->em_1->text, today);
  EXPECT_EQ(window->uo_1->em_2->text, today);
  outage_->Back();
  Click("cb_js");
  EXPECT_EQ(Messages().size(), 1u) << Messages().back();
}

}  // namespace
}  // namespace kestrova
