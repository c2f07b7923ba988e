// The edit gate over the user's level, the record's date as stored and as
// edited, the annual carry-over with its authorisation, and the department
// scope; and the list rules of a deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using testing::At;

// The refusals are compared whole, including the line break, so a changed wording in the gate has
// to be changed here too.
constexpr char kNoRight[] = "您无权修改该记录！";
constexpr char kMissing[] = "请输入准确的发生时间！";
constexpr char kTooLate[] = "发生时间不能大于当前时间！\r\n请填写准确的发生时间！";

// Builds the refusal for a closed year. The year in it matters, since a stored and an edited date
// can lie in different closed years.
std::string Closed(const char* year) {
  return std::string(year) + "年的护理人员档案已进行年度结转，您无权修改！";
}

// What the authorisation window answers, when the gate opens it.
enum class Authorisation { kNotAsked, kGranted, kRefused, kEsc, kNull, kLeftOpen };

// One row of the gate's table: who asks, which record, what the authorisation window answers if it
// opens, and the refusal expected. The two dates are kept apart because the gate judges both the
// stored and the edited one.
struct GateCase {
  const char* name;
  const char* level;            // "" for a user without a level
  const char* user_department;  // "" for a user without a department
  const char* record_department;
  std::optional<rt::DateTime> stored;   // the stored occurrence time; none for a new report
  std::optional<rt::DateTime> current;  // the occurrence time in the form
  Authorisation authorisation;
  std::string refusal;  // "" when the gate passes
};

// An occurrence time in the open year and before the limit, for cases that test something other
// than the date.
const rt::DateTime kToday = At(2026, 12, 30, 8, 0, 0);
// The server's time is therefore 09:00:00. This exact second still passes, and 09:15:01 is
// refused.
const rt::DateTime kLimit = At(2026, 12, 31, 9, 15, 0);  // server time plus 15 minutes

// Each case differs from a passing one in what its name says. A date in a closed year refuses
// level 2 outright, while level 1 may go on with an authorisation. Moving a report out of 2025 or
// into 2024 is refused for the closed year in question; if both dates are closed, the stored year
// is named. For the scope, 0101 also covers 0102 but not 0201, and user department 010 must not
// match 0102 merely because its digits are contained in it.
const std::vector<GateCase> kGateCases = {
    {"own_department", "2", "0101", "0101", std::nullopt, kToday, Authorisation::kNotAsked, ""},
    {"no_date", "2", "0101", "0101", std::nullopt, std::nullopt, Authorisation::kNotAsked, kMissing},
    {"exactly_the_limit", "2", "0101", "0101", std::nullopt, kLimit, Authorisation::kNotAsked, ""},
    {"a_second_past_the_limit", "2", "0101", "0101", std::nullopt, At(2026, 12, 31, 9, 15, 1),
     Authorisation::kNotAsked, kTooLate},
    {"new_in_a_closed_year", "2", "0101", "0101", std::nullopt, At(2025, 6, 1), Authorisation::kNotAsked,
     Closed("2025")},
    {"top_level_new_in_a_closed_year_granted", "1", "0900", "0101", std::nullopt, At(2025, 6, 1),
     Authorisation::kGranted, ""},
    {"top_level_refused", "1", "0900", "0101", std::nullopt, At(2025, 6, 1), Authorisation::kRefused,
     Closed("2025")},
    {"top_level_esc_refuses", "1", "0900", "0101", std::nullopt, At(2025, 6, 1), Authorisation::kEsc,
     Closed("2025")},
    {"top_level_null_refuses", "1", "0900", "0101", std::nullopt, At(2025, 6, 1), Authorisation::kNull,
     Closed("2025")},
    {"top_level_window_left_open_refuses", "1", "0900", "0101", std::nullopt, At(2025, 6, 1),
     Authorisation::kLeftOpen, Closed("2025")},
    {"stored_in_a_closed_year_moved_out", "2", "0101", "0101", At(2025, 5, 1), At(2026, 5, 1),
     Authorisation::kNotAsked, Closed("2025")},
    {"stored_in_an_open_year_moved_in", "2", "0101", "0101", At(2026, 5, 1), At(2024, 5, 1),
     Authorisation::kNotAsked, Closed("2024")},
    {"top_level_both_closed_names_the_stored_year", "1", "0900", "0101", At(2024, 5, 1), At(2025, 5, 1),
     Authorisation::kRefused, Closed("2024")},
    {"listed_department", "2", "0101", "0102", std::nullopt, kToday, Authorisation::kNotAsked, ""},
    {"department_not_listed", "2", "0101", "0201", std::nullopt, kToday, Authorisation::kNotAsked, kNoRight},
    {"code_only_inside_a_longer_code", "2", "010", "0102", std::nullopt, kToday, Authorisation::kNotAsked,
     kNoRight},
    {"top_level_any_department", "1", "0900", "0201", std::nullopt, kToday, Authorisation::kNotAsked, ""},
    {"no_level_counts_as_above_one", "", "0101", "0201", std::nullopt, kToday, Authorisation::kNotAsked,
     kNoRight},
    {"no_level_is_refused_a_closed_year", "", "0101", "0101", std::nullopt, At(2025, 6, 1),
     Authorisation::kNotAsked, Closed("2025")},
    {"no_user_department", "2", "", "0101", std::nullopt, kToday, Authorisation::kNotAsked, kNoRight},
};

