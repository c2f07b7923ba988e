// The date buttons: the host's date window opened beside the column's label
// and following the last click, the date chosen written as that day, and no
// change for a cancelled window or an answer that is no date.

#include <gtest/gtest.h>

#include <string>

#include "module/form_editing/field_placement.h"
#include "module/host/w_date.h"
#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

struct PlacementCase {
  std::string name;
  FieldPlacement placement;
  int32_t field_x;
  int32_t field_y;
  int32_t x;
  int32_t y;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

FieldPlacement Geometry(int32_t click_y, rt::Decimal zoom) {
  FieldPlacement placement;
  placement.grid_x = 850;
  placement.grid_y = 160;
  placement.toolbar_height = 100;
  placement.click_y = click_y;
  placement.window_height = 1500;
  placement.zoom = zoom;
  return placement;
}

const PlacementCase kPlacements[] = {
    // The worked examples of the date window: above the click when the room
    // below is missing, below it otherwise.
    {"AboveTheClick", Geometry(600, *rt::Decimal::Parse("1.2")), 400, 300, 1330, 64},
    {"BelowTheClick", Geometry(100, *rt::Decimal::Parse("1.2")), 400, 300, 1330, 360},
    // S + 796 equal to the window's height still fits below.
    {"ExactlyFitting", Geometry(444, rt::Decimal(1)), 400, 300, 1250, 704},
    // A label below the window's bottom edge: the click height alone.
    {"LabelBelowTheWindow", Geometry(600, rt::Decimal(1)), 400, 1501, 1250, 600},
    // A half unit is rounded to the nearer whole unit.
    {"RoundedX", Geometry(100, *rt::Decimal::Parse("1.25")), 2, 300, 853, 360},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesTheDateWindowBesideTheField) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlaceX(c.placement, c.field_x), c.x);
  EXPECT_EQ(PlaceY(c.placement, c.field_y, kDateWindowLift), c.y);
}

INSTANTIATE_TEST_SUITE_P(Fields, Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return info.param.name; });

class DateButtonsTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    NewForm("d_hlqxsb", 10);
    ASSERT_EQ(Grid().SetItem(1, "fssj", Moment(2026, 12, 1, 8)), 1);
  }

  static Value Moment(int year, int month, int day, int hour) {
    return Value(rt::DateTime{*rt::Date::FromYmd(year, month, day), *rt::Time::FromHms(hour, 0, 0)});
  }

  // The next date window: notes where it opened, then `act` plays the
  // person.
  void InDateWindow(std::function<void(host::w_date&)> act) {
    person.InModal("w_date", [this, act](rt::Window& window) {
      at_x = window.x;
      at_y = window.y;
      act(dynamic_cast<host::w_date&>(window));
    });
  }

  int32_t at_x = 0;
  int32_t at_y = 0;
};

TEST_F(DateButtonsTest, ThePickedDateBecomesTheColumnsDay) {
  InDateWindow([](host::w_date& date) {
    date.TypeDate("2026-12-05");
    EXPECT_EQ(date.Confirm(), 1);
  });
  Grid().PersonClick(1, "calendar_fssj", 0, 100);
  EXPECT_EQ(Grid().GetItemDateTime(1, "fssj"), Moment(2026, 12, 5, 0));
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked("fssj"));
  // Beside the label fssj_t (x 1128) of the grid at 366, below the click:
  // 100 pixels are 400 units, 148 below the header band of 252.
  EXPECT_EQ(at_x, 366 + 1128);
  EXPECT_EQ(at_y, 212 + 148 + 252);
}

TEST_F(DateButtonsTest, NearTheBottomTheWindowOpensAboveTheClick) {
  InDateWindow([](host::w_date& date) { date.Cancel(); });
  Grid().PersonClick(1, "calendar_fxsj", 0, 300);
  EXPECT_EQ(at_x, 366 + 2247);
  EXPECT_EQ(at_y, 212 + 948 + 252 - 796);
}

// A label lower in the form than the window is high gives no position of
// its own: the window opens at the click height.
TEST_F(DateButtonsTest, ALabelBelowTheWindowsHeightOpensAtTheClickHeight) {
  InDateWindow([](host::w_date& date) { date.Cancel(); });
  Grid().PersonClick(1, "calendar_zgjsrq", 0, 300);
  EXPECT_EQ(at_x, 366 + 1688);
  EXPECT_EQ(at_y, 948);
}

TEST_F(DateButtonsTest, NoDateChosenChangesNothing) {
  InDateWindow([](host::w_date& date) { date.Cancel(); });
  Press("calendar_fssj");
  EXPECT_EQ(Grid().GetItemDateTime(1, "fssj"), Moment(2026, 12, 1, 8));
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_FALSE(Marked("fssj"));
}

// An answer that is no date is no choice, however the window came to give
// it.
TEST_F(DateButtonsTest, AnAnswerThatIsNoDateChangesNothing) {
  person.InModal("w_date", [](rt::Window& date) { rt::CloseWithReturn(date, Value("2026-02-30")); });
  Press("calendar_fssj");
  EXPECT_EQ(Grid().GetItemDateTime(1, "fssj"), Moment(2026, 12, 1, 8));
  EXPECT_FALSE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova::testing
