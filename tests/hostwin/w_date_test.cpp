// The date window w_date and the staff-kind question w_xzryfl opened as the
// form buttons open them, a person's part played by the scripted front end.

#include "module/host/w_date.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/str_calendar.h"
#include "module/host/w_xzryfl.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace {

using host::w_date;
using host::w_xzryfl;
using rt::Value;

// Fixes the server's clock at 2026-03-05 21:07:09 for each test, so that the date the window
// proposes is known. OpenDate scripts the person's part, opens the window and returns when it is
// gone; Answer then reads the date text, or the empty text, from the shared message object.
class WDateTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Month and day have one digit, so the expected "2026-03-05" also shows the padding with
    // zeros.
    rt::DateTime moment{*rt::Date::FromYmd(2026, 3, 5), *rt::Time::FromHms(21, 7, 9)};
    sqldb::Database::SetServerTime(moment.ToJulian());
  }
  void TearDown() override {
    // The server time is set through a static function and not on this test's own database object,
    // so it would carry over into later tests if it were not taken back here.
    sqldb::Database::SetServerTime(std::nullopt);
    ModuleTest::TearDown();
  }

  // Opens the date window at 1330, `y` as a date button does.
  void OpenDate(std::function<void(w_date&)> act, const Value& y = Value::Long(64)) {
    host::str_calendar request;
    request.x = Value::Long(1330);
    request.y = y;
    // The script must be in place before the window opens, because OpenWithParm comes back only
    // after the modal window has ended. The cast to a reference throws if the window opened under
    // this name is of another class.
    person.InModal("w_date", [act](rt::Window& window) { act(dynamic_cast<w_date&>(window)); });
    // A stale answer of an earlier window must not come back.
    host::message().stringparm = Value("2000-01-01");
    rt::OpenWithParm("w_date", request);
  }

  Value Answer() { return host::message().stringparm; }
};

TEST_F(WDateTest, ProposesTheServersTodayAtTheRequestedPlace) {
  OpenDate([](w_date& window) {
    EXPECT_EQ(window.x, 1330);
    EXPECT_EQ(window.y, 64);
    EXPECT_EQ(window.em_date->text, "2026-03-05");
    // Peek gives the bare pointers, so this asks whether the focus is on that very control.
    EXPECT_EQ(window.GetFocus().Peek(), window.em_date.Peek());
    // Confirmed without typing, so the proposed date itself becomes the answer.
    EXPECT_EQ(window.Confirm(), 1);
  });
  EXPECT_EQ(Answer(), Value("2026-03-05"));
}

TEST_F(WDateTest, ANullPositionPlacesTheWindowAtZero) {
  OpenDate(
      [](w_date& window) {
        EXPECT_EQ(window.x, 1330);
        // Only the null coordinate becomes 0; x keeps its 1330.
        EXPECT_EQ(window.y, 0);
        window.Cancel();
      },
      Value::Null(rt::Type::Long));
  EXPECT_EQ(Answer(), Value(""));
}