// Fixture for calling the gate, wf_qxcl, directly instead of through Save or Delete. ShowDefect
// prepares the record and Authorise the answer to the window; both must come before the call.
class GateTest : public testing::QcRecordsTest {
 protected:
  // Puts a defect report of `department` into the form: stored with
  // occurrence time `stored` and retrieved, or new; its time then becomes
  // `current`.
  void ShowDefect(const std::string& department, const std::optional<rt::DateTime>& stored,
                  const std::optional<rt::DateTime>& current) {
    host::u_vst_dw& dw = *window->dw_1;
    dw.SetDataObject("d_hlqxsb");
    dw.of_settransobject(app->sqlca());
    if (stored) {
      // The row has to be in the database, so that the form has a stored date to compare with. The
      // format for rt::String writes minutes as mm after hh, where TO_DATE needs mi.
      Exec("INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj) VALUES (9001, '" + department + "', TO_DATE('" +
           rt::String(rt::Value(*stored), rt::Value("yyyy-mm-dd hh:mm:ss")).AsString() +
           "', 'yyyy-mm-dd hh24:mi:ss'))");
      // Exactly one row must come back, because the edit below is made to row 1.
      ASSERT_EQ(dw.Retrieve(rt::Value(9001), rt::Value(2), rt::Value(department)), 1);
    } else {
      dw.InsertRow(0);
      dw.SetItem(1, "ksdm", rt::Value(department));
    }
    // Set after the retrieve, so the stored date remains the original value and this one counts as
    // an edit. A missing date is a null of the column's type.
    dw.SetItem(1, "fssj", current ? rt::Value(*current) : rt::Value::Null(rt::Type::DateTime));
  }

  // Makes the authorisation window answer as `answer` the next time it
  // opens.
  void Authorise(Authorisation answer) {
    // Nothing is queued in two cases: when the window should not open at all, and when it opens
    // and nobody answers.
    switch (answer) {
      case Authorisation::kNotAsked:
      case Authorisation::kLeftOpen:
        return;
      case Authorisation::kGranted:
        // A staff number as the result is a grant; the other answers below have to be taken as
        // refusals.
        person.InModal("w_security", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value("10001")); });
        return;
      case Authorisation::kRefused:
        person.InModal("w_security", [](rt::Window& w) { rt::PersonClick(w, "cb_cancel"); });
        return;
      case Authorisation::kEsc:
        person.InModal("w_security", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value("ESC")); });
        return;
      case Authorisation::kNull:
        // Closing with a null string differs from closing with ESC and needs its own case, since
        // comparing with a null does not give a plain true or false in every type.
        person.InModal("w_security",
                       [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value::Null(rt::Type::String)); });
        return;
    }
  }

  long TimesOpened(const std::string& window_class) {
    return std::count(person.opened().begin(), person.opened().end(), window_class);
  }
};

