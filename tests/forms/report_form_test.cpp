// The seven report forms on the demo database: what a retrieval brings back,
// what an update writes, and which fields and buttons the department, ward
// and handling locks open for each user level and signature state.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/forms/forms_fixture.h"

namespace kestrova::forms_test {
namespace {

// One report form and a stored record it shows.
struct FormCase {
  std::string form;
  std::string table;
  int jlxh;                  // a demo record, or one the fixture stores
  std::string ksmc;          // its department's name
  int columns;               // the form's column count
  std::string column17;      // the column the loader's locks address as #17
  std::string fl;            // the constant type word, "" when the form has none
  // Fields and buttons by lock rule, beyond the department lock of ksmc and
  // cb_ksmc that every form has.
  std::vector<std::string> ward, handling, reviewer;
  std::vector<std::string> ward_buttons, handling_buttons, reviewer_buttons;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.form; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> kWard = {"fssj", "fxsj", "fsjg", "zgksrq", "zgjsrq"};
const std::vector<std::string> kHandling = {"hszqmrq", "clbm", "clrq", "clyj"};
const std::vector<std::string> kWardButtons = {
    "calendar_fssj", "calendar_fxsj", "wb_hzxx", "tb_fsz", "wb_yyfx", "wb_zgcs",
    "calendar_zgksrq", "calendar_zgjsrq"};
const std::vector<std::string> kHandlingButtons = {"cb_clbm", "calendar_clrq", "cb_clyj"};

const FormCase kForms[] = {
    {"d_hlqxsb", "hl_hlqxsb", 1001, "心内科病区", 24, "hszqmrq", "",
     Join(kWard, {"qxfl", "syyyfl", "ksdx"}), Join(kHandling, {"cldx"}), {},
     Join(kWardButtons, {"tb_fxz", "cb_qxfl", "cb_syyyfl", "cb_ksdx", "sb_ksrydx"}),
     Join(kHandlingButtons, {"cb_cldx", "sb_clrydx"}), {}},
    {"d_hljscwsb", "hl_hljscwsb", 2001, "呼吸内科病区", 20, "clrq", "",
     Join(kWard, {"jscwfl", "syyyfl"}), kHandling, {},
     Join(kWardButtons, {"tb_fxz", "cb_jscwfl", "cb_syyyfl"}), kHandlingButtons, {}},
    {"d_ywbgsb", "hl_ywbgsb", 1004, "普外科病区", 20, "clrq", "", kWard, kHandling, {},
     Join(kWardButtons, {"tb_fxz", "wb_dgxx", "wb_hzpg"}), kHandlingButtons, {}},
    {"d_ddzcsb", "hl_ddzcsb", 1005, "骨科病区", 23, "hszqmrq", "跌倒/坠床",
     Join(kWard, {"sjfl", "syyyfl", "shyzcd", "wxyzpf"}), kHandling, {},
     Join(kWardButtons, {"tb_fxz", "cb_sjfl", "cb_syyyfl", "cb_shyzcd", "cb_wxyzpf"}),
     kHandlingButtons, {}},
    {"d_hlsjsb", "hl_hlsjsb", 2002, "重症医学科", 21, "clrq", "护理事件",
     Join(kWard, {"sjfl", "syyyfl"}), kHandling, {},
     Join(kWardButtons, {"tb_fxz", "cb_sjfl", "cb_syyyfl"}), kHandlingButtons, {}},
    {"d_hltsjfsb", "hl_hltsjfsb", 1002, "呼吸内科病区", 20, "clyj", "护理投诉纠纷",
     Join(kWard, {"sjfl"}), kHandling, {}, Join(kWardButtons, {"wb_tsz", "cb_sjfl"}),
     kHandlingButtons, {}},
    {"d_hlycsb", "hl_hlycsb", 1003, "重症医学科", 27, "hszqmrq", "",
     Join(kWard, {"braden", "dys", "syyyfl"}), kHandling, {"ycfxd", "hlcs", "shbm", "shrq"},
     Join(kWardButtons, {"tb_fxz", "cb_dys", "wb_ycpg", "cb_syyyfl"}), kHandlingButtons,
     {"sb_clycpg", "cb_ycfxd", "cb_hlcs", "cb_shbm", "calendar_shrq"}},
};

// The demo data has no near-miss error and no incident: the fixture stores
// one of each.
class ReportFormTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (HasFatalFailure()) return;
    Exec("INSERT INTO hl_hljscwsb (jlxh, ksdm, fssj, jscwfl) VALUES (2001, '0102', " +
         SqlMoment("2026-03-15 10:00:00") + ", '给药近似错误')");
    Exec("INSERT INTO hl_hlsjsb (jlxh, ksdm, fssj, sjfl) VALUES (2002, '0301', " +
         SqlMoment("2026-03-16 11:00:00") + ", '烫伤')");
  }

