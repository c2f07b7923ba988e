// The in-form buttons that open windows: the handling-result dialog, the
// detail dialog and its cause-analysis checks, the staff pickers, the
// re-evaluation editor and the inspection-template button; the dispatch by
// the button's prefix.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/w_hlryxz.h"
#include "module/host/w_xzryfl.h"
#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// What a dialog was opened with: its record number, its key and its title.
struct Opening {
  int32_t jlxh = -1;
  std::string key;
  std::string title;
};

class FormButtonsTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
  }

  // A form of type `type` whose record number is `jlxh` (0: never saved).
  void Form(const std::string& form, int type, int32_t jlxh) {
    NewForm(form, type);
    if (jlxh > 0) { ASSERT_EQ(Grid().SetItem(1, "jlxh", Value(jlxh)), 1); }
  }

  int32_t Click(const std::string& button) {
    return Grid().TriggerEvent("buttonclicked", {Value::Long(1), Value::Long(0), Value(button)});
  }

  // The next detail dialog: noted in `opening`, then cancelled.
  void InDetailDialog(Opening& opening) {
    person.InModal("w_vomrak_xxlr", [&opening](rt::Window& window) {
      auto& dialog = dynamic_cast<w_vomrak_xxlr&>(window);
      opening = {dialog.il_jlxh, dialog.is_columnname, dialog.title};
      EXPECT_TRUE(rt::PersonPressEscape(dialog));
    });
  }

  bool GridHasFocus() { return window->GetFocus() == rt::Ref<rt::Control>(*window->dw_1); }
};

struct DialogCase {
  std::string name;
  std::string form;
  int type;
  int32_t jlxh;
  std::string button;
  std::string window_class;
  std::string key;
  std::string title;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogButton : public FormButtonsTest, public ::testing::WithParamInterface<DialogCase> {};

// The button opens its dialog with the record number, the key of its name
// and its caption, and hands the focus back to the form; the form and its
// unsaved state stay as the cancelled dialog leaves them.
TEST_P(DialogButton, OpensItsDialogWithRecordKeyAndCaption) {
  const DialogCase& c = GetParam();
  Form(c.form, c.type, c.jlxh);
  Opening opening;
  if (c.window_class == "w_vomrak_xxlr") {
    InDetailDialog(opening);
  } else {
    person.InModal(c.window_class, [&opening](rt::Window& window) {
      auto& dialog = dynamic_cast<w_vomrak_cljg&>(window);
      opening = {dialog.il_jlxh, dialog.is_columnname, dialog.title};
      EXPECT_TRUE(rt::PersonPressEscape(dialog));
    });
  }
  EXPECT_EQ(Click(c.button), 0);
  EXPECT_EQ(opening.jlxh, c.jlxh);
  EXPECT_EQ(opening.key, c.key);
  EXPECT_EQ(opening.title, c.title);
  EXPECT_TRUE(GridHasFocus());
  EXPECT_FALSE(window->cb_save->enabled);
}

const DialogCase kDialogs[] = {
    {"DepartmentDeterminations", "d_hlqxsb", 10, 1234, "sb_ksrydx", "w_vomrak_cljg", "KSRYDX",
     "科室人员定性"},
    {"PressureUlcerHandling", "d_hlycsb", 45, 0, "sb_clycpg", "w_vomrak_cljg", "CLYCPG", "压疮评估"},
    {"Patients", "d_hlqxsb", 10, 1024, "wb_hzxx", "w_vomrak_xxlr", "HZXX", "患者信息"},
    {"ComplainantsWithTheirBlanks", "d_hltsjfsb", 40, 1024, "wb_tsz", "w_vomrak_xxlr", "TSZ",
     "投 诉 者"},
    {"RectificationOfAnEvaluation", "d_hlzlpj_yjjjr_zgcs", 501, 77, "wb_zgcs", "w_vomrak_xxlr",
     "ZGCS", "整改措施"},
    {"UpperCaseButtonName", "d_hlqxsb", 10, 0, "WB_HZXX", "w_vomrak_xxlr", "HZXX", "患者信息"},
    {"CauseAnalysisWithoutClasses", "d_ywbgsb", 20, 0, "wb_yyfx", "w_vomrak_xxlr", "YYFX",
     "原因分析"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, DialogButton, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return info.param.name; });

struct CauseCase {
  std::string name;
  std::string form;
  int type;
  std::string sjfl;
  std::string syyyfl;
  std::string notice;  // "" when the dialog opens
  std::string column;  // the column made current on a refusal
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

class CauseAnalysis : public FormButtonsTest, public ::testing::WithParamInterface<CauseCase> {};

// The cause analysis needs the event class first and then the primary cause
// class, on the forms that have them; blanks count as filled.
TEST_P(CauseAnalysis, NeedsTheFormsClassesFirst) {
  const CauseCase& c = GetParam();
  Form(c.form, c.type, 0);
  if (!c.sjfl.empty()) { ASSERT_EQ(Grid().SetItem(1, "sjfl", Value(c.sjfl)), 1); }
  if (!c.syyyfl.empty()) { ASSERT_EQ(Grid().SetItem(1, "syyyfl", Value(c.syyyfl)), 1); }
  Opening opening;
  if (c.notice.empty()) InDetailDialog(opening);
  const int32_t result = Click("wb_yyfx");
  if (c.notice.empty()) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(opening.key, "YYFX");
    EXPECT_TRUE(Notices().empty());
    return;
  }
  EXPECT_EQ(result, 0);  // the default result
  EXPECT_FALSE(Opened("w_vomrak_xxlr"));
  EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  EXPECT_EQ(Grid().GetColumnName(), c.column);
}

const CauseCase kCauses[] = {
    {"FallWithoutEitherClass", "d_ddzcsb", 25, "", "", "请先选择事件分类！", "sjfl"},
    {"FallWithoutPrimaryCause", "d_ddzcsb", 25, "跌倒", "", "请先选择首要原因分类！", "syyyfl"},
    {"FallWithBoth", "d_ddzcsb", 25, "跌倒", " ", "", ""},
    {"ComplaintNeedsOnlyTheEventClass", "d_hltsjfsb", 40, "服务态度投诉", "", "", ""},
    {"DefectNeedsThePrimaryCause", "d_hlqxsb", 10, "", "", "请先选择首要原因分类！", "syyyfl"},
};

INSTANTIATE_TEST_SUITE_P(Forms, CauseAnalysis, ::testing::ValuesIn(kCauses),
                         [](const auto& info) { return info.param.name; });

TEST_F(FormButtonsTest, AnEvaluationsStaffButtonOpensThePickerAtOnce) {
  Form("d_hlzlpj_yjjjr", 501, 0);
  std::string key;
  int32_t jlxh = -1;
  person.InModal("w_hlryxz", [&](rt::Window& window) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(window);
    key = picker.Key();
    jlxh = picker.RecordNumber();
    picker.Cancel();
  });
  EXPECT_EQ(Click("tb_pjz"), 0);
  EXPECT_EQ(key, "PJZ");
  EXPECT_EQ(jlxh, 0);
  EXPECT_FALSE(Opened("w_xzryfl"));
  EXPECT_TRUE(GridHasFocus());
}

