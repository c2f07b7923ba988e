#include "module/qc_records/edit_gate_rules.h"

#include "module/host/application.h"
#include "module/host/gf_getxtcs.h"
#include "module/host/refusal_reason.h"
#include "module/host/w_security.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova::gate {

namespace {

constexpr std::string_view kClosedYear = "年的护理人员档案已进行年度结转，您无权修改！";

// Whether date `d` lies in a year the carry-over at `moment` has closed,
// seen from the log-on date `today`. A clause that meets a null value does
// not hold, so a null date is never in a closed year.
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

}  // namespace

bool Refuse(std::string& as_msg, std::string_view text) {
  as_msg = std::string(text);
  return false;
}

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
  const rt::Value* first_closed = nullptr;
  for (const rt::Value* d : {&retrieved, &current}) {
    if (!InClosedYear(*d, today, moment)) continue;
    if (above_one) return Refuse(as_msg, ClosedYearText(*d));
    if (first_closed == nullptr) first_closed = d;
  }
  if (first_closed == nullptr || host::AskAuthorisation()) return true;
  return Refuse(as_msg, ClosedYearText(*first_closed));
}

bool DatesAllow(rt::DataWindowControl& dw, long row, std::string_view date_column, const DateRule& rule,
                std::string& as_msg) {
  const rt::Value retrieved = dw.GetItemDateTime(row, date_column, rt::DwBuffer::Primary, true);
  const rt::Value current = dw.GetItemDateTime(row, date_column);
  auto refuse_at_date = [&](std::string_view text) {
    dw.SetFocus();
    dw.SetColumn(rule.column);
    return Refuse(as_msg, text);
  };
  if (current.IsNull()) return refuse_at_date(rule.missing);
  // A failed read leaves the limit at the empty date, so that every date
  // counts as too late rather than any passing unchecked; the database's
  // reason (a server gone, say) stands under the refusal.
  rt::Value limit(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), rt::Time()});
  if (host::sqlca().SelectInto("SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual", {}, {limit}) < 0) {
    // Without the server no date can be judged: the loss is the refusal.
    if (host::sqlca().ConnectionLost()) {
      return Refuse(as_msg, host::App().connection_watch().TakeMessage(host::kActionNotDone));
    }
    return refuse_at_date(std::string(rule.too_late) + "\r\n" +
                          host::RefusalReason(host::sqlca().sqldbcode(), host::sqlca().sqlerrtext()));
  }
  if (rt::IsTrue(rt::Gt(current, limit))) return refuse_at_date(rule.too_late);
  return CarryOverAllows(retrieved, current, as_msg);
}

bool InUserScope(const std::string& ksdm) {
  const rt::Value& user = host::login().ksdm;
  if (!qc::Filled(user)) return false;
  if (ksdm == user.AsString()) return true;
  rt::Value qbflksdm = rt::Value::Null(rt::Type::String);
  host::sqlca().SelectInto("SELECT qbflksdm INTO :ls_qbflksdm FROM ksdmb WHERE ksdm = :ls_ksdm",
                           {rt::Value(ksdm)}, {qbflksdm});
  return qc::TextOf(qbflksdm).find("|" + user.AsString() + "|") != std::string::npos;
}

}  // namespace kestrova::gate