  // The form holding its record, retrieved as the loader does.
  std::unique_ptr<rt::DataStore> Retrieved(const FormCase& c, const rt::Value& level) {
    auto form = Store(c.form);
    EXPECT_EQ(form->Retrieve(c.jlxh, level, "0101"), 1) << c.form;
    return form;
  }
};

class ReportFormRetrieval : public ReportFormTest,
                            public ::testing::WithParamInterface<FormCase> {};

TEST_P(ReportFormRetrieval, BringsBackItsRecord) {
  const FormCase& c = GetParam();
  auto form = Retrieved(c, Level("1"));
  ASSERT_EQ(form->RowCount(), 1);
  EXPECT_EQ(form->GetItemNumber(1, "jlxh").AsDecimal(), rt::Decimal(c.jlxh));
  EXPECT_EQ(form->GetItemString(1, "ksmc").AsString(), c.ksmc);
  // summary columns come back empty; the loader writes them
  EXPECT_TRUE(form->GetItem(1, "hzxx").IsNull());
  EXPECT_TRUE(form->GetItem(1, "fsz").IsNull());
  if (!c.fl.empty()) {
    EXPECT_EQ(form->GetItemString(1, "fl").AsString(), c.fl);
  }
  EXPECT_EQ(form->Describe("DataWindow.Column.Count"), std::to_string(c.columns));
  EXPECT_EQ(form->Describe("#17.name"), c.column17);
  EXPECT_EQ(form->Describe("#1.name"), "ksmc");
  EXPECT_EQ(form->Describe("st_user.text"), "Velmora");
  EXPECT_EQ(form->GetItemString(1, "compute_1").AsString(), "共 1 页");
}

TEST_P(ReportFormRetrieval, WritesOnlyItsTableColumns) {
  const FormCase& c = GetParam();
  auto form = Retrieved(c, Level("1"));
  // The loader writes summaries into the form; the save must not send them.
  ASSERT_EQ(form->SetItem(1, "hzxx", "韩建国"), 1);
  ASSERT_EQ(form->SetItem(1, "ksmc", "别的科室"), 1);
  ASSERT_EQ(form->SetItem(1, "clyj", "再次培训"), 1);
  long row = form->InsertRow(0);
  ASSERT_EQ(form->SetItem(row, "jlxh", 3001), 1);
  ASSERT_EQ(form->SetItem(row, "ksdm", "0201"), 1);
  ASSERT_EQ(form->SetItem(row, "fsz", "孙燕"), 1);
  ASSERT_EQ(form->Update(), 1) << c.form;
  ASSERT_EQ(app->sqlca().Commit(), 0);

  auto stored = Store(c.form);
  ASSERT_EQ(stored->Retrieve(c.jlxh, Level("1"), "0101"), 1);
  EXPECT_EQ(stored->GetItemString(1, "clyj").AsString(), "再次培训");
  EXPECT_EQ(stored->GetItemString(1, "ksmc").AsString(), c.ksmc);
  ASSERT_EQ(stored->Retrieve(3001, Level("1"), "0101"), 1);
  EXPECT_EQ(stored->GetItemString(1, "ksmc").AsString(), "普外科病区");
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportFormRetrieval, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return info.param.form; });

TEST_F(ReportFormTest, LoadsAReportOfAnUnknownDepartment) {
  Exec("INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj) VALUES (2003, '9999', " +
       SqlMoment("2026-03-17 09:00:00") + ")");
  auto form = Store("d_hlqxsb");
  ASSERT_EQ(form->Retrieve(2003, Level("2"), "0101"), 1);
  EXPECT_TRUE(form->GetItem(1, "ksmc").IsNull());
  EXPECT_EQ(form->GetItemString(1, "ksdm").AsString(), "9999");
}

// A user level and signature state, and what the locks leave open.
struct LockState {
  const char* level;    // nullptr: a new report, inserted without a retrieval
  const char* hszqm;    // nullptr: null
  bool department, content, handling, review;
};

void PrintTo(const LockState& s, std::ostream* os) {
  *os << "level " << (s.level ? s.level : "none") << ", hszqm "
      << (s.hszqm ? std::string("\"") + s.hszqm + "\"" : "null");
}

const LockState kStates[] = {
    {nullptr, nullptr, true, true, false, false},
    {nullptr, "陈丽华", false, true, false, false},
    {"1", nullptr, true, true, false, false},
    {"1", "", true, true, false, false},
    {"1", "陈丽华", false, true, true, true},
    {"2", nullptr, false, true, false, false},
    {"2", "陈丽华", false, false, false, false},
    // the pressure-ulcer reviewer: review fields only
    {"1.1", "陈丽华", false, false, false, true},
    {"1.1", nullptr, false, true, false, false},
};

