// The re-evaluation editor's edit gate: whether the copy may be handed back
// to the main window. Every refusal is an answer (false and a text for the
// caller to show); the gate itself shows nothing and writes nothing.
#include <string>
#include <string_view>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/application.h"
#include "module/host/gf_getxtcs.h"
#include "module/host/w_security.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

constexpr std::string_view kNoRight = "您无权修改该记录！";
constexpr std::string_view kClosedYear = "年的护理人员档案已进行年度结转，您无权修改！";

// The wording of the two date refusals and the column they point at.
struct DateRule {
  std::string_view column;
  std::string_view missing;
  std::string_view too_late;
};

constexpr DateRule kEvaluationDate = {"pjrq", "请输入准确的评价日期！",
                                      "评价日期不能大于当前时间！\r\n请填写准确的评价日期！"};
constexpr DateRule kOccurrence = {"fssj", "请输入准确的发生时间！",
                                  "发生时间不能大于当前时间！\r\n请填写准确的发生时间！"};

const DateRule& RuleOf(const std::string& form) {
  for (std::string_view evaluation : {"d_hlzlpj_yjjjr", "d_hlzlpj_yjjjr_zgcs", "d_hlzlpj_bljc",
                                      "d_hlzlpj_hlzljc", "d_hlzlpj_hlzljc_zgcs"}) {
    if (form == evaluation) return kEvaluationDate;
  }
  return kOccurrence;
}

bool Refuse(std::string& as_msg, const std::string& text) {
  as_msg = text;
  return false;
}

// Whether date `d` lies in a year the annual carry-over has closed: two or
// more years before the log-on year, or, once this year's carry-over moment
// has passed, any year but the log-on year. A clause that meets a null value
// does not hold.
bool InClosedYear(const rt::Value& d, const rt::Value& today, const rt::Value& moment) {
  if (d.IsNull()) return false;
  const rt::Value two_back = rt::Lt(rt::Year(d), rt::Subtract(rt::Year(today), rt::Value(1)));
  const rt::Value mask_moment("mmddhhmmss");
  const rt::Value mask_year("yyyy");
  const rt::Value moment_past = rt::Gt(rt::String(today, mask_moment), rt::String(moment, mask_moment));
  const rt::Value other_year = rt::Ne(rt::String(d, mask_year), rt::String(today, mask_year));
  return rt::IsTrue(rt::Or(two_back, rt::And(moment_past, other_year)));
}

std::string ClosedYearText(const rt::Value& d) {
  return qc::TextOf(rt::String(d, rt::Value("yyyy"))) + std::string(kClosedYear);
}

// The carry-over lock on the date as loaded and as edited: a user above
// level 1 is refused a closed year at once; a top-level user needs
// w_security's grant, asked once.
bool CarryOverAllows(const rt::Value& prior, const rt::Value& current, std::string& as_msg) {
  rt::Value text = rt::Value::Null(rt::Type::String);
  rt::Value number = rt::Value::Null(rt::Type::Decimal);
  rt::Value moment = rt::Value::Null(rt::Type::DateTime);
  if (host::gf_getxtcs(rt::Value::Integer(host::gi_xtxh()), "YWCS", "年度结转日", "CSZ3", text, number,
                       moment) != 1) {
    return true;
  }
  const rt::Value today = host::login().today;
  const bool above_one = qc::LevelAboveOne();
  const rt::Value* first_closed = nullptr;
  for (const rt::Value* d : {&prior, &current}) {
    if (!InClosedYear(*d, today, moment)) continue;
    if (above_one) return Refuse(as_msg, ClosedYearText(*d));
    if (first_closed == nullptr) first_closed = d;
  }
  if (first_closed == nullptr || host::AskAuthorisation()) return true;
  return Refuse(as_msg, ClosedYearText(*first_closed));
}

// Whether department `ksdm` is in the user's scope: the user's own, or one
// whose qbflksdm lists the user's between "|" delimiters. A user without a
// department has no scope.
bool InScope(const std::string& ksdm) {
  const rt::Value& user = host::login().ksdm;
  if (!qc::Filled(user)) return false;
  if (ksdm == user.AsString()) return true;
  rt::Value qbflksdm = rt::Value::Null(rt::Type::String);
  host::sqlca().SelectInto("SELECT qbflksdm FROM ksdmb WHERE ksdm = :ls_ksdm", {rt::Value(ksdm)}, {qbflksdm});
  return qc::TextOf(qbflksdm).find("|" + user.AsString() + "|") != std::string::npos;
}

}  // namespace

bool w_hlzlpj_fp::wf_qxcl(const rt::Value& /*as_flag*/, const rt::Value& as_dataobject, long al_row,
                          std::string& as_msg) {
  const DateRule& rule = RuleOf(qc::TextOf(as_dataobject));
  const rt::Value ldt_rq1 = dw_1->GetItemDateTime(al_row, "pjrq", rt::DwBuffer::Primary, true);
  const rt::Value ldt_rq2 = dw_1->GetItemDateTime(al_row, "pjrq");
  auto refuse_at_date = [&](std::string_view text) {
    dw_1->SetFocus();
    dw_1->SetColumn(rule.column);
    return Refuse(as_msg, std::string(text));
  };
  if (ldt_rq2.IsNull()) return refuse_at_date(rule.missing);
  // A failed read leaves the limit at the empty date, so that every date
  // counts as too late rather than passing unchecked.
  rt::Value ldt_sysdate(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), rt::Time()});
  host::sqlca().SelectInto("SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual", {}, {ldt_sysdate});
  if (rt::IsTrue(rt::Gt(ldt_rq2, ldt_sysdate))) return refuse_at_date(rule.too_late);
  if (!CarryOverAllows(ldt_rq1, ldt_rq2, as_msg)) return false;
  if (qc::LevelAboveOne() && !InScope(qc::TextOf(dw_1->GetItemString(al_row, "ksdm")))) {
    return Refuse(as_msg, std::string(kNoRight));
  }
  return true;
}

}  // namespace kestrova