class GateCases : public GateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateCases, DecidesAsTheRulesSay) {
  const GateCase& c = GetParam();
  // A user without a level first opens the window as level 1. The nulls are put in afterwards, so
  // that they meet the gate and not the opening of the window.
  OpenReporter("10099", c.user_department, *c.level == '\0' ? "1" : c.level);
  if (*c.level == '\0') app->login().yhzdj = rt::Value::Null(rt::Type::Decimal);
  if (*c.user_department == '\0') app->login().ksdm = rt::Value::Null(rt::Type::String);
  ShowDefect(c.record_department, c.stored, c.current);
  Authorise(c.authorisation);
  // An answer left over from an earlier window must not pass for a grant.
  host::message().stringparm = rt::Value("10001");

  // A marker that shows whether the gate writes to refusal: when it passes, the text must be left
  // as it was.
  std::string refusal = "untouched";
  const bool passed = window->wf_qxcl(rt::Value("update"), rt::Value("d_hlqxsb"), 1, refusal);
  EXPECT_EQ(passed, c.refusal.empty());
  EXPECT_EQ(refusal, c.refusal.empty() ? "untouched" : c.refusal);
  // A window left open also counts as asked, so it must appear once among those opened. For level
  // 2 and for users without a level it must not open, even in a closed year.
  const bool asked = c.authorisation != Authorisation::kNotAsked;
  EXPECT_EQ(TimesOpened("w_security"), asked ? 1 : 0);
  // The gate only hands back the text; showing it is left to the command that called it.
  EXPECT_TRUE(person.message_boxes().empty());
  // The refusals about the date itself also lead the user to the field, with the form in focus.
  // The others are not about a field to correct.
  if (c.refusal == kMissing || c.refusal == kTooLate) {
    EXPECT_EQ(window->dw_1->GetColumnName(), "fssj");
    EXPECT_TRUE(window->GetFocus() == window->dw_1);
  }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GateCases, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The carry-over moment of 20 January 00:00:00 around its second.
struct CarryOverCase {
  const char* name;
  rt::DateTime today;
  rt::DateTime date;
  // Whether the year of the date counts as closed on that day, that is, whether the gate must
  // refuse.
  bool closed;
};

class CarryOverMoment : public GateTest, public ::testing::WithParamInterface<CarryOverCase> {};

// The user is a head nurse, for whom a closed year is refused without asking, so the result shows
// directly whether the year is closed.
TEST_P(CarryOverMoment, ClosesTheLastYearOnlyOnceItHasPassed) {
  const CarryOverCase& c = GetParam();
  OpenHeadNurse();
  // The year 2000 in the setting is not meant to count; only the day and the time are applied to
  // the current year.
  Exec(
      "UPDATE ywcs SET csz3 = TO_DATE('2000-01-20 00:00:00', 'yyyy-mm-dd hh24:mi:ss') WHERE csmc = "
      "'年度结转日'");
  // Replaces the day taken at log-in, which decides how many years are closed. It is set after the
  // window is open and before the gate is called.
  app->login().today = rt::Value(c.today);
  ShowDefect("0101", std::nullopt, c.date);
  std::string refusal;
  EXPECT_EQ(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlqxsb"), 1, refusal), !c.closed) << refusal;
}

// At 2026-01-20 00:00:00 exactly, 2024 is closed but 2025 is still open. One second later 2025 is
// closed too, while January 2026 stays open.
INSTANTIATE_TEST_SUITE_P(
    Moments, CarryOverMoment,
    ::testing::Values(
        CarryOverCase{"last_year_at_the_moment", At(2026, 1, 20), At(2025, 7, 1), false},
        CarryOverCase{"two_years_back_at_the_moment", At(2026, 1, 20), At(2024, 12, 31), true},
        CarryOverCase{"last_year_a_second_later", At(2026, 1, 20, 0, 0, 1), At(2025, 7, 1), true},
        CarryOverCase{"this_year_a_second_later", At(2026, 1, 20, 0, 0, 1), At(2026, 1, 2), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, WithoutACarryOverDayNoYearIsClosed) {
  OpenHeadNurse();
  // Removes the setting altogether, so a date as far back as 2020 has to pass, although 2024 is
  // refused in the table above.
  Exec("DELETE FROM ywcs WHERE csmc = '年度结转日'");
  ShowDefect("0101", std::nullopt, At(2020, 3, 1));
  std::string refusal;
  EXPECT_TRUE(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlqxsb"), 1, refusal)) << refusal;
}

TEST_F(GateTest, AFailedServerTimeRefusesEveryDate) {
  OpenHeadNurse();
  ShowDefect("0101", std::nullopt, kToday);
  // Makes the query for the server's time plus 15 minutes fail. Without a limit to compare with,
  // even a date that normally passes has to be refused.
  sqldb::Database::AddFault({.match = "sysdate + ( 15", .code = sqldb::code::kNotConnected,
                             .text = "ORA-03114: not connected to ORACLE"});
  std::string refusal;
  EXPECT_FALSE(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlqxsb"), 1, refusal));
  // The user gets the usual text for a date that is too late, with the database's error on a line
  // below it.
  EXPECT_EQ(refusal, std::string(kTooLate) + "\r\nORA-03114: not connected to ORACLE");
}

TEST_F(GateTest, ThePressureUlcerReviewerIsExemptFromTheScope) {
  OpenHeadNurse({"qx_hlycsb_cljg_sh"});
  host::u_vst_dw& dw = *window->dw_1;
  dw.SetDataObject("d_hlycsb");
  dw.InsertRow(0);
  // Department 0201 is outside the head nurse's scope, so only the extra right can let this record
  // pass.
  dw.SetItem(1, "ksdm", rt::Value("0201"));
  dw.SetItem(1, "fssj", rt::Value(kToday));
  std::string refusal;
  EXPECT_TRUE(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlycsb"), 1, refusal)) << refusal;
}

// An evaluation form is judged by its evaluation date.
struct EvaluationDateCase {
  // One evaluation date and the refusal it leads to; an empty refusal means that the gate passes.
  const char* name;
  std::optional<rt::DateTime> pjrq;
  std::string refusal;
};

class EvaluationDates : public GateTest, public ::testing::WithParamInterface<EvaluationDateCase> {};

TEST_P(EvaluationDates, AreJudgedLikeOccurrenceTimes) {
  const EvaluationDateCase& c = GetParam();
  OpenHeadNurse();
  host::u_vst_dw& dw = *window->dw_1;
  dw.SetDataObject("d_hlzlpj_bljc");
  dw.InsertRow(0);
  dw.SetItem(1, "ksdm", rt::Value("0101"));
  // These forms have pjrq where the reports have fssj, and the gate has to read the date from
  // there.
  dw.SetItem(1, "pjrq", c.pjrq ? rt::Value(*c.pjrq) : rt::Value::Null(rt::Type::DateTime));
  std::string refusal;
  EXPECT_EQ(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlzlpj_bljc"), 1, refusal), c.refusal.empty());
  if (!c.refusal.empty()) {
    EXPECT_EQ(refusal, c.refusal);
    // The cursor goes to the column that was judged, here the evaluation date.
    EXPECT_EQ(dw.GetColumnName(), "pjrq");
  }
}

// The same limit of 09:15 applies, so 10:00 on that day is too late. The texts speak of the
// evaluation date instead of the occurrence time.
INSTANTIATE_TEST_SUITE_P(
    Dates, EvaluationDates,
    ::testing::Values(EvaluationDateCase{"today", kToday, ""},
                      EvaluationDateCase{"missing", std::nullopt, "请输入准确的评价日期！"},
                      EvaluationDateCase{"too_late", At(2026, 12, 31, 10, 0, 0),
                                         "评价日期不能大于当前时间！\r\n请填写准确的评价日期！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, TheSpecialInspectionRightLiftsTheScopeOfInspections) {
  // The same record is judged twice, once without the right and once with it, so the right alone
  // explains the different results.
  for (const bool granted : {false, true}) {
    std::vector<std::string> extra;
    if (granted) extra.push_back("qx_hlzlpj_zxhlzljc");
    OpenHeadNurse(extra);
    host::u_vst_dw& dw = *window->dw_1;
    dw.SetDataObject("d_hlzlpj_hlzljc");
    dw.InsertRow(0);
    dw.SetItem(1, "ksdm", rt::Value("0201"));
    dw.SetItem(1, "pjrq", rt::Value(kToday));
    std::string refusal;
    EXPECT_EQ(window->wf_qxcl(rt::Value("update"), rt::Value("d_hlzlpj_hlzljc"), 1, refusal), granted);
    // Closed so that the next pass can open the window again with other rights.
    rt::Close(*window);
  }
}

// The lists: a save passes at once, a deletion is judged by the list's
// rules and then like a form.
class ListGateTest : public GateTest {
 protected:
  // Passes the name of the list on show, because the gate chooses its rules by that name.
  bool Judge(const char* flag, long row, std::string& refusal) {
    return window->wf_qxcl(rt::Value(flag), rt::Value(window->dw_1->DataObject()), row, refusal);
  }
};

TEST_F(ListGateTest, ASaveOfAListPassesWithoutReadingAnything) {
  OpenHeadNurse();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");
  // Opening the window reads permissions and data itself, so both logs are emptied after it and
  // hold only what the gate does.
  app->ClearPermissionLog();
  sqldb::Database::EnableLog(true);
  sqldb::Database::ClearLog();
  std::string refusal;
  EXPECT_TRUE(Judge("update", 1, refusal));
  // Switched off before the log is examined, so that nothing later is added to it.
  sqldb::Database::EnableLog(false);
  EXPECT_TRUE(sqldb::Database::Log().empty());
  EXPECT_TRUE(app->permission_log().empty());
  EXPECT_TRUE(person.opened().size() == 1);  // the main window alone
}

TEST_F(ListGateTest, AHandledReportMayNotBeDeletedBelowTheTopLevel) {
  OpenHeadNurse();
  std::string refusal;
  EXPECT_FALSE(Judge("delete", RowOf(1001), refusal));
  EXPECT_EQ(refusal, kNoRight);
  // The handling department as stored counts, not as edited.
  window->dw_1->SetItem(RowOf(1001), "clbm", rt::Value::Null(rt::Type::String));
  // The edit clears the department only in the list; the stored one is still there, so the refusal
  // must stand.
  EXPECT_FALSE(Judge("delete", RowOf(1001), refusal));
}

TEST_F(ListGateTest, AnUnhandledReportGoesOnToTheDateAndScope) {
  AddDefect(5001, "0101", "2026-02-01");
  OpenHeadNurse();
  std::string refusal;
  // With no refusal by the list's own rules, the report is judged like a form: its date lies in an
  // open year and its department within the scope.
  EXPECT_TRUE(Judge("delete", RowOf(5001), refusal)) << refusal;
}

TEST_F(ListGateTest, AnEvaluationRowNeedsItsDeletePermissionBelowTheTopLevel) {
  // The two passes differ only in the delete right, and its absence alone must refuse a level 2
  // user.
  for (const bool permitted : {false, true}) {
    std::vector<std::string> codes = {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl"};
    if (permitted) codes.push_back("qx_hlzlpj_yjjjrhl_delete");
    OpenReporter("10007", "0101", "2", codes);
    ClickItem(501);
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx");
    std::string refusal;
    EXPECT_EQ(Judge("delete", RowOf(1006), refusal), permitted) << refusal;
    rt::Close(*window);
  }
}

TEST_F(ListGateTest, TheTemplateListSkipsTheTestsItHasNoColumnsFor) {
  OpenReporter("10007", "0101", "2", {"qx_hlzlpj", "qx_hlzlpj_hlzljcmb"});
  ClickItem(520);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljcmbcx");
  std::string refusal;
  // This list lacks the columns that the date and scope tests read, so the gate must pass without
  // trying to read them.
  EXPECT_TRUE(Judge("delete", 1, refusal)) << refusal;
  EXPECT_TRUE(Judge("update", 1, refusal)) << refusal;
}

}  // namespace
}  // namespace kestrova
