// The required-value check names a missing value as the form shows it: by
// the caption beside the field, and on an evaluation form by the item and
// element of the line that lacks its deduction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using testing::At;

// A form with every required value given but one.
struct LabelCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  const char* form;
  const char* missing;  // the column left empty
  const char* label;    // what the notice names
};

// On the evaluation forms the label is the item, the numbered element and 扣分. The column name
// follows the line: b021 is element 2 of the item lettered b, c031 element 3 of the item lettered
// c. template_deduction depends on rows that ShowForm inserts, so the two must change together.
const std::vector<LabelCase> kLabelCases = {
    {"caption_with_t", "d_hlqxsb", "ksmc", "科室名称"},
    {"summary_caption", "d_hlqxsb", "fsz", "发 生 者"},
    {"caption_of_two_lines", "d_hlqxsb", "fsjg", "发生经过(限600字)"},
    {"list_summary_caption", "d_ywbgsb", "dgxx", "导管信息"},
    {"evaluators", "d_hlzlpj_yjjjr", "pjz", "评价者"},
    {"duty_nurses", "d_hlzlpj_yjjjr", "zbhs", "值班护士"},
    {"night_deduction", "d_hlzlpj_yjjjr", "b021", "基本素质 2.关心病人，有保护隐私的措施 扣分"},
    {"night_deduction_of_two_line_item", "d_hlzlpj_yjjjr", "d011",
     "危重病人管理 1.掌握危重病人目前的生命体征、护理要点；有效落实夜间主要治疗和护理措施并及时准确记录 扣分"},
    {"rectification_deduction", "d_hlzlpj_yjjjr_zgcs", "c031",
     "工作职责 3.了解病区的病人总数；新病人数和床号；危重病人和手术病人的床号、姓名、诊断 扣分"},
    {"medical_record_deduction", "d_hlzlpj_bljc", "c011", "入院评估单 扣分"},
    {"template_deduction", "d_hlzlpj_hlzljc", "b011", "基础护理 扣分"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LabelCase.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

// Serves the parameterized test and the plain TEST_F ones below; the latter have no parameter and
// must not call GetParam.
class RequiredLabels : public testing::QcRecordsTest, public ::testing::WithParamInterface<LabelCase> {
 protected:
  // A value of the column type `type` that counts as given.
  static rt::Value Given(const std::string& type) {
    // A prefix test, so that a type with a length, such as char(20), matches too.
    if (type.rfind("char", 0) == 0) return rt::Value("有");
    if (type == "date" || type == "datetime") return rt::Value(At(2026, 12, 30));
    // Zero counts as given: a deduction of 0 is an answer, only null is missing.
    return rt::Value(0);
  }
  // A null of the column type `type`.
  static rt::Value Empty(const std::string& type) {
    if (type.rfind("char", 0) == 0) return rt::Value::Null(rt::Type::String);
    if (type == "date" || type == "datetime") return rt::Value::Null(rt::Type::DateTime);
    return rt::Value::Null(rt::Type::Decimal);
  }

  // A fresh form of `form` in dw_1; a quality inspection laid out on a
  // template of two items.
  void ShowForm(const std::string& form) {
    host::u_vst_dw& dw = *window->dw_1;
    dw.SetDataObject(form);
    dw.of_settransobject(host::sqlca());
    dw.TriggerEvent("yrb_addrow");
    ASSERT_EQ(dw.RowCount(), 1);
    if (form != "d_hlzlpj_hlzljc") return;
    // The template has to be stored before wf_set_hlzljcmb is called with its number, 9. Its
    // second line, 基础护理, is the one the template_deduction case expects to be named for column
    // b011.
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES "
         "(9, TO_DATE('2026-01-01', 'yyyy-mm-dd'), '护理质量检查', '模板')");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (9, 1, '病区管理', '整洁', 50)");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (9, 2, '基础护理', '清洁', 50)");
    ASSERT_TRUE(window->wf_set_hlzljcmb(rt::Value(9), dw));
  }
};

TEST_P(RequiredLabels, NameTheMissingValueAsTheFormShowsIt) {
  const LabelCase& c = GetParam();
  OpenHeadNurse();
  ShowForm(c.form);
  host::u_vst_dw& dw = *window->dw_1;
  for (int column = 1; column <= dw.ColumnCount(); ++column) {
    const std::string number = "#" + std::to_string(column);
    // A tag that begins with NOTNULL marks a required column; the others stay as yrb_addrow left
    // them.
    if (dw.Describe(number + ".tag").rfind("NOTNULL", 0) != 0) continue;
    const std::string type = dw.Describe(number + ".coltype");
    const bool missing = dw.Describe(number + ".name") == c.missing;
    // The missing column is set to null explicitly, so a value the new row may have started with
    // cannot satisfy the check.
    ASSERT_EQ(dw.SetItem(1, column, missing ? Empty(type) : Given(type)), 1) << number;
  }
  // The check answers 0 when a value is missing, whereas a refused Save answers -1.
  EXPECT_EQ(window->wf_checkdwvalue(dw), 0);
  // Comparing the whole list also proves that no second message came. For ksmc the text is
  // 【科室名称】不能为空，请输入！ after a line break.
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string("\r\n【") + c.label + "】不能为空，请输入！"});
  // The check also leaves the missing column as the current one.
  EXPECT_EQ(dw.GetColumnName(), c.missing);
}

INSTANTIATE_TEST_SUITE_P(Forms, RequiredLabels, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequiredLabels, ASignedReportWithoutItsPersonsInvolvedNamesThem) {
  OpenHeadNurse();
  StartReport(10);
  // The signature and its date are given while fsz stays empty, so the refusal names the persons
  // involved.
  Set("hszqm", rt::Value("陈丽华"));
  Set("hszqmrq", rt::Value(At(2026, 12, 30, 10, 0, 0)));
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\r\n【发 生 者】不能为空，请输入！"});
  // FormNumber is 0 if the refused save left the form without a number; either way no row may be
  // stored under it.
  EXPECT_EQ(StoredRows("hl_hlqxsb", FormNumber()), 0);
}

// Takes the way of the person, through New and Save, where the parameterized test calls the check
// directly.
TEST_F(RequiredLabels, ANightEvaluationWithoutADeductionNamesItsLine) {
  OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl", "qx_hlzlpj_yjjjrhl_new"});
  ClickItem(501);
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjr");
  Set("ksdm", rt::Value("0101"));
  Set("ksmc", rt::Value("心内科病区"));
  Set("pbmc", rt::Value("夜班"));
  Set("pjz", rt::Value("周雅琴"));
  Set("pjrq", rt::Value(At(2026, 12, 30, 22, 0, 0)));
  Set("zbhs", rt::Value("林秀英"));
  for (const char* item : {"a011", "b011", "b021", "b031", "c011", "c021", "c031", "c041", "d011", "d021", "d031"}) {
    Set(item, rt::Value(0));
  }
  // All eleven deductions were just set to 0, so clearing c021 leaves exactly one gap: element 2
  // of 工作职责.
  Set("c021", rt::Value::Null(rt::Type::Decimal));
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"\r\n【工作职责 2.抢救药品、抢救设备处于应急状态 扣分】不能为空，请输入！"});
  EXPECT_EQ(StoredRows("hl_hlzlpj_yjjjr", FormNumber()), 0);
}

}  // namespace
}  // namespace kestrova
