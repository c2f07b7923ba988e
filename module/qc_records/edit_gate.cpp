// The edit gate: whether the signed-on user may save or delete the record
// in a row of the record grid. Every refusal is an ordinary answer (false
// and a text for the caller to show); the gate itself shows nothing and
// writes nothing.
#include <array>
#include <string>
#include <string_view>

#include "module/host/application.h"
#include "module/host/gf_getxtcs.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/w_security.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

constexpr std::string_view kNoRight = "您无权修改该记录！";
constexpr std::string_view kClosedYear = "年的护理人员档案已进行年度结转，您无权修改！";

// The kinds of DataWindow the gate tells apart.
enum class Family { kReportForm, kEvaluationForm, kReportList, kEvaluationList, kOther };

// An evaluation list and the permission that lets a user above level 1
// delete its rows.
struct EvaluationList {
  std::string_view list;
  std::string_view delete_permission;
};

constexpr std::array<EvaluationList, 4> kEvaluationLists = {{
    {"d_hlzlpj_zxhlzljccx", "qx_hlzlpj_zxhlzljc"},
    {"d_hlzlpj_yjjjrcx", "qx_hlzlpj_yjjjrhl_delete"},
    {"d_hlzlpj_bljccx", "qx_hlzlpj_bljc_delete"},
    {"d_hlzlpj_hlzljccx", "qx_hlzlpj_hlzljc_delete"},
}};

// The date a family is judged by, with the refusals of a missing date and
// of one later than the server allows.
struct DateRule {
  std::string_view column;
  std::string_view missing;
  std::string_view too_late;
};

constexpr DateRule kOccurrence = {"fssj", "请输入准确的发生时间！",
                                  "发生时间不能大于当前时间！\r\n请填写准确的发生时间！"};
constexpr DateRule kEvaluationDate = {"pjrq", "请输入准确的评价日期！",
                                      "评价日期不能大于当前时间！\r\n请填写准确的评价日期！"};

const EvaluationList* FindEvaluationList(std::string_view name) {
  for (const EvaluationList& list : kEvaluationLists) {
    if (list.list == name) return &list;
  }
  return nullptr;
}

Family FamilyOf(std::string_view name) {
  if (IsReportForm(name)) return Family::kReportForm;
  if (IsEvaluationForm(name)) return Family::kEvaluationForm;
  if (FindEvaluationList(name) != nullptr) return Family::kEvaluationList;
  const RecordType* type = FindRecordTypeByList(name);
  if (type != nullptr && IsReportType(type->code)) return Family::kReportList;
  return Family::kOther;
}

bool IsList(Family family) { return family == Family::kReportList || family == Family::kEvaluationList; }

// The date rule of a family; nullptr for a DataWindow without a date
// column (the template list, the list of type 502), which skips the date
// tests instead of judging a date it does not have.
const DateRule* DateRuleOf(Family family) {
  switch (family) {
    case Family::kReportForm:
    case Family::kReportList:
      return &kOccurrence;
    case Family::kEvaluationForm:
    case Family::kEvaluationList:
      return &kEvaluationDate;
    case Family::kOther:
      return nullptr;
  }
  return nullptr;
}

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

bool Refuse(std::string& as_msg, std::string_view text) {
  as_msg = std::string(text);
  return false;
}

// Whether date `d` lies in a year the annual carry-over has closed: two or
// more years before the log-on year, or, once this year's carry-over moment
// `moment` has passed, any year but the log-on year. A clause that meets a
// null value does not hold, so a null date is never in a closed year.
bool InClosedYear(const rt::Value& d, const rt::Value& today, const rt::Value& moment) {
  if (d.IsNull()) return false;
  const rt::Value two_back = rt::Lt(rt::Year(d), rt::Subtract(rt::Year(today), rt::Value(1)));
  const rt::Value mask_moment("mmddhhmmss");
  const rt::Value mask_year("yyyy");
  const rt::Value moment_past = rt::Gt(rt::String(today, mask_moment), rt::String(moment, mask_moment));
  const rt::Value other_year = rt::Ne(rt::String(d, mask_year), rt::String(today, mask_year));
  return rt::IsTrue(rt::Or(two_back, rt::And(moment_past, other_year)));
}

std::string YearText(const rt::Value& d) { return qc::TextOf(rt::String(d, rt::Value("yyyy"))); }