// On a report the kind of person is asked first, at the button's lower left
// corner; staff go to the picker, whose persons become the record's list and
// the form's text, outside persons to the detail dialog.
TEST_F(FormButtonsTest, AReportsStaffButtonAsksTheKindOfPersonFirst) {
  Form("d_hlqxsb", 10, 1234);
  int32_t at_x = 0;
  int32_t at_y = 0;
  person.InModal("w_xzryfl", [&](rt::Window& window) {
    at_x = window.x;
    at_y = window.y;
    dynamic_cast<host::w_xzryfl&>(window).ChooseInside();
  });
  std::string title;
  person.InModal("w_hlryxz", [&](rt::Window& window) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(window);
    title = picker.title;
    ASSERT_GT(picker.Search("0101", "李婷"), 0);
    ASSERT_EQ(picker.AddStaff(1), 1);
    ASSERT_EQ(picker.Confirm(), 1);
  });
  EXPECT_EQ(Click("tb_fsz"), 0);
  // tb_fsz lies at 9, 260 and is 148 high in the grid at 366, 212.
  EXPECT_EQ(at_x, 366 + 9);
  EXPECT_EQ(at_y, 212 + 260 + 148);
  EXPECT_NE(title.find("发 生 者"), std::string::npos) << title;
  ASSERT_TRUE(window->ids_fsz.IsValid());
  EXPECT_EQ(window->ids_fsz->RowCount(), 1);
  EXPECT_NE(Text("fsz").find("李婷"), std::string::npos) << Text("fsz");
  EXPECT_TRUE(window->cb_save->enabled);

  person.InModal("w_xzryfl", [](rt::Window& window) {
    dynamic_cast<host::w_xzryfl&>(window).ChooseOutside();
  });
  Opening opening;
  InDetailDialog(opening);
  EXPECT_EQ(Click("tb_fxz"), 0);
  EXPECT_EQ(opening.jlxh, 1234);
  EXPECT_EQ(opening.key, "FXZ_BWRY");
  EXPECT_EQ(opening.title, "发 现 者");
}

