// The evaluation edit rights of a record opened above level 1: which
// permission keeps which evaluation form editable, and the rectification
// period of an unsigned rectification form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/main_window/main_window_fixture.h"

namespace kestrova {
namespace {

// A stand-in evaluation form: the columns the edit rights touch and the
// summary columns the load fills.
std::string EvaluationForm(const std::string& name) {
  return R"json({"name": ")json" + name + R"json(", "processing": "freeform", "columns": [
    {"name": "jlxh", "type": "number", "tabsequence": 0},
    {"name": "flag", "type": "number", "tabsequence": 0},
    {"name": "ksmc", "type": "char(30)", "tabsequence": 10},
    {"name": "pjrq", "type": "datetime", "tabsequence": 20},
    {"name": "hszqm", "type": "char(20)", "tabsequence": 30},
    {"name": "zgksrq", "type": "datetime", "tabsequence": 40},
    {"name": "zgjsrq", "type": "datetime", "tabsequence": 50},
    {"name": "pjz", "type": "char(200)"}, {"name": "zbhs", "type": "char(200)"},
    {"name": "zgcs", "type": "char(1000)"}, {"name": "hzxx", "type": "char(200)"}]})json";
}

struct RightsCase {
  const char* name;
  int type;  // the record type current in the bar
  const char* form;
  std::vector<std::string> codes;
  const char* hszqm;
  bool editable;     // pjrq keeps its tab order
  bool period_open;  // zgksrq and zgjsrq at 100
};

void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.name; }

class EvaluationRightsTest : public testing::MainWindowTest,
                             public ::testing::WithParamInterface<RightsCase> {
 protected:
  // Stores the header row of record 1007 that a load of `form` reads, signed
  // by `hszqm` when it is not empty; 1007 is a quality inspection of the
  // demo data already.
  void StoreHeader(const std::string& form, const std::string& hszqm) {
    const std::string signature = hszqm.empty() ? "NULL" : "'" + hszqm + "'";
    if (form.starts_with("d_hlzlpj_yjjjr")) {
      Exec("INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, hszqm) VALUES (1007, '0202', " + signature + ")");
    } else if (form == "d_hlzlpj_bljc") {
      Exec("INSERT INTO hl_hlzlpj_bljc (jlxh, ksdm) VALUES (1007, '0202')");
    }
  }
};

TEST_P(EvaluationRightsTest, FollowThePermissionOfTheForm) {
  const RightsCase& c = GetParam();
  OpenAs("10007", "0101", "2", c.codes);
  AddDefinition(EvaluationForm(c.form));
  window->dw_bar->ii_iconid = static_cast<int16_t>(c.type);
  window->dw_1->SetDataObject(c.form);
  window->dw_1->of_settransobject(host::sqlca());
  StoreHeader(c.form, c.hszqm);
  ASSERT_TRUE(window->wf_jsxx(rt::Value(1007)));
  EXPECT_EQ(TabOrder("pjrq") != "0", c.editable);
  EXPECT_EQ(window->cb_new->enabled, c.editable);
  EXPECT_EQ(TabOrder("zgksrq") == "100" && TabOrder("zgjsrq") == "100", c.period_open);
  EXPECT_TRUE(window->dw_1->visible);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EvaluationRightsTest,
    ::testing::Values(
        RightsCase{"NightWithEdit", 501, "d_hlzlpj_yjjjr", {"qx_hlzlpj_yjjjrhl_edit"}, "", true, false},
        RightsCase{"NightWithout", 501, "d_hlzlpj_yjjjr", {}, "", false, false},
        RightsCase{"NightRectificationUnsignedWithEdit", 501, "d_hlzlpj_yjjjr_zgcs",
                   {"qx_hlzlpj_yjjjrhl_edit"}, "", true, true},
        RightsCase{"NightRectificationUnsignedWithout", 501, "d_hlzlpj_yjjjr_zgcs", {}, "", false, true},
        RightsCase{"NightRectificationSignedWithout", 501, "d_hlzlpj_yjjjr_zgcs", {}, "陈丽华", false,
                   false},
        RightsCase{"RecordInspectionWithEdit", 505, "d_hlzlpj_bljc", {"qx_hlzlpj_bljc_edit"}, "", true,
                   false},
        RightsCase{"InspectionWithEdit", 510, "d_hlzlpj_hlzljc", {"qx_hlzlpj_hlzljc_edit"}, "", true,
                   false},
        // The shared form, not the record type in the bar, decides which
        // permission applies.
        RightsCase{"InspectionWithSpecialOnly", 510, "d_hlzlpj_hlzljc", {"qx_hlzlpj_zxhlzljc"}, "",
                   true, false},
        RightsCase{"SpecialWithSpecial", 515, "d_hlzlpj_hlzljc", {"qx_hlzlpj_zxhlzljc"}, "", true, false},
        RightsCase{"SpecialRectificationWithSpecial", 515, "d_hlzlpj_hlzljc_zgcs",
                   {"qx_hlzlpj_zxhlzljc"}, "", false, true},
        RightsCase{"SpecialWithInspectionOnly", 515, "d_hlzlpj_hlzljc", {"qx_hlzlpj_hlzljc_edit"}, "",
                   true, false}),
    [](const ::testing::TestParamInfo<RightsCase>& info) { return std::string(info.param.name); });