class ReportFormLocks : public ReportFormTest,
                        public ::testing::WithParamInterface<std::tuple<FormCase, LockState>> {
 protected:
  void SetUp() override {
    ReportFormTest::SetUp();
    if (HasFatalFailure()) return;
    const auto& [c, state] = GetParam();
    if (state.level == nullptr) {
      form_ = Store(c.form);
      form_->InsertRow(0);
    } else {
      form_ = Retrieved(c, Level(state.level));
    }
    rt::Value hszqm = state.hszqm ? rt::Value(state.hszqm) : rt::Value::Null(rt::Type::String);
    ASSERT_EQ(form_->SetItem(1, "hszqm", hszqm), 1);
  }

  // Whether a field is open: "0" for protect on row 1.
  void ExpectField(const std::string& column, bool open) {
    EXPECT_EQ(form_->EvaluateProperty(column, "protect", 1), open ? "0" : "1") << column;
  }
  void ExpectButton(const std::string& button, bool shown) {
    EXPECT_EQ(form_->EvaluateProperty(button, "visible", 1), shown ? "1" : "0") << button;
  }

  std::unique_ptr<rt::DataStore> form_;
};

TEST_P(ReportFormLocks, OpenFieldsAndButtonsByRule) {
  const auto& [c, state] = GetParam();
  ExpectField("ksmc", state.department);
  ExpectButton("cb_ksmc", state.department);
  for (const std::string& column : c.ward) ExpectField(column, state.content);
  for (const std::string& button : c.ward_buttons) ExpectButton(button, state.content);
  for (const std::string& column : c.handling) ExpectField(column, state.handling);
  for (const std::string& button : c.handling_buttons) ExpectButton(button, state.handling);
  for (const std::string& column : c.reviewer) ExpectField(column, state.review);
  for (const std::string& button : c.reviewer_buttons) ExpectButton(button, state.review);
  // the signature button: hidden above level 1 once signed
  bool above_one = state.level != nullptr && std::string(state.level) != "1";
  bool signed_ = state.hszqm != nullptr && *state.hszqm != '\0';
  ExpectButton("bb_hszqm", !(above_one && signed_));
  EXPECT_EQ(form_->Describe("bb_hszqm.text"), "护士长签名");
}

// Every button of the form is governed by one of the rules above, and every
// column outside them (summaries, signature, hidden codes) stays out of the
// locks; the record number is never typed.
TEST_P(ReportFormLocks, LeavesNothingOutsideTheRules) {
  const auto& [c, state] = GetParam();
  std::set<std::string> buttons = {"cb_ksmc", "bb_hszqm"};
  for (const auto* list : {&c.ward_buttons, &c.handling_buttons, &c.reviewer_buttons}) {
    buttons.insert(list->begin(), list->end());
  }
  std::set<std::string> found;
  std::stringstream objects(form_->Describe("DataWindow.Objects"));
  for (std::string name; std::getline(objects, name, '\t');) {
    if (form_->Describe(name + ".type") == "button") found.insert(name);
  }
  EXPECT_EQ(found, buttons);

  std::set<std::string> locked = {"ksmc"};
  for (const auto* list : {&c.ward, &c.handling, &c.reviewer}) locked.insert(list->begin(), list->end());
  for (int n = 1; n <= c.columns; ++n) {
    std::string name = form_->Describe("#" + std::to_string(n) + ".name");
    if (!locked.count(name)) {
      EXPECT_EQ(form_->EvaluateProperty(name, "protect", 1), name == "jlxh" ? "1" : "0") << name;
    }
  }
}

// The review state applies to the pressure-ulcer form alone; elsewhere its
// rows are the states of level 1 and 2 again.
std::vector<std::tuple<FormCase, LockState>> LockCases() {
  std::vector<std::tuple<FormCase, LockState>> cases;
  for (const FormCase& form : kForms) {
    for (const LockState& state : kStates) {
      bool reviewer = state.level != nullptr && std::string(state.level) == "1.1";
      if (reviewer && form.reviewer.empty()) continue;
      LockState s = state;
      if (form.reviewer.empty()) s.review = false;
      cases.emplace_back(form, s);
    }
  }
  return cases;
}

std::string LockCaseName(const ::testing::TestParamInfo<std::tuple<FormCase, LockState>>& info) {
  const auto& [form, state] = info.param;
  std::string level = state.level ? state.level : "none";
  std::replace(level.begin(), level.end(), '.', '_');
  std::string signature = state.hszqm == nullptr ? "null" : *state.hszqm ? "signed" : "empty";
  return form.form + "_level_" + level + "_" + signature;
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportFormLocks, ::testing::ValuesIn(LockCases()), LockCaseName);

}  // namespace
}  // namespace kestrova::forms_test
