// The outlook bar: its items, the rows it paints, the item click and the
// highlight; and the calendar control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/uo_calendar.h"
#include "module/host/uo_outlookbar.h"
#include "module/host/w_base.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"

namespace {

using rt::EventCall;
using rt::EventResult;
using rt::Value;

// A window holding a bar, as the main window holds dw_bar.
class w_bar : public host::w_base {
 public:
  // The bar and the calendar come from the create event, not from the constructor itself, so both
  // references below hold nothing until rt::Open has run that event.
  w_bar() {
    SetClassName("w_bar");
    ExtendEvent("create", [this](EventCall&) -> EventResult {
      dw_bar = CreateControl<host::uo_outlookbar>("dw_bar");
      uo_1 = CreateControl<host::uo_calendar>("uo_1");
      return std::nullopt;
    });
  }
  rt::Ref<host::uo_outlookbar> dw_bar;
  rt::Ref<host::uo_calendar> uo_1;
};

class OutlookBarTest : public ::testing::Test {
 protected:
  // The class has to be registered before rt::Open, which finds it by name. bar is a plain pointer
  // taken out of the window's reference for short test code; it does not own the control and must
  // not be used once the window has closed.
  OutlookBarTest() {
    app.environment().registry().Register<w_bar>("w_bar");
    window = rt::Open("w_bar").As<w_bar>();
    bar = window->dw_bar.Get();
  }

  // The report items, the parent 50 and, for `open_group`, its children.
  void Build(bool open_group) {
    bar->of_clear();
    bar->of_additem("质量控制", "护理缺陷上报", "pic\\bmp\\dmwh2.bmp", Value::Long(10));
    bar->of_additem("质量控制", "意外拔管上报", "pic\\bmp\\dmwh2.bmp", Value::Long(20));
    bar->of_additem("质量控制", "护理质量评价", "pic\\bmp\\dmwh1.bmp", Value::Long(50), "PARENT");
    // The order matters here: the last item added decides which group of_paint shows. Without the
    // children that is "质量控制" with ids 10, 20 and 50; with them it is "护理质量评价" with 501 and 505.
    if (open_group) {
      bar->of_additem("护理质量评价", "夜间/节假日护理", "pic\\bmp\\dmwh2.bmp", Value::Long(501));
      bar->of_additem("护理质量评价", "病历检查", "pic\\bmp\\dmwh2.bmp", Value::Long(505));
    }
    bar->of_paint();
  }

  // Reads back what was painted, row by row from 1, rather than what items() holds; the two differ
  // as soon as there is more than one group.
  std::vector<std::pair<int64_t, std::string>> Rows() const {
    std::vector<std::pair<int64_t, std::string>> rows;
    for (long row = 1; row <= bar->RowCount(); ++row) {
      rows.emplace_back(bar->GetItemNumber(row, "iconid").ToDecimal()->Truncated(),
                        bar->GetItemString(row, "icontext").AsString());
    }
    return rows;
  }

