// The checks of a defect report's determinations against its persons', and
// the withdrawal of a signature and handling result.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

// The messages are compared whole, so the leading line break is part of what is expected.
constexpr char kMissingKs[] = "\r\n请输入准确的科室人员定性！";
constexpr char kOutrankedKs[] = "\r\n科室定性应与科室人员定性最高值相匹配！\r\n请输入准确的科室定性！";
constexpr char kMissingCl[] = "\r\n请输入准确的处理人员定性！";
constexpr char kOutrankedCl[] = "\r\n处理定性应与处理人员定性最高值相匹配！\r\n请输入准确的处理定性！";

// The determinations ranked by QXXZ: 不构成缺陷 1, 一般缺陷 2, 严重缺陷 3.
struct DeterminationCase {
  const char* name;
  const char* flag;
  // A missing value here, as in the summary and the persons, is set as a null string, which is a
  // different case from an empty one.
  std::optional<std::string> report;
  std::optional<std::string> summary;
  std::vector<std::optional<std::string>> persons;
  int result;
  std::string message;  // "" when none
};

// Ranks decide the result. In a_person_ranks_higher the report holds 2 and the persons 1 and 3; 3
// is above 2, so the check returns -1. With persons at 2 and 1 nothing exceeds 2 and it returns 0.
// The summary matters by being filled in or not: 周 is no determination and still passes. Without
// persons a missing summary is accepted too.
const std::vector<DeterminationCase> kDeterminationCases = {
    {"no_persons_with_no_summary", "ksdx", "一般缺陷", std::nullopt, {}, 0, ""},
    {"persons_without_a_summary", "ksdx", "一般缺陷", std::nullopt, {"一般缺陷"}, -1, kMissingKs},
    {"persons_with_an_empty_summary", "ksdx", "一般缺陷", "", {"一般缺陷"}, -1, kMissingKs},
    {"a_person_ranks_higher", "ksdx", "一般缺陷", "周", {"不构成缺陷", "严重缺陷"}, -1, kOutrankedKs},
    {"equal_and_lower_ranks_pass", "ksdx", "一般缺陷", "周", {"一般缺陷", "不构成缺陷"}, 0, ""},
    {"unknown_and_missing_persons_pass", "ksdx", "不构成缺陷", "周", {std::nullopt, "未知"}, 0, ""},
    {"an_unknown_report_determination_lets_all_pass", "ksdx", "未知", "周", {"严重缺陷"}, 0, ""},
    {"handling_pair_missing", "cldx", "一般缺陷", std::nullopt, {"一般缺陷"}, -1, kMissingCl},
    {"handling_pair_outranked", "cldx", "不构成缺陷", "周", {"一般缺陷"}, -1, kOutrankedCl},
};

// Prepares a started report in the head nurse's window. Tests then set the report's side with
// SetReport and the persons' side with SetPersons, and call wf_check_rydx directly or through
// Save().
class DeterminationTest : public testing::QcRecordsTest {
 protected:
  void SetUp() override {
    QcRecordsTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    StartReport(10);
  }

  // The report's determination and the summary of its persons' for the
  // pair of `flag`.
  void SetReport(const char* flag, const std::optional<std::string>& report,
                 const std::optional<std::string>& summary) {
    const std::string pair = flag;
    const auto text = [](const std::optional<std::string>& value) {
      return value ? rt::Value(*value) : rt::Value::Null(rt::Type::String);
    };
    Set(pair, text(report));
    // The summary column goes with the determination column: ksdx is checked beside ksrydx, and
    // cldx beside clrydx.
    Set(pair == "ksdx" ? "ksrydx" : "clrydx", text(summary));
  }

  // Persons involved in the window, with their determinations of `flag`.
  void SetPersons(const char* flag, const std::vector<std::optional<std::string>>& values) {
    // Creating the store makes ids_fsz valid, also when no persons follow. The check then works on
    // these rows, which is how tests that pass record number 0 supply their persons.
    rt::DataStore& persons = window->ids_fsz.Create("D_VOMRAK_FSZ");
    for (const std::optional<std::string>& value : values) {
      const long row = persons.InsertRow(0);
      persons.SetItem(row, "id", rt::Value("10022"));
      // A missing determination is written as an explicit null, the state
      // unknown_and_missing_persons_pass relies on.
      persons.SetItem(row, flag, value ? rt::Value(*value) : rt::Value::Null(rt::Type::String));
    }
  }

  // How many rank counts ran since the log was cleared.
  size_t RankCounts() {
    // Recognises a rank count by the comparison on pxxh in its statement text. The caller must
    // have switched the log on and cleared it, or earlier statements are counted as well.
    size_t counts = 0;
    for (const std::string& statement : sqldb::Database::Log()) {
      if (statement.find("pxxh >") != std::string::npos) ++counts;
    }
    return counts;
  }
};

class DeterminationCases : public DeterminationTest,
                           public ::testing::WithParamInterface<DeterminationCase> {};