TEST_F(FormButtonsTest, NoKindChosenOpensNothingMore) {
  Form("d_hlqxsb", 10, 0);
  window->cb_js->SetFocus();
  person.InModal("w_xzryfl", [](rt::Window& window) { dynamic_cast<host::w_xzryfl&>(window).Cancel(); });
  EXPECT_EQ(Click("tb_fsz"), 0);
  EXPECT_FALSE(Opened("w_hlryxz"));
  EXPECT_FALSE(Opened("w_vomrak_xxlr"));
  EXPECT_FALSE(GridHasFocus());
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(FormButtonsTest, AStaffButtonWaitsForAnAcceptableEdit) {
  Form("d_hlqxsb", 10, 0);
  Type("fssj", "不是日期");
  Click("tb_fsz");
  EXPECT_FALSE(Opened("w_xzryfl"));
}

struct ReEvaluationCase {
  std::string name;
  Value current;  // fpdf before
  Value answer;   // what the editor answers
  Value fpdf;     // fpdf after
  bool unsaved;
};

void PrintTo(const ReEvaluationCase& c, std::ostream* os) { *os << c.name; }

class ReEvaluation : public FormButtonsTest, public ::testing::WithParamInterface<ReEvaluationCase> {};

// The editor's score becomes fpdf when it differs; any answer but "ESC"
// means the editor handed a new copy over, which must be saved.
TEST_P(ReEvaluation, TakesTheEditorsScore) {
  const ReEvaluationCase& c = GetParam();
  Form("d_hlzlpj_yjjjr_zgcs", 501, 77);
  ASSERT_EQ(Grid().SetItem(1, "fpdf", c.current), 1);
  std::string parameter;
  int32_t jlxh = 0;
  person.InModal("w_hlzlpj_fp", [&](rt::Window& window) {
    auto& editor = dynamic_cast<w_hlzlpj_fp&>(window);
    jlxh = editor.il_jlxh;
    parameter = editor.title;
    rt::CloseWithReturn(editor, c.answer);
  });
  EXPECT_EQ(Click("wb_fpdf"), 0);
  EXPECT_EQ(jlxh, 77);
  EXPECT_EQ(parameter, "夜间节假日护理质量评价（复评）");
  EXPECT_EQ(Grid().GetItemDecimal(1, "fpdf"), c.fpdf);
  EXPECT_EQ(window->cb_save->enabled, c.unsaved);
  EXPECT_TRUE(GridHasFocus());
}

const Value kNoScore = Value::Null(rt::Type::Decimal);

const ReEvaluationCase kReEvaluations[] = {
    {"NewScore", kNoScore, Value("92.5"), Value(*rt::Decimal::Parse("92.5")), true},
    {"SameScore", Value(rt::Decimal(88)), Value("88"), Value(rt::Decimal(88)), true},
    {"ZeroForNoScore", kNoScore, Value("0"), kNoScore, true},
    {"LeftWithoutSaving", Value(rt::Decimal(88)), Value("ESC"), Value(rt::Decimal(88)), false},
    {"SavedWithoutAScore", Value(rt::Decimal(88)), Value::Null(rt::Type::String),
     Value(rt::Decimal(88)), true},
};

INSTANTIATE_TEST_SUITE_P(Answers, ReEvaluation, ::testing::ValuesIn(kReEvaluations),
                         [](const auto& info) { return info.param.name; });

// The template button lays the picked template onto the inspection and marks
// the record as changed, picked or not.
TEST_F(FormButtonsTest, TheTemplateButtonLaysThePickedTemplateOntoTheInspection) {
  Form("d_hlzlpj_hlzljc", 510, 0);
  std::optional<PickListSeen> seen;
  PickNext(seen, "病区护理质量综合检查");
  EXPECT_EQ(Click("ib_jcmc"), 0);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(Grid().GetItemNumber(1, "mbjlxh"), Value(rt::Decimal(1)));
  EXPECT_EQ(Text("jcmc"), "病区护理质量综合检查");
  EXPECT_EQ(Text("pjxm_a"), "病区管理");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked("jcmc"));
}

TEST_F(FormButtonsTest, TheTemplateButtonMarksTheRecordEvenWithoutAPick) {
  Form("d_hlzlpj_hlzljc", 510, 0);
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  EXPECT_EQ(Click("ib_jcmc"), 0);
  EXPECT_TRUE(Text("jcmc") == "<null>");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked("jcmc"));
}

TEST_F(FormButtonsTest, TheTemplateButtonWaitsForAnAcceptableEdit) {
  Form("d_hlzlpj_hlzljc", 510, 0);
  Type("pjrq", "不是日期");
  window->cb_save->enabled = false;
  EXPECT_EQ(Click("ib_jcmc"), 1);
  EXPECT_FALSE(Opened("w_select"));
  EXPECT_FALSE(window->cb_save->enabled);
}

// A button of no known prefix does nothing but answer 0.
TEST_F(FormButtonsTest, AnUnknownPrefixDoesNothing) {
  Form("d_hlqxsb", 10, 0);
  EXPECT_EQ(Click("xb_hzxx"), 0);
  EXPECT_TRUE(person.opened().size() == 1);  // the main window only
  EXPECT_FALSE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova::testing