  // The front end is declared before the application that is built on it, so it also outlives it
  // on destruction.
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
  rt::Ref<w_bar> window;
  host::uo_outlookbar* bar = nullptr;
};

TEST_F(OutlookBarTest, ItemsKeepTheirGroupsAndParents) {
  Build(true);
  ASSERT_EQ(bar->items().size(), 5u);
  EXPECT_TRUE(bar->items()[2].parent);
  EXPECT_FALSE(bar->items()[0].parent);
  EXPECT_EQ(bar->items()[3].group, bar->items()[2].caption);
  EXPECT_EQ(bar->items()[2].picture, "pic\\bmp\\dmwh1.bmp");
  // A null id is refused with -1.
  EXPECT_EQ(bar->of_additem("g", "c", "p", Value::Null(rt::Type::Long)), -1);
}

TEST_F(OutlookBarTest, PaintShowsTheGroupOfTheLastItemAdded) {
  Build(false);
  EXPECT_EQ(Rows(), (std::vector<std::pair<int64_t, std::string>>{
                        {10, "护理缺陷上报"}, {20, "意外拔管上报"}, {50, "护理质量评价"}}));
  // Build clears the bar first, so this second call does not add to the first. Five items are then
  // held, but two are painted.
  Build(true);
  EXPECT_EQ(Rows(), (std::vector<std::pair<int64_t, std::string>>{{501, "夜间/节假日护理"},
                                                                  {505, "病历检查"}}));
  // Find answers a row number counted from 1, and id 505 sits on the second painted row.
  EXPECT_EQ(bar->Find("iconid = 505", 1, bar->RowCount()), 2);
}

TEST_F(OutlookBarTest, ClearedBarPaintsNoRows) {
  Build(true);
  bar->of_clear();
  bar->of_paint();
  EXPECT_EQ(bar->RowCount(), 0);
  EXPECT_TRUE(bar->items().empty());
}

// No item captioned "护理质量评价" is added, so painting a group must not depend on finding its parent
// item.
TEST_F(OutlookBarTest, ChildrenShowWithoutTheirParent) {
  bar->of_clear();
  bar->of_additem("护理质量评价", "病历检查", "pic\\bmp\\dmwh2.bmp", Value::Long(505));
  bar->of_paint();
  EXPECT_EQ(Rows(), (std::vector<std::pair<int64_t, std::string>>{{505, "病历检查"}}));
}

TEST_F(OutlookBarTest, ItemClickKeepsThePreviousAndTheCurrentItem) {
  Build(false);
  // Gives the bar a current item, so that the click on row 2, id 20, has a previous one to keep:
  // 10 moves to ii_oldiconid and 20 becomes ii_iconid.
  bar->ii_iconid = 10;
  std::vector<std::string> seen;
  bar->ExtendEvent("ue_itemclicked", [&](EventCall& call) -> EventResult {
    // The bar's own handling ran first.
    seen.push_back(std::to_string(bar->ii_oldiconid) + ">" + std::to_string(bar->ii_iconid) +
                   " objectname '" + call.args().String(2) + "'");
    return std::nullopt;
  });
  bar->PersonClick(2, "icontext");
  EXPECT_EQ(seen, std::vector<std::string>{"10>20 objectname ''"});
  // The click also rewrites the caption colour as an expression naming the clicked row.
  EXPECT_EQ(bar->Describe("icontext.color"),
            "0\tIF(GetRow() = 2,Rgb(255,128,128),Rgb(109,105,188))");

  // Fired by a script with its own arguments.
  bar->TriggerEvent("ue_itemclicked", {Value::Long(1), Value::Long(50), Value(""), Value(""), Value("")});
  EXPECT_EQ(seen.back(), "20>50 objectname ''");
  EXPECT_EQ(bar->ii_iconid, 50);
  EXPECT_EQ(bar->ii_oldiconid, 20);
}

TEST_F(OutlookBarTest, ClickOffTheRowsIsNoItemClick) {
  Build(false);
  int clicks = 0;
  bar->ExtendEvent("ue_itemclicked", [&](EventCall&) -> EventResult {
    ++clicks;
    return std::nullopt;
  });
  // Row 0 means that no row was hit, so the event must not fire at all.
  bar->PersonClick(0, "datawindow");
  EXPECT_EQ(clicks, 0);
}

TEST_F(OutlookBarTest, HighlightExpressionColoursTheChosenRow) {
  Build(false);
  // GetRow() is the row being evaluated, so one expression gives two colours: row 1 meets the
  // condition, row 2 falls to the other branch. EvaluateProperty answers text, hence the constants
  // turned into strings.
  bar->Modify("icontext.color='0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))'");
  EXPECT_EQ(bar->EvaluateProperty("icontext", "color", 1),
            std::to_string(host::uo_outlookbar::kHighlightColor));
  EXPECT_EQ(bar->EvaluateProperty("icontext", "color", 2),
            std::to_string(host::uo_outlookbar::kCaptionColor));
}

TEST_F(OutlookBarTest, CalendarHoldsThePeriodInItsEditMasks) {
  host::uo_calendar& calendar = *window->uo_1;
  EXPECT_EQ(calendar.control().size(), 2u);
  EXPECT_EQ(calendar.em_1->mask, "yyyy-mm-dd");
  calendar.em_1->text = "2024-01-01";
  calendar.em_2->text = "2024-03-05";
  EXPECT_EQ(calendar.em_1->text, "2024-01-01");
  EXPECT_TRUE(calendar.em_2->ParentWindow() == window);

  // The extra reference shows that closing the window also ends controls nested inside the
  // calendar, and that a reference kept past that point turns invalid. The calendar variable
  // itself must not be touched after the close.
  rt::Ref<rt::EditMask> start = calendar.em_1;
  rt::Close(*window);
  EXPECT_FALSE(start.IsValid());
}

}  // namespace
