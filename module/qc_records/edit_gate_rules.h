// The rules that the main window's edit gate and the re-evaluation editor's
// gate share: the wording of the date refusals, the annual carry-over lock
// and the user's department scope. Each gate decides in which order and on
// which row they apply; the rules show nothing and write nothing.
#pragma once

#include <string>
#include <string_view>

#include "runtime/datawindow_control.h"
#include "runtime/value.h"

namespace kestrova::gate {

inline constexpr std::string_view kNoRight = "您无权修改该记录！";

// The date column a form is judged by, with the refusals of a missing date
// and of one later than the server allows.
struct DateRule {
  std::string_view column;
  std::string_view missing;
  std::string_view too_late;
};

inline constexpr DateRule kOccurrence = {"fssj", "请输入准确的发生时间！",
                                         "发生时间不能大于当前时间！\r\n请填写准确的发生时间！"};
inline constexpr DateRule kEvaluationDate = {"pjrq", "请输入准确的评价日期！",
                                             "评价日期不能大于当前时间！\r\n请填写准确的评价日期！"};

// Sets the refusal text and answers false, so that a gate can end with
// `return Refuse(as_msg, ...)`.
bool Refuse(std::string& as_msg, std::string_view text);

// The annual carry-over lock on a record's date as retrieved and as edited.
// Without the system parameter "年度结转日" there is no lock. A date in a
// closed year (two or more years before the log-on year, or, once this
// year's carry-over moment has passed, any year but the log-on year) is
// refused at once to a user above level 1; a top-level user needs
// w_security's grant, asked once for both dates. The refusal names the
// first closed year.
bool CarryOverAllows(const rt::Value& retrieved, const rt::Value& current, std::string& as_msg);

// The date tests of row `row` of grid `dw`: its date in `date_column`
// present, not later than the server time plus 15 minutes, and, as
// retrieved and as edited, allowed by the carry-over lock. A missing or too
// late date also puts the grid's focus on `rule.column`.
bool DatesAllow(rt::DataWindowControl& dw, long row, std::string_view date_column, const DateRule& rule,
                std::string& as_msg);

// Whether department `ksdm` is in the signed-on user's scope: the user's
// own department, or one whose qbflksdm lists the user's between "|"
// delimiters. A user without a department has no scope.
bool InUserScope(const std::string& ksdm);

}  // namespace kestrova::gate
