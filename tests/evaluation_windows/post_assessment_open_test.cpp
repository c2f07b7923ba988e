// Opening the post assessment: the nurse and the period handed over or
// asked for, her headings, and her stored deductions put back.
#include <string>

#include <gtest/gtest.h>

#include "module/host/w_date.h"
#include "module/host/w_hlryxz.h"
#include "tests/evaluation_windows/post_assessment_fixture.h"

namespace kestrova::testing {
namespace {

using PostAssessmentOpenTest = PostAssessmentTest;

// Opens the assessment window modally and reads, while it is open, what its opening has put into
// its fields and its sheet. The callback given to OpenAssessment runs inside that call and closes
// the window itself. Dialogs that the opening raises are scripted before the call, since they
// appear before the window's own callback runs. Deductions are read as text so that an empty one,
// null, stays distinct from a stored 0.
std::string Kf(w_hlzlpj& window, long row) { return rt::DebugString(window.dw_1->GetItemNumber(row, "kf")); }

TEST_F(PostAssessmentOpenTest, ShowsTheNurseAsSheStoodOnTheReferenceDate) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_EQ(window.title, "护理质量评价_夜间/节假日护理");
    EXPECT_EQ(window.dw_1->Describe("st_title.text"), "护理质量评价_夜间/节假日护理（李婷）");
    EXPECT_EQ(window.dw_1->Describe("st_hlryxx.text"), "工号：10015  姓名：李婷  科室名称：心内科病区");
    EXPECT_EQ(window.is_ksdm, "0101");
    EXPECT_EQ(window.is_hsjb, "N2");
    EXPECT_EQ(window.ii_flag, 0) << "no stored assessment of the period";
    EXPECT_EQ(window.il_jlxh, 0);
    // A fresh sheet holds null and not 0, because the save reports a deduction that was left
    // empty.
    for (long row = 1; row <= window.dw_1->RowCount(); ++row) EXPECT_EQ(Kf(window, row), "null");
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

// Stored values reach the sheet by item number: 11, 12 and 22 go to rows 1, 2 and 5. The type is
// accepted as number, NUMB and numb alike. Row 4 stays null because item 21 has the type
// decimal(1), and row 3 because item 13 is stored under another quarter's header.
TEST_F(PostAssessmentOpenTest, PutsTheStoredDeductionsBackOntoTheirItems) {
  StoreHeader(700, "10015", 2026, 3);
  StoreItem(700, 1, 11, "-2");
  StoreItem(700, 1, 12, "0", "NUMB");
  StoreItem(700, 2, 22, "-1", "numb");
  StoreItem(700, 2, 21, "-4", "decimal(1)");  // passed over: no number column of the sheet
  StoreItem(700, 9, 99, "-5");                // an item no longer on the sheet
  StoreHeader(701, "10015", 2026, 2);         // another quarter
  StoreItem(701, 1, 13, "-9");
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_EQ(window.ii_flag, 1);
    EXPECT_EQ(window.il_jlxh, 700);
    EXPECT_EQ(Kf(window, 1), "-2");
    EXPECT_EQ(Kf(window, 2), "0");
    EXPECT_EQ(Kf(window, 3), "null");
    EXPECT_EQ(Kf(window, 4), "null");
    EXPECT_EQ(Kf(window, 5), "-1");
    EXPECT_FALSE(window.cb_save->enabled) << "loading is no edit";
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

TEST_F(PostAssessmentOpenTest, FindsAStoredHeaderWithoutItemRows) {
  StoreHeader(702, "10015", 2026, 3);
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_EQ(window.ii_flag, 1) << "the save then updates it instead of storing a second one";
    EXPECT_EQ(window.il_jlxh, 702);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

TEST_F(PostAssessmentOpenTest, AsksForTheNurseAndOffersTheCurrentQuarter) {
  person.InModal("w_hlryxz", [](rt::Window& shown) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(shown);
    ASSERT_GE(picker.Search("", "李婷"), 1);
    picker.AddStaff(1);
    picker.Confirm();
  });
  std::string offered;
  person.InModal("w_date", [&offered](rt::Window& shown) {
    auto& date = dynamic_cast<host::w_date&>(shown);
    offered = date.em_date->text;
    date.Confirm();
  });
  OpenAssessment(kNewAssessment, [](w_hlzlpj& window) {
    EXPECT_EQ(window.is_id, "10015");
    EXPECT_EQ(window.ii_khnd, 2026);
    EXPECT_EQ(window.ii_khjd, 4);
    EXPECT_EQ(window.dw_1->RowCount(), 5);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
  EXPECT_EQ(offered, "2026-12-31") << "the server's today";
}

// The days sit at the edges of quarters: 2015-03-31 still gives 1, 2015-04-01 already 2. The
// parameter ends in quarter 0, which counts as no period, so the date dialog appears although a
// year is given.
TEST_F(PostAssessmentOpenTest, AChosenDayAssessesItsQuarter) {
  struct Case {
    const char* day;
    int quarter;
  };
  for (const Case& c : {Case{"2015-03-31", 1}, Case{"2015-04-01", 2}, Case{"2015-09-30", 3}, Case{"2015-12-01", 4}}) {
    person.InModal("w_date", [&c](rt::Window& shown) {
      auto& date = dynamic_cast<host::w_date&>(shown);
      date.TypeDate(c.day);
      date.Confirm();
    });
    OpenAssessment("d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^10015^2015^0", [&c](w_hlzlpj& window) {
      EXPECT_EQ(window.ii_khnd, 2015) << c.day;
      EXPECT_EQ(window.ii_khjd, c.quarter) << c.day;
      rt::CloseWithReturn(window, rt::Value("ESC"));
    });
  }
}

TEST_F(PostAssessmentOpenTest, WithoutANurseOrAPeriodTheWindowClosesCancelled) {
  // Opens without the scripted callback of OpenAssessment: the window closes itself during its
  // opening, and an unused callback would fail the pending count in TearDown.
  auto open = [](const std::string& parameter) {
    host::message().stringparm = rt::Value::Null(rt::Type::String);
    rt::OpenWithParm("w_hlzlpj", parameter);
    return rt::DebugString(host::message().stringparm);
  };
  person.InModal("w_hlryxz", [](rt::Window& shown) { dynamic_cast<host::w_hlryxz&>(shown).Cancel(); });
  EXPECT_EQ(open(kNewAssessment), "'ESC'");
  person.InModal("w_date", [](rt::Window& shown) { dynamic_cast<host::w_date&>(shown).Cancel(); });
  // A nurse without a period skips the staff picker and asks for the date alone.
  EXPECT_EQ(open("d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^10015"), "'ESC'");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM hl_hlryjdkh"), "0");
}

}  // namespace
}  // namespace kestrova::testing