// A special inspection as a head nurse of orthopaedics finds it in either
// inspection list: opened by a double click on its row, the real forms under
// the rights the case holds.
struct ListRightsCase {
  const char* name;
  int list;         // the inspection list it is opened from, 510 or 515
  int32_t jlxh;     // 7101 scores 98 (inspection form), 7102 scores 90 (rectification form)
  std::vector<std::string> codes;
  bool editable;
  bool period_open;
};

void PrintTo(const ListRightsCase& c, std::ostream* os) { *os << c.name; }

class SpecialInspectionRightsTest : public testing::MainWindowTest,
                                    public ::testing::WithParamInterface<ListRightsCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (7, "
         "TO_DATE('2026-01-01', 'yyyy-mm-dd'), '专项护理质量检查', '危重患者护理专项检查')");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (7, 1, '病情观察', "
         "'观察及时', 50)");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (7, 2, '护理记录', "
         "'记录完整', 50)");
    StoreInspection(7101, "-2");
    StoreInspection(7102, "-10");
  }

  // An unsigned special inspection of orthopaedics on template 7 with
  // `deduction` in group a.
  void StoreInspection(int32_t jlxh, const std::string& deduction) {
    const std::string number = std::to_string(jlxh);
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + number +
         ", '0202', TO_DATE('2026-09-01 10:00:00', 'yyyy-mm-dd hh24:mi:ss'), 7)");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" + number +
         ", 'a011', 'number', " + deduction + ")");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" + number +
         ", 'b011', 'number', 0)");
  }
};

TEST_P(SpecialInspectionRightsTest, TheFormDecidesWhicheverListOpensIt) {
  const ListRightsCase& c = GetParam();
  std::vector<std::string> codes = {"qx_hlzlpj", "qx_hlzlpj_hlzljc"};
  codes.insert(codes.end(), c.codes.begin(), c.codes.end());
  OpenAs("10052", "0202", "2", codes);
  ClickItem(c.list);
  const long row = RowOf(c.jlxh);
  ASSERT_GT(row, 0);
  OpenRow(row);
  ASSERT_EQ(window->dw_1->DataObject(),
            c.jlxh == 7102 ? "d_hlzlpj_hlzljc_zgcs" : "d_hlzlpj_hlzljc");
  EXPECT_EQ(TabOrder("a011") != "0", c.editable);
  EXPECT_EQ(AllLocked(), !c.editable && !c.period_open);
  EXPECT_EQ(window->cb_new->enabled, c.editable);
  EXPECT_EQ(TabOrder("zgksrq") == "100" && TabOrder("zgjsrq") == "100", c.period_open);
}

const std::vector<std::string> kSpecial = {"qx_hlzlpj_zxhlzljc"};
const std::vector<std::string> kEdit = {"qx_hlzlpj_hlzljc_edit"};

INSTANTIATE_TEST_SUITE_P(
    Lists, SpecialInspectionRightsTest,
    ::testing::Values(
        ListRightsCase{"InspectionFormWithSpecialFromTheInspectionList", 510, 7101, kSpecial, true,
                       false},
        ListRightsCase{"InspectionFormWithSpecialFromTheSpecialList", 515, 7101, kSpecial, true,
                       false},
        ListRightsCase{"InspectionFormWithEditFromTheInspectionList", 510, 7101, kEdit, true, false},
        ListRightsCase{"InspectionFormWithEditFromTheSpecialList", 515, 7101, kEdit, true, false},
        ListRightsCase{"InspectionFormWithNeither", 515, 7101, {}, false, false},
        ListRightsCase{"RectificationFormWithSpecialFromTheInspectionList", 510, 7102, kSpecial,
                       false, true},
        ListRightsCase{"RectificationFormWithSpecialFromTheSpecialList", 515, 7102, kSpecial, false,
                       true},
        ListRightsCase{"RectificationFormWithEditFromTheInspectionList", 510, 7102, kEdit, true,
                       true},
        ListRightsCase{"RectificationFormWithEditFromTheSpecialList", 515, 7102, kEdit, true, true}),
    [](const ::testing::TestParamInfo<ListRightsCase>& info) { return std::string(info.param.name); });

TEST_F(EvaluationRightsTest, EveryTestOfTheChainReachedAsksTheHost) {
  OpenAs("10007", "0101", "2", {});
  AddDefinition(EvaluationForm("d_hlzlpj_bljc"));
  StoreHeader("d_hlzlpj_bljc", "");
  window->dw_bar->ii_iconid = 505;
  window->dw_1->SetDataObject("d_hlzlpj_bljc");
  app->ClearPermissionLog();
  window->wf_jsxx(rt::Value(1007));
  EXPECT_EQ(app->permission_log(),
            (std::vector<std::string>{"qx_hlzlpj_zxhlzljc", "qx_hlzlpj_yjjjrhl_edit",
                                      "qx_hlzlpj_yjjjrhl_edit", "qx_hlzlpj_bljc_edit",
                                      "qx_hlzlpj_hlzljc_edit", "qx_hlzlpj_hlzljc_edit"}));
}

}  // namespace
}  // namespace kestrova
