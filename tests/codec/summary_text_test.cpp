// The summary text of a sub-record list: what each row shows, how rows are
// laid out by the list's DataWindow object, and which columns never show.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/value.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

using Row = std::map<std::string, rt::Value>;

rt::Value Dec(const char* text) { return rt::Value(*rt::Decimal::Parse(text)); }

rt::Value Moment(int y, int mo, int d, int h, int mi) {
  return rt::Value(rt::DateTime{*rt::Date::FromYmd(y, mo, d), *rt::Time::FromHms(h, mi, 0)});
}

class SummaryTextTest : public testing::ModuleTest {
 protected:
  SummaryTextTest() : ModuleTest(/*demo=*/false) {}

  // A datastore of `dataobject` holding `rows`, inserted by script; it lives
  // until the test ends.
  rt::DataStore& List(const std::string& dataobject, const std::vector<Row>& rows) {
    rt::DataStore& list = lists_.emplace_back().Create();
    EXPECT_EQ(list.SetDataObject(dataobject), 1) << dataobject;
    for (const Row& row : rows) {
      long n = list.InsertRow(0);
      for (const auto& [column, value] : row) {
        EXPECT_EQ(list.SetItem(n, column, value), 1) << column;
      }
    }
    return list;
  }

  std::string Summary(rt::DataStore& list) {
    std::string text = "left over from before";
    EXPECT_TRUE(codec_.uf_getvalue(list, text));
    return text;
  }

  nvo_vomrak_xxlr codec_;
  std::deque<rt::Owner<rt::DataStore>> lists_;
};

TEST_F(SummaryTextTest, StaffListRunsTwoRowsPerLine) {
  rt::DataStore& list = List("d_vomrak_fsz", {
      {{"ksmc2", "内科"}, {"id", "07"}, {"xm", "甲"}, {"hsjb", "N2"}, {"xzzw", "护士长"}, {"jszc", "主管护师"}},
      {{"ksmc2", "外科"}, {"id", "15"}, {"xm", "乙"}, {"hsjb", ""}, {"jszc", "护师"}},
      {{"ksmc2", "外科"}, {"id", "22"}, {"xm", "丙"}},
  });
  EXPECT_EQ(Summary(list),
            "（内科_工号：07_甲_N2_主管护师）（外科_工号：15_乙_护师）\r\n"
            "（外科_工号：22_丙）");
}

TEST_F(SummaryTextTest, NumberedListKeepsRowNumbersAcrossEmptyRows) {
  rt::DataStore& list = List("d_vomrak_kfly", {
      {{"kfly", "记录不全"}, {"kf", Dec("-2")}, {"bzf", Dec("5")}},
      {},
      {{"kfly", "未签名"}, {"kf", Dec("-1")}},
  });
  EXPECT_EQ(Summary(list), "1. （扣分理由：记录不全_扣分：-2_标准分：5）\r\n3. （扣分理由：未签名_扣分：-1）\r\n");
}

TEST_F(SummaryTextTest, DateTimeColumnsFollowTheirEditMask) {
  rt::DataStore& patients = List("d_vomrak_hzxx", {{{"bah", "A1"}, {"csrq", Moment(1980, 5, 6, 10, 30)}}});
  EXPECT_EQ(Summary(patients), "（病案号：A1_出生日期：1980-05-06）\r\n");

  rt::DataStore& catheters = List("d_vomrak_dgxx", {{{"dgfl", "胃管"}, {"czsj", Moment(2026, 3, 4, 8, 5)}}});
  EXPECT_EQ(Summary(catheters), "（胃管_重置时间：2026-03-04 08:05）");

  // Any other mask, or none, shows year and month only.
  patients.Modify("csrq.EditMask.Mask = 'yyyy/mm/dd'");
  EXPECT_EQ(Summary(patients), "（病案号：A1_出生日期：1980-05）\r\n");
}

TEST_F(SummaryTextTest, LayoutIsChosenByTheObjectNameInAnyCase) {
  const std::vector<Row> rows = {{{"fsbw", "骶尾部"}, {"ycdx", "2cm"}, {"ycfq2", "II期"}},
                                 {{"fsbw", "足跟"}, {"ycfq2", "I期"}},
                                 {{"fsbw", "肘部"}}};
  // The handling view breaks after every second row, its _ALL twin never.
  EXPECT_EQ(Summary(List("d_vomrak_clycpg", rows)),
            "（部位：骶尾部_大小：2cm_II期）（部位：足跟_I期）\r\n（部位：肘部）");
  EXPECT_EQ(Summary(List("D_VOMRAK_CLYCPG_ALL", rows)), "（部位：骶尾部_大小：2cm_II期）（部位：足跟_I期）（部位：肘部）");
  EXPECT_EQ(Summary(List("D_Vomrak_Zgcs", {{{"zgcs", "加强培训"}}})), "1. （加强培训）\r\n");
}

TEST_F(SummaryTextTest, TwoPerLineEndsALineOnlyAfterAnEvenRow) {
  rt::DataStore& list = List("d_vomrak_fxz", {{{"xm", "甲"}}, {}, {{"xm", "丙"}}, {{"xm", "丁"}}});
  EXPECT_EQ(Summary(list), "（甲）（丙）（丁）\r\n");
}

TEST_F(SummaryTextTest, ColumnsWithoutHeaderTextOrHiddenNeverShow) {
  // ksrydx shows the staff number under a header named id_, so it is left
  // out; ksdx has its header text.
  rt::DataStore& list = List("d_vomrak_ksrydx", {{{"id", "07"}, {"xm", "甲"}, {"ksdx", "责任"}, {"ksdm", "0101"}}});
  EXPECT_EQ(Summary(list), "（甲_责任）");
  list.Modify("#3.visible = 0");
  EXPECT_EQ(Summary(list), "（责任）");
}

TEST_F(SummaryTextTest, ValuesAreWrittenAsTheyStand) {
  rt::DataStore& list = List("d_vomrak_tsz", {
      {{"tszfl", "  "}, {"xm", "王_五（家属）"}},
      {{"tszfl", ""}, {"xm", rt::Value::Null(rt::Type::String)}},
  });
  // Blanks stay, an underscore inside a value stays, an empty text and a
  // null are no items, and an all-empty row has no part at all.
  EXPECT_EQ(Summary(list), "（  _王_五（家属））\r\n");
}

TEST_F(SummaryTextTest, ZeroIsShownAndAnEmptyListGivesTheEmptyText) {
  EXPECT_EQ(Summary(List("d_vomrak_kfly", {{{"kf", Dec("0")}}})), "1. （扣分：0）\r\n");
  EXPECT_EQ(Summary(List("d_vomrak_hzxx", {})), "");
}

}  // namespace
}  // namespace kestrova
