// The main window's start-up period, first list and close protocol.
#include <string>

#include <gtest/gtest.h>

#include "module/main_window/w_vomrak.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

// Opens the window under a fixed database clock and given permissions, then checks its period, its
// first list and how it closes. ServerDay and LogOn must come before OpenWindow, because the
// period and the list are settled while the window opens. The close cases add one queued answer
// and compare the question asked with the outcome.
class StartupTest : public testing::ModuleTest {
 protected:
  void TearDown() override {
    // The clock is static and outlives the test; left set, it would give later tests this test's
    // day.
    sqldb::Database::SetServerTime(std::nullopt);
    ModuleTest::TearDown();
  }

  // Sets the database server's clock to the given day at 10:00.
  static void ServerDay(int y, int m, int d) {
    // The results are dereferenced unchecked, so the day must exist in the calendar.
    rt::DateTime moment{*rt::Date::FromYmd(y, m, d), *rt::Time::FromHms(10, 0, 0)};
    sqldb::Database::SetServerTime(moment.ToJulian());
  }

  rt::Ref<w_vomrak> OpenWindow() {
    rt::Ref<w_vomrak> window = rt::Open("w_vomrak").As<w_vomrak>();
    // An ASSERT cannot be used in a function that returns a value, so a failed opening is reported
    // and the invalid reference still returned.
    EXPECT_TRUE(window.IsValid());
    return window;
  }
};

TEST_F(StartupTest, PeriodFollowsTheServerDateAndTheDefectListIsShown) {
  ServerDay(2026, 6, 15);
  LogOn("10007", "0101", "2");
  rt::Ref<w_vomrak> window = OpenWindow();
  // The period runs from 1 January of the server's year to the server's day.
  EXPECT_EQ(window->uo_1->em_1->text, "2026-01-01");
  EXPECT_EQ(window->uo_1->em_2->text, "2026-06-15");
  EXPECT_FALSE(window->dw_zdy->visible);
  EXPECT_EQ(window->dw_bar->ii_iconid, 10);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_TRUE(person.runtime_errors().empty());
}

TEST_F(StartupTest, WithoutTheDefectPermissionNothingIsRetrieved) {
  // On 1 January both ends of the period fall on the same day.
  ServerDay(2026, 1, 1);
  LogOn("19000", "0101", "2");
  SetPermissions("19000", {"qx_hlycsb"});
  rt::Ref<w_vomrak> window = OpenWindow();
  EXPECT_EQ(window->uo_1->em_1->text, "2026-01-01");
  EXPECT_EQ(window->uo_1->em_2->text, "2026-01-01");
  // Item 45 is permitted and shown, yet its list is not opened in place of item 10's.
  EXPECT_EQ(window->dw_1->DataObject(), "");
  ASSERT_EQ(window->dw_bar->items().size(), 1u);
  EXPECT_EQ(window->dw_bar->items()[0].id, 45);
}

struct CloseCase {
  const char* name;
  bool unsaved;
  int answer;
  bool closes;
  const char* question;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseProtocolTest : public StartupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseProtocolTest, AsksOnceAndClosesByTheAnswer) {
  const CloseCase& c = GetParam();
  LogOn("19000", "0101", "2");
  SetPermissions("19000", {});
  rt::Ref<w_vomrak> window = OpenWindow();
  // The save button's enabled state is what marks unsaved changes, and so picks the question.
  window->cb_save->enabled = c.unsaved;
  person.AnswerMessageBox(c.answer);
  // Counted first, so that only the boxes shown by closing are compared.
  const size_t asked_before = person.message_boxes().size();
  EXPECT_EQ(rt::Close(*window), c.closes ? 1 : -1);
  EXPECT_EQ(window.IsValid(), !c.closes);
  ASSERT_EQ(person.message_boxes().size(), asked_before + 1);
  EXPECT_EQ(person.message_boxes().back().request.title, "确认");
  EXPECT_EQ(person.message_boxes().back().request.text, c.question);
}

const char* const kUnsaved = "您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？";
const char* const kLeave = "您确认要退出vomrak吗？";

// Answer 1 is yes, 2 is no. No to saving still closes the window; only no to leaving keeps it
// open, and Close then gives -1.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseProtocolTest,
    ::testing::Values(CloseCase{"UnsavedNo", true, 2, true, kUnsaved},
                      CloseCase{"UnsavedYesSaved", true, 1, true, kUnsaved},
                      CloseCase{"LeaveNo", false, 2, false, kLeave},
                      CloseCase{"LeaveYes", false, 1, true, kLeave}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova
