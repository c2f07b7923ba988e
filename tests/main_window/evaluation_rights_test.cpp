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

TEST_P(EvaluationRightsTest, FollowThePermissionOfTheRecordType) {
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
        // The record type, not the shared form, decides which permission applies.
        RightsCase{"InspectionWithSpecialOnly", 510, "d_hlzlpj_hlzljc", {"qx_hlzlpj_zxhlzljc"}, "",
                   false, false},
        RightsCase{"SpecialWithSpecial", 515, "d_hlzlpj_hlzljc", {"qx_hlzlpj_zxhlzljc"}, "", true, false},
        RightsCase{"SpecialRectificationWithSpecial", 515, "d_hlzlpj_hlzljc_zgcs",
                   {"qx_hlzlpj_zxhlzljc"}, "", true, true},
        RightsCase{"SpecialWithInspectionOnly", 515, "d_hlzlpj_hlzljc", {"qx_hlzlpj_hlzljc_edit"}, "",
                   false, false}),
    [](const ::testing::TestParamInfo<RightsCase>& info) { return std::string(info.param.name); });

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
