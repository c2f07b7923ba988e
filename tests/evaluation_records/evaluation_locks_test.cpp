// A stored evaluation opened in its real form: the in-form buttons a user
// is offered after the loader's edit rights (above level 1) or its
// signature display (level 1), as the forms' visible expressions follow the
// locks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/main_window/main_window_fixture.h"

namespace kestrova {
namespace {

// One user, one form and one stored record, with what the loaded form must then offer. The level
// and codes go to OpenAs, signed_record decides whether the stored row has a signature, and the
// rest is compared after loading. The two button lists name just the buttons a case checks; a
// button in neither list is left open.
struct OfferCase {
  const char* name;
  const char* level;
  std::vector<std::string> codes;
  const char* form;
  bool signed_record;
  bool pjrq_open;                    // the evaluation date can be entered
  std::vector<std::string> offered;  // in-form buttons shown
  std::vector<std::string> not_offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// Builds on MainWindowTest and not on EvaluationTest, whose SetUp would already open the window
// for a level 1 user. Here each test calls OpenAs itself, with its own level and codes.
class EvaluationLocksTest : public testing::MainWindowTest,
                            public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EvaluationLocksTest, OfferTheButtonsOfWhatMayBeChanged) {
  const OfferCase& c = GetParam();
  OpenAs("10007", "0101", c.level, c.codes);
  // The prefix also matches d_hlzlpj_yjjjr_zgcs, so a plain form and its rectification form share
  // one table and one icon number.
  const bool night = std::string(c.form).starts_with("d_hlzlpj_yjjjr");
  // Already an SQL literal, quotes included, because it is joined into the INSERT text; an
  // unsigned record gets a real NULL.
  const std::string signature = c.signed_record ? "'陈丽华'" : "NULL";
  if (night) {
    Exec(
        "INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pjrq, hszqm) VALUES (7001, '0101', "
        "TO_DATE('2026-08-15', 'yyyy-mm-dd'), " +
        signature + ")");
  } else {
    Exec(
        "INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh, hszqm) VALUES (7001, '0101', "
        "TO_DATE('2026-08-15', 'yyyy-mm-dd'), 1, " +
        signature + ")");
  }
  // Set by hand as no item is clicked. The number has to agree with the form and the table filled
  // above: 501 for the night evaluation, 510 for the inspection. The cast is needed because the
  // conditional yields an int.
  window->dw_bar->ii_iconid = static_cast<int16_t>(night ? 501 : 510);
  window->dw_1->SetDataObject(c.form);
  // Has to follow SetDataObject, since a change of the data object drops the transaction set
  // before.
  window->dw_1->of_settransobject(host::sqlca());
  // The loader fetches the record and leaves the locks behind that the checks below read. Both
  // asserts stop the case on failure, because the visible expressions are evaluated for row 1.
  ASSERT_TRUE(window->wf_jsxx(rt::Value(7001)));
  ASSERT_EQ(window->dw_1->RowCount(), 1);

  EXPECT_EQ(TabOrder("pjrq") != "0", c.pjrq_open);
  for (const std::string& button : c.offered) {
    EXPECT_EQ(window->dw_1->EvaluateProperty(button, "visible", 1), "1") << button;
  }
  // Compared with "0" and not merely with "not 1", so a button name the form does not know cannot
  // pass as hidden.
  for (const std::string& button : c.not_offered) {
    EXPECT_EQ(window->dw_1->EvaluateProperty(button, "visible", 1), "0") << button;
  }
}

// At level 2 the edit code of the form's own kind opens pjrq and the buttons that go with it.
// Without the code an unsigned rectification form still offers the signature and the rectification
// buttons, and a signed one offers none of those checked. At level 1 pjrq is open with no code at
// all; a signature there takes away wb_zgcs but keeps bb_hszqm and brings wb_fpdf.
INSTANTIATE_TEST_SUITE_P(
    Forms, EvaluationLocksTest,
    ::testing::Values(OfferCase{"HeadNurseWithTheEditRight",
                                "2",
                                {"qx_hlzlpj_yjjjrhl_edit"},
                                "d_hlzlpj_yjjjr",
                                false,
                                true,
                                {"cb_ksmc", "cb_pbmc", "calendar_pjrq", "tb_pjz", "tb_zbhs"},
                                {}},
                      OfferCase{"HeadNurseWithoutIt",
                                "2",
                                {},
                                "d_hlzlpj_yjjjr",
                                false,
                                false,
                                {},
                                {"cb_ksmc", "cb_pbmc", "calendar_pjrq", "tb_pjz", "tb_zbhs"}},
                      OfferCase{"UnsignedRectificationWithoutTheEditRight",
                                "2",
                                {},
                                "d_hlzlpj_yjjjr_zgcs",
                                false,
                                false,
                                {"bb_hszqm", "calendar_zgksrq", "calendar_zgjsrq", "wb_zgcs"},
                                {"cb_ksmc", "tb_pjz", "wb_fpdf"}},
                      OfferCase{"SignedRectificationWithoutTheEditRight",
                                "2",
                                {},
                                "d_hlzlpj_hlzljc_zgcs",
                                true,
                                false,
                                {},
                                {"bb_hszqm", "calendar_zgksrq", "wb_zgcs", "wb_fpdf", "ib_jcmc"}},
                      OfferCase{"InspectionWithTheEditRight",
                                "2",
                                {"qx_hlzlpj_hlzljc_edit"},
                                "d_hlzlpj_hlzljc",
                                false,
                                true,
                                {"cb_ksmc", "tb_pjz", "calendar_pjrq", "ib_jcmc"},
                                {}},
                      // Level 1: a signed rectification form offers the withdrawal of the
                      // signature and the re-evaluation.
                      OfferCase{"SignedRectificationAtLevelOne",
                                "1",
                                {},
                                "d_hlzlpj_hlzljc_zgcs",
                                true,
                                true,
                                {"bb_hszqm", "wb_fpdf", "ib_jcmc"},
                                {"wb_zgcs", "calendar_zgksrq"}},
                      OfferCase{"UnsignedRectificationAtLevelOne",
                                "1",
                                {},
                                "d_hlzlpj_yjjjr_zgcs",
                                false,
                                true,
                                {"bb_hszqm", "wb_zgcs"},
                                {"wb_fpdf"}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// The cases above see bb_hszqm offered at level 1 both with and without a signature, so visibility
// cannot tell signing from withdrawing; the button's label does. Being a TEST_F, this test has no
// parameter and must not call GetParam.
TEST_F(EvaluationLocksTest, SignatureAtLevelOneIsOfferedForWithdrawal) {
  OpenAs("10001", "0900", "1", {});
  Exec(
      "INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pjrq, hszqm) VALUES (7001, '0101', "
      "TO_DATE('2026-08-15', 'yyyy-mm-dd'), '陈丽华')");
  window->dw_bar->ii_iconid = 501;
  window->dw_1->SetDataObject("d_hlzlpj_yjjjr_zgcs");
  window->dw_1->of_settransobject(host::sqlca());
  ASSERT_TRUE(window->wf_jsxx(rt::Value(7001)));
  // Read through Describe because the label belongs to the form's definition and not to the row.
  EXPECT_EQ(window->dw_1->Describe("bb_hszqm.text"), "取消签名");
}

}  // namespace
}  // namespace kestrova