// The annual carry-over lock on the retrieved and the current date: a user
// above level 1 is refused a closed year; a top-level user needs
// w_security's authorisation, asked once.
bool CarryOverAllows(const rt::Value& retrieved, const rt::Value& current, std::string& as_msg) {
  rt::Value text = rt::Value::Null(rt::Type::String);
  rt::Value number = rt::Value::Null(rt::Type::Decimal);
  rt::Value moment = rt::Value::Null(rt::Type::DateTime);
  if (host::gf_getxtcs(rt::Value::Integer(host::gi_xtxh()), "YWCS", "年度结转日", "CSZ3", text, number,
                       moment) != 1) {
    return true;
  }
  const rt::Value today = host::login().today;
  const bool above_one = qc::LevelAboveOne();
  std::string first_closed_year;
  for (const rt::Value* d : {&retrieved, &current}) {
    if (!InClosedYear(*d, today, moment)) continue;
    if (above_one) return Refuse(as_msg, YearText(*d) + std::string(kClosedYear));
    if (first_closed_year.empty()) first_closed_year = YearText(*d);
  }
  if (first_closed_year.empty() || host::AskAuthorisation()) return true;
  return Refuse(as_msg, first_closed_year + std::string(kClosedYear));
}

// Whether the department of row `row` is in the user's scope: the user's
// own department, or one whose qbflksdm lists it between "|" delimiters.
bool InScope(w_vomrak& window, long row) {
  const rt::Value& user = host::login().ksdm;
  if (!qc::Filled(user)) return false;
  const std::string department = qc::TextOf(window.dw_1->GetItemString(row, "ksdm"));
  rt::Value qbflksdm = rt::Value::Null(rt::Type::String);
  host::sqlca().SelectInto("SELECT qbflksdm INTO :ls_qbflksdm FROM ksdmb WHERE ksdm = :ls_ksdm",
                           {rt::Value(department)}, {qbflksdm});
  const std::string& code = user.AsString();
  return department == code || qc::TextOf(qbflksdm).find("|" + code + "|") != std::string::npos;
}

// The department scope, with its exemptions for the pressure-ulcer
// reviewer and the special quality inspection.
bool DepartmentAllows(w_vomrak& window, Family family, long row, std::string& as_msg) {
  const std::string& shown = window.dw_1->DataObject();
  if (shown == "d_hlycsb" && Granted("qx_hlycsb_cljg_sh")) return true;
  if ((shown == "d_hlzlpj_hlzljc" || shown == "d_hlzlpj_hlzljc_zgcs" || shown == "d_hlzlpj_zxhlzljccx") &&
      Granted("qx_hlzlpj_zxhlzljc")) {
    return true;
  }
  if (!qc::LevelAboveOne()) return true;
  // A DataWindow without a department, or a list emptied by its deletions,
  // has no record department to judge.
  if (family == Family::kOther && (window.dw_1->ColumnNumber("ksdm") == 0 || row > window.dw_1->RowCount())) {
    return true;
  }
  if (InScope(window, row)) return true;
  return Refuse(as_msg, kNoRight);
}

// The delete rights on a list row (the first test of a deletion).
bool ListDeleteAllows(w_vomrak& window, Family family, long row, std::string& as_msg) {
  if (family == Family::kReportList) {
    const rt::Value clbm = window.dw_1->GetItemString(row, "clbm", rt::DwBuffer::Primary, true);
    if (qc::LevelAboveOne() && qc::Filled(clbm)) return Refuse(as_msg, kNoRight);
    return true;
  }
  const EvaluationList* list = FindEvaluationList(window.dw_1->DataObject());
  const bool permitted = list != nullptr && Granted(list->delete_permission);
  if (!permitted && qc::LevelAboveOne()) return Refuse(as_msg, kNoRight);
  return true;
}

// The date tests: present, not later than the server time plus 15
// minutes, and in no closed year.
bool DatesAllow(w_vomrak& window, const DateRule& rule, long row, std::string& as_msg) {
  host::u_vst_dw& dw = *window.dw_1;
  const rt::Value retrieved = dw.GetItemDateTime(row, rule.column, rt::DwBuffer::Primary, true);
  const rt::Value current = dw.GetItemDateTime(row, rule.column);
  auto refuse_at_date = [&](std::string_view text) {
    dw.SetFocus();
    dw.SetColumn(rule.column);
    return Refuse(as_msg, text);
  };
  if (current.IsNull()) return refuse_at_date(rule.missing);
  // A failed read leaves the limit at the empty date, so that every date
  // counts as too late rather than any passing unchecked.
  rt::Value limit(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), rt::Time()});
  host::sqlca().SelectInto("SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual", {}, {limit});
  if (rt::IsTrue(rt::Gt(current, limit))) return refuse_at_date(rule.too_late);
  return CarryOverAllows(retrieved, current, as_msg);
}

}  // namespace

bool w_vomrak::wf_qxcl(const rt::Value& as_flag, const rt::Value& as_dataobject, long al_row,
                       std::string& as_msg) {
  const Family family = FamilyOf(qc::TextOf(as_dataobject));
  if (IsList(family)) {
    if (!qc::IsText(as_flag, "delete")) return true;
    if (!ListDeleteAllows(*this, family, al_row, as_msg)) return false;
  }
  if (const DateRule* rule = DateRuleOf(family)) {
    if (!DatesAllow(*this, *rule, al_row, as_msg)) return false;
  }
  return DepartmentAllows(*this, family, al_row, as_msg);
}

}  // namespace kestrova