TEST_F(WDateTest, AValidTypedDateIsAnsweredAsYearMonthDay) {
  struct Case {
    const char* typed;
    const char* answer;
  };
  // In order: a leap day that exists, slashes with one-digit parts that get padded, eight digits
  // without separators, and a time of day that is dropped.
  const std::vector<Case> cases = {
      {"2024-02-29", "2024-02-29"},
      {"2024/3/5", "2024-03-05"},
      {"20241231", "2024-12-31"},
      {"2024-03-05 21:07:09", "2024-03-05"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    OpenDate([&](w_date& window) {
      EXPECT_TRUE(rt::PersonSetText(window, "em_date", test.typed));
      EXPECT_TRUE(rt::PersonClick(window, "cb_ok"));
    });
    EXPECT_EQ(Answer(), Value(test.answer));
  }
  // Checked after the loop, so it holds for all four texts.
  EXPECT_TRUE(person.message_boxes().empty());
}

TEST_F(WDateTest, ATextThatIsNoDateIsRefusedAndTheWindowStaysOpen) {
  // 2023 is no leap year, there is no month 13, and the last two texts hold no date at all.
  for (const char* typed : {"2023-02-29", "2024-13-01", "abc", ""}) {
    SCOPED_TRACE(typed);
    // The notices pile up over the loop, so the count before each opening is needed to see that
    // exactly one was added.
    const size_t notices = person.message_boxes().size();
    OpenDate([&](w_date& window) {
      window.TypeDate(typed);
      // A refusal keeps the window open, so the same opening can go on to a good date, and that
      // second date is the answer checked below.
      EXPECT_EQ(window.Confirm(), -1);
      EXPECT_EQ(window.state(), rt::Window::State::Open);
      window.TypeDate("2024-03-05");
      EXPECT_EQ(window.Confirm(), 1);
    });
    // ASSERT rather than EXPECT, because back() on the next line needs at least one notice.
    ASSERT_EQ(person.message_boxes().size(), notices + 1);
    EXPECT_EQ(person.message_boxes().back().request.text, "请输入正确的日期！");
    EXPECT_EQ(Answer(), Value("2024-03-05"));
  }
}

TEST_F(WDateTest, EveryWayOfLeavingWithoutADateAnswersTheEmptyText) {
  // The last way neither confirms nor closes, and the answer is empty all the same. OpenDate puts
  // "2000-01-01" in the message first, so an empty text shows that the window wrote its own
  // answer.
  const std::vector<std::function<void(w_date&)>> ways = {
      [](w_date& window) { EXPECT_TRUE(rt::PersonClick(window, "cb_cancel")); },
      [](w_date& window) { EXPECT_TRUE(rt::PersonPressEscape(window)); },
      [](w_date& window) { EXPECT_EQ(rt::Close(window), 1); },
      [](w_date& window) { window.TypeDate("abc"); },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(i);
    OpenDate(ways[i]);
    EXPECT_EQ(Answer(), Value(""));
  }
}

// What a calendar of a front end reads and writes: the day the window
// counts as today, the date its text reads as, and a picked day, which is
// answered as a typed one.
TEST_F(WDateTest, ACalendarReadsTodayAndTheTypedDateAndItsPickIsAnswered) {
  // The same day as the server time set in SetUp; the two must be changed together.
  const Value today(*rt::Date::FromYmd(2026, 3, 5));
  OpenDate([&](w_date& window) {
    EXPECT_EQ(window.Today(), today);
    EXPECT_EQ(window.TypedDate(), today);
    window.TypeDate("2024/3/9");
    EXPECT_EQ(window.TypedDate(), Value(*rt::Date::FromYmd(2024, 3, 9)));
    window.TypeDate("abc");
    // Text that reads as no date gives null here and raises no notice by itself; the refusal comes
    // with Confirm.
    EXPECT_TRUE(window.TypedDate().IsNull());
    EXPECT_EQ(window.Today(), today);  // what is typed is no today
    // A pick only rewrites the text field, in the padded form. The window stays open until cb_ok,
    // which then answers that text.
    window.PickDate(*rt::Date::FromYmd(2024, 12, 31));
    EXPECT_EQ(window.em_date->text, "2024-12-31");
    EXPECT_TRUE(rt::PersonClick(window, "cb_ok"));
  });
  EXPECT_EQ(Answer(), Value("2024-12-31"));
}

// The staff-kind question takes its place from a text and answers with a text, both through the
// message object, so the tests need no clock of their own.
class WXzryflTest : public kestrova::testing::ModuleTest {
 protected:
  void OpenQuestion(std::function<void(w_xzryfl&)> act) {
    person.InModal("w_xzryfl", [act](rt::Window& window) { act(dynamic_cast<w_xzryfl&>(window)); });
    // The position travels as one text, x before the ^ and y after it: "110^380" must give x 110
    // and y 380.
    rt::OpenWithParm("w_xzryfl", std::string("110^380"));
  }
};

TEST_F(WXzryflTest, PlacesItselfAtTheButtonsCornerAndAnswersTheKindChosen) {
  struct Case {
    const char* name;
    std::function<void(w_xzryfl&)> act;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"inside", [](w_xzryfl& w) { EXPECT_TRUE(rt::PersonClick(w, "cb_bnry")); }, "BNRY"},
      {"outside", [](w_xzryfl& w) { EXPECT_TRUE(rt::PersonClick(w, "cb_bwry")); }, "BWRY"},
      {"cancel", [](w_xzryfl& w) { EXPECT_TRUE(rt::PersonClick(w, "cb_cancel")); }, ""},
      {"Esc", [](w_xzryfl& w) { EXPECT_TRUE(rt::PersonPressEscape(w)); }, ""},
      {"close box", [](w_xzryfl& w) { EXPECT_EQ(rt::Close(w), 1); }, ""},
      // The open parameter itself must not come back as the answer.
      {"left open", [](w_xzryfl&) {}, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The position is checked before the scripted way runs, since most of the ways close the
    // window.
    OpenQuestion([&](w_xzryfl& window) {
      EXPECT_EQ(window.x, 110);
      EXPECT_EQ(window.y, 380);
      test.act(window);
    });
    EXPECT_EQ(host::message().stringparm, Value(test.answer));
  }
}

}  // namespace
