// The report road of the save: a report form's record number, its checks
// (times, signature, handling result), the form row, the sub-record lists
// and one COMMIT. The first check that fails shows its message and ends the
// save before anything is written.
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/qc_records/form_values.h"
#include "module/qc_records/record_version.h"
#include "module/qc_records/save_steps.h"
#include "runtime/builtins.h"

namespace kestrova::qc {

namespace {

rt::Value DayText(const rt::Value& moment) { return rt::String(moment, rt::Value("yyyymmdd")); }

// Shows a check's message; the check does not pass.
bool Stop(std::string_view text) {
  SaveRefused(text);
  return false;
}

// The occurrence and discovery times: both given, discovery not before
// occurrence (equal times pass).
bool TimesAreSound(rt::DataWindowBase& dw) {
  const rt::Value fssj = dw.GetItemDateTime(1, "fssj");
  const rt::Value fxsj = dw.GetItemDateTime(1, "fxsj");
  if (fssj.IsNull()) return Stop("\r\n请输入准确的发生时间！");
  if (fxsj.IsNull()) return Stop("\r\n请输入准确的发现时间！");
  if (rt::IsTrue(rt::Lt(fxsj, fssj))) return Stop("\r\n发现时间不能小于发生时间！");
  return true;
}

// The handling result of row 1: whether it is given (a column that starts
// the test is filled) and whether every column it then needs is present.
struct HandlingResult {
  bool given = false;
  bool complete = true;
};

HandlingResult ReadHandlingResult(rt::DataWindowBase& dw, std::string_view form) {
  std::vector<rt::Value> starting = {dw.GetItemString(1, "clbm"), DayText(dw.GetItemDateTime(1, "clrq")),
                                     dw.GetItemString(1, "clyj")};
  if (form == "d_hlqxsb") starting.push_back(dw.GetItemString(1, "cldx"));
  std::vector<rt::Value> needed = starting;
  // The pressure-ulcer report's review columns are needed, but do not
  // start the test.
  if (form == "d_hlycsb") {
    for (const char* column : {"clycpg", "ycfxd", "hlcs", "shbm"})
      needed.push_back(dw.GetItemString(1, column));
    needed.push_back(DayText(dw.GetItemDateTime(1, "shrq")));
  }
  HandlingResult result;
  for (const rt::Value& value : starting) result.given = result.given || Filled(value);
  // An empty text that is not null is present.
  for (const rt::Value& value : needed) result.complete = result.complete && !value.IsNull();
  return result;
}

// The handling date may not fall on a day before the signature's.
bool HandlingDateIsSound(rt::DataWindowBase& dw) {
  const rt::Value clrq = DayText(dw.GetItemDateTime(1, "clrq"));
  const rt::Value signed_on = dw.GetItemDateTime(1, "hszqmrq");
  if (!Filled(clrq) || signed_on.IsNull()) return true;
  if (rt::IsTrue(rt::Lt(clrq, DayText(signed_on)))) return Stop("\r\n处理日期不能小于护士长签名日期！");
  return true;
}

// Whether row 1 of the form is a report not yet stored, which the save
// inserts.
bool IsNewReport(rt::DataWindowBase& dw) {
  const rt::ItemStatus status = dw.GetItemStatus(1, 0, rt::DwBuffer::Primary);
  return status == rt::ItemStatus::New || status == rt::ItemStatus::NewModified;
}

}  // namespace

int SaveReport(w_vomrak& window, std::string_view form) {
  const std::optional<int32_t> jlxh = RecordNumber(window);
  if (!jlxh) return -1;
  host::u_vst_dw& dw = *window.dw_1;
  if (!TimesAreSound(dw)) return -1;
  const rt::Value as_dataobject(form);
  if (Filled(dw.GetItemString(1, "hszqm"))) {
    if (window.wf_checkdwvalue(dw) == 0) return -1;
    if (window.wf_check_rydx(as_dataobject, rt::Value("ksdx"), *jlxh) < 0) return -1;
  }
  const HandlingResult handling = ReadHandlingResult(dw, form);
  if (handling.given) {
    if (!handling.complete) return SaveRefused("\r\n请输入完整的处理结果！");
    if (window.wf_check_rydx(as_dataobject, rt::Value("cldx"), *jlxh) < 0) return -1;
  }
  if (!HandlingDateIsSound(dw)) return -1;

  // A stored report is claimed first: a report another workstation saved
  // since it was read is refused before anything of it is written.
  const bool inserted = IsNewReport(dw);
  if (!inserted && !ClaimRecordVersion(window, form, *jlxh)) return -1;
  // The form keeps its row statuses until the commit, so that a save that
  // fails writes the same row again next time.
  if (!UpdateKeepingStatuses(dw, kSaveFailed)) return -1;
  if (!window.wf_xmcl(*jlxh)) return -1;
  if (host::sqlca().Commit() != 0) {
    const std::optional<bool> stored = SettleUnansweredCommit(window, form, *jlxh, inserted);
    if (!stored) SqlcaRefused(kSaveFailed);
    if (!stored.value_or(false)) return -1;
  }
  KeepSavedVersion(window, inserted);
  dw.ResetUpdate();
  EndRecordSave(window);
  return 0;
}

}  // namespace kestrova::qc