TEST_P(DeterminationCases, RefuseOnlyWhatTheRulesRefuse) {
  const DeterminationCase& c = GetParam();
  SetReport(c.flag, c.report, c.summary);
  SetPersons(c.flag, c.persons);
  // Record number 0 leaves the persons held by the window as the ones to check.
  EXPECT_EQ(window->wf_check_rydx(rt::Value("d_hlqxsb"), rt::Value(c.flag), 0), c.result);
  // A case without a message expects no message box at all, not a box with no text.
  EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  if (!c.message.empty()) { EXPECT_EQ(person.message_boxes().back().request.title, "错误"); }
  // The persons the window held stay, with their rows.
  ASSERT_TRUE(window->ids_fsz.IsValid());
  EXPECT_EQ(window->ids_fsz->RowCount(), static_cast<long>(c.persons.size()));
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DeterminationCases, ::testing::ValuesIn(kDeterminationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeterminationTest, OtherFormsAndFlagsHaveNothingToCheck) {
  // Rank 1 in the report would be refused against stored record 1001, which lists a person of rank
  // 2. A result of 0 below therefore shows that the check was not made, not that it passed.
  SetReport("ksdx", "不构成缺陷", "");
  // The names are matched exactly: upper case D_HLQXSB or KSDX is not recognised here, whereas
  // wf_clear accepts upper case.
  const std::vector<std::pair<rt::Value, rt::Value>> calls = {
      {rt::Value("d_hljscwsb"), rt::Value("ksdx")},
      {rt::Value("D_HLQXSB"), rt::Value("ksdx")},
      {rt::Value::Null(rt::Type::String), rt::Value("ksdx")},
      {rt::Value("d_hlqxsb"), rt::Value("KSDX")},
      {rt::Value("d_hlqxsb"), rt::Value::Null(rt::Type::String)},
      {rt::Value("d_hlqxsb"), rt::Value("hszqm")}};
  for (const auto& [dataobject, flag] : calls) {
    EXPECT_EQ(window->wf_check_rydx(dataobject, flag, 1001), 0);
    // A store left invalid shows that the persons of 1001 were not held on to either.
    EXPECT_FALSE(window->ids_fsz.IsValid());
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DeterminationTest, ThePersonsAfterTheFirstOutrankingOneAreNotAsked) {
  SetReport("ksdx", "不构成缺陷", "周");
  SetPersons("ksdx", {"不构成缺陷", "严重缺陷", "一般缺陷", "严重缺陷"});
  // The log starts after the report and persons are set, so that it covers the statements of the
  // check alone.
  sqldb::Database::EnableLog(true);
  sqldb::Database::ClearLog();
  EXPECT_EQ(window->wf_check_rydx(rt::Value("d_hlqxsb"), rt::Value("ksdx"), 0), -1);
  sqldb::Database::EnableLog(false);
  // The first person has rank 1 against the report's 1 and passes; the second has 3 and refuses.
  // That makes two counts, and the third and fourth persons cost no statement.
  EXPECT_EQ(RankCounts(), 2u);
}

TEST_F(DeterminationTest, TheStoredPersonsAreReadAndNothingIsLeftBehind) {
  // Record 1001 lists 10022 with 一般缺陷 and 10015 without a determination.
  for (const auto& [report, result] : {std::pair{"不构成缺陷", -1}, std::pair{"严重缺陷", 0}}) {
    // The stored person has rank 2: a report at 1 is refused with -1, one at 3 passes with 0.
    SetReport("ksdx", report, "周");
    EXPECT_EQ(window->wf_check_rydx(rt::Value("d_hlqxsb"), rt::Value("ksdx"), 1001), result) << report;
    // The window held no persons before the call, so the store filled for the check has to be gone
    // again after either result. Otherwise a later check would find it valid and take its rows for
    // the window's own.
    EXPECT_FALSE(window->ids_fsz.IsValid()) << report;
  }
}

TEST_F(DeterminationTest, APersonsListThatCannotBeReadRefuses) {
  // The report has the highest rank, so no person could outrank it and the refusal can come from
  // the failed read alone.
  SetReport("ksdx", "严重缺陷", "周");
  sqldb::Database::AddFault({.match = "INNER JOIN hl_vomrak_fsz ON"});
  EXPECT_EQ(window->wf_check_rydx(rt::Value("d_hlqxsb"), rt::Value("ksdx"), 1001), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\r\n【发生者】数据读取失败，请重新保存！"});
  EXPECT_FALSE(window->ids_fsz.IsValid());
}

TEST_F(DeterminationTest, ARankThatCannotBeCountedRefuses) {
  // Two QXXZ codes of one name make the rank of the report's ambiguous.
  Exec("INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXXZ', '一般缺陷', 'YBQX2', NULL, 9)");
  // Report and person have the same determination, which passes when ranks can be counted. The
  // refusal below thus comes from the failed count.
  SetReport("ksdx", "一般缺陷", "周");
  SetPersons("ksdx", {"一般缺陷"});
  EXPECT_EQ(window->wf_check_rydx(rt::Value("d_hlqxsb"), rt::Value("ksdx"), 0), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\r\n人员定性核对失败，请重新保存！"});
}

TEST_F(DeterminationTest, ASignedReportIsNotSavedPastItsCheck) {
  SetReport("ksdx", "不构成缺陷", "周");
  SetPersons("ksdx", {"严重缺陷"});
  // The other fields are filled so that the save gets as far as the determinations; an empty one
  // could stop it earlier with a different message.
  for (const char* column : {"fsz", "fsjg", "qxfl", "syyyfl", "yyfx", "zgcs"}) Set(column, rt::Value("有"));
  Set("zgksrq", rt::Value(testing::At(2026, 12, 30)));
  Set("hszqm", rt::Value("陈丽华"));
  Set("hszqmrq", rt::Value(testing::At(2026, 12, 30, 10, 0, 0)));
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{kOutrankedKs});
  // The refusal must come before anything is written, so no row may exist under the form's number.
  EXPECT_EQ(StoredRows("hl_hlqxsb", FormNumber()), 0);
}

// The columns a withdrawal sets to null, with the values they hold before.
const std::vector<std::pair<std::string, rt::Value>> kSignedValues = {
    {"hszqm", rt::Value("陈丽华")},
    {"cldx", rt::Value("一般缺陷")},
    {"clbm", rt::Value("护理部")},
    {"clyj", rt::Value("纳入考核")},
    {"hszqmrq", rt::Value(testing::At(2026, 12, 30, 10, 0, 0))},
    {"clrq", rt::Value(testing::At(2026, 12, 31))},
};

// One call of wf_clear. The form in the grid and the name passed are separate, because the name
// decides whether anything is withdrawn: a_list_name has the defect form in the grid and still
// clears nothing.
struct ClearCase {
  const char* name;
  const char* form;      // the form in the grid
  rt::Value dataobject;  // the name passed
  rt::Value column;
  bool clears;
};

// Changing ksdx or the signature hszqm withdraws the signed values. Changing a value that belongs
// to the handling result, such as clbm or cldx, or the signature time does not. Names are accepted
// in upper case, and a null name or column clears nothing.
const std::vector<ClearCase> kClearCases = {
    {"defect_department_determination", "d_hlqxsb", rt::Value("d_hlqxsb"), rt::Value("ksdx"), true},
    {"fall_signature", "d_ddzcsb", rt::Value("d_ddzcsb"), rt::Value("hszqm"), true},
    {"pressure_ulcer_upper_case", "d_hlycsb", rt::Value("D_HLYCSB"), rt::Value("HSZQM"), true},
    {"handling_department", "d_hlqxsb", rt::Value("d_hlqxsb"), rt::Value("clbm"), false},
    {"handling_determination", "d_hlqxsb", rt::Value("d_hlqxsb"), rt::Value("cldx"), false},
    {"signature_time", "d_hlqxsb", rt::Value("d_hlqxsb"), rt::Value("hszqmrq"), false},
    {"a_list_name", "d_hlqxsb", rt::Value("d_hlqxsbcx"), rt::Value("ksdx"), false},
    {"no_name", "d_hlqxsb", rt::Value::Null(rt::Type::String), rt::Value("ksdx"), false},
    {"no_column", "d_hlqxsb", rt::Value("d_hlqxsb"), rt::Value::Null(rt::Type::String), false},
};

class ClearCases : public testing::QcRecordsTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearCases, WithdrawOnlyOnTheirTrigger) {
  const ClearCase& c = GetParam();
  OpenHeadNurse();
  host::u_vst_dw& dw = *window->dw_1;
  dw.SetDataObject(c.form);
  // A form may lack cldx. Setting it there would fail the assertion below, so the column is left
  // out of both the filling and the comparison.
  const bool has_cldx = dw.ColumnNumber("cldx") > 0;
  // Both inserts run, in order, before the loop body is entered, so rows 1 and 2 exist when the
  // first values are set. The second row is there to show that the withdrawal does not reach
  // beyond row 1.
  for (long row : {dw.InsertRow(0), dw.InsertRow(0)}) {
    for (const auto& [column, value] : kSignedValues) {
      if (column != "cldx" || has_cldx) { ASSERT_EQ(dw.SetItem(row, column, value), 1) << column; }
    }
  }
  window->wf_clear(dw, c.dataobject, c.column);
  for (const auto& [column, value] : kSignedValues) {
    if (column == "cldx" && !has_cldx) continue;
    // Compared with the expected outcome instead of with true, so the same line also proves that a
    // call which should not clear keeps the values.
    EXPECT_EQ(dw.GetItem(1, column).IsNull(), c.clears) << column;
    EXPECT_FALSE(dw.GetItem(2, column).IsNull()) << column;  // only row 1
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearCases, ::testing::ValuesIn(kClearCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova
