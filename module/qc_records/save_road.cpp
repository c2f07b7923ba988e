// The save road's choice of road, the steps its roads share, and the plain
// road of the lists.
#include <string>

#include "module/host/application.h"
#include "module/host/connection_watch.h"
#include "module/host/msg.h"
#include "module/host/refusal_reason.h"
#include "module/main_window/record_types.h"
#include "module/qc_records/form_values.h"
#include "module/qc_records/save_steps.h"
#include "runtime/builtins.h"
#include "runtime/datawindow/caught_db_error.h"
#include "sqldb/errors.h"

namespace kestrova {

namespace qc {

namespace {

// What became of a list's save whose COMMIT met a lost connection.
constexpr std::string_view kListSaveUnknown =
    "无法查明这次保存是否已存入数据库。请在恢复连接后重新检索列表查看，再决定是否重新删除。";

// The message of a record number that could not be drawn.
constexpr std::string_view kNumberUnreadable = "\r\n记录序号读取失败，数据保存不成功！";

// A list's rows are never written: only the rows marked deleted leave its
// table. A changed row is taken back to its stored state before the update,
// so that no value of a list reaches the table past the form's checks.
void KeepOnlyDeletions(rt::DataWindowBase& dw) {
  for (rt::DwBuffer buffer : {rt::DwBuffer::Primary, rt::DwBuffer::Filter}) {
    const long rows = buffer == rt::DwBuffer::Primary ? dw.RowCount() : dw.FilteredCount();
    for (long row = 1; row <= rows; ++row) {
      const rt::ItemStatus status = dw.GetItemStatus(row, 0, buffer);
      if (status == rt::ItemStatus::DataModified || status == rt::ItemStatus::NewModified) {
        dw.SetItemStatus(row, 0, buffer, rt::ItemStatus::NotModified);
      }
    }
  }
}

// A report leaves with its lists: the sub-record rows of each report the
// list deletes go in the save's transaction, so that no patient's or
// person's data stays behind without its report. The other lists keep
// theirs: an evaluation's items and copies are not its lists alone, and a
// template is numbered apart from the records.
bool DeleteListsOfDeletedReports(rt::DataWindowBase& dw) {
  const RecordType* type = FindRecordTypeByList(dw.DataObject());
  if (type == nullptr || !IsReportType(type->code)) return true;
  for (long row = 1; row <= dw.DeletedCount(); ++row) {
    const rt::Value jlxh = rt::Long(dw.GetItemNumber(row, "jlxh", rt::DwBuffer::Delete, true));
    if (jlxh.IsNull()) continue;
    if (!DeleteRecordLists(static_cast<int32_t>(jlxh.AsInt()))) return false;
  }
  return true;
}

}  // namespace

int SaveRefused(std::string_view text) {
  host::msg("错误", rt::Value(text), 1, 1, 1);
  return -1;
}

int DatabaseRefused(std::string_view text, long sqldbcode, const std::string& sqlerrtext) {
  if (sqldbcode == sqldb::code::kNotConnected && host::TellIfConnectionLost(kSaveNotStored)) return -1;
  const std::string reason = host::RefusalReason(sqldbcode, sqlerrtext);
  if (reason.empty()) return SaveRefused(text);
  return SaveRefused(std::string(text) + "\r\n" + reason);
}

int CaughtRefused(std::string_view text, const std::optional<rt::DbErrorInfo>& error) {
  if (!error) return SaveRefused(text);
  return DatabaseRefused(text, error->code, error->text);
}

bool UpdateKeepingStatuses(rt::DataWindowBase& dw, std::string_view text) {
  const rt::CaughtDbError caught(dw);
  if (dw.Update(true, false) == 1) return true;
  host::sqlca().Rollback();
  CaughtRefused(text, caught.error());
  return false;
}

int SqlcaRefused(std::string_view text) {
  host::n_cst_tr& sqlca = host::sqlca();
  const long sqldbcode = sqlca.sqldbcode();
  const std::string sqlerrtext = sqlca.sqlerrtext();
  sqlca.Rollback();
  return DatabaseRefused(text, sqldbcode, sqlerrtext);
}

std::optional<int32_t> RecordNumber(w_vomrak& window) {
  const rt::Value held = window.dw_1->GetItemNumber(1, "jlxh");
  if (!held.IsNull() && rt::IsTrue(rt::Gt(held, rt::Value(0)))) {
    return static_cast<int32_t>(rt::Long(held).AsInt());
  }
  rt::Value drawn = rt::Value::Null(rt::Type::Long);
  host::n_cst_tr& sqlca = host::sqlca();
  const long sqlcode = sqlca.SelectInto("SELECT SEQ_HL_vomrak.NEXTVAL FROM dual", {}, {drawn});
  if (sqlcode != 0) {
    const bool busy = sqlca.sqldbcode() == sqldb::code::kResourceBusy;
    DatabaseRefused(busy ? kSaveFailed : kNumberUnreadable, sqlca.sqldbcode(), sqlca.sqlerrtext());
    return std::nullopt;
  }
  if (drawn.IsNull() || drawn.AsInt() <= 0) {
    SaveRefused(kNumberUnreadable);
    return std::nullopt;
  }
  window.dw_1->SetItem(1, "jlxh", drawn);
  return static_cast<int32_t>(drawn.AsInt());
}

bool CommitSave() {
  host::n_cst_tr& sqlca = host::sqlca();
  if (sqlca.Commit() == 0) return true;
  if (sqlca.ConnectionLost()) {
    // The COMMIT may have been committed: a list's rows have no version
    // to tell, so the person looks.
    sqlca.Rollback();
    host::TellConnectionLost(kListSaveUnknown);
    return false;
  }
  SqlcaRefused(kSaveFailed);
  return false;
}

void EndRecordSave(w_vomrak& window) {
  window.wf_resetupdate_datastore();
  window.wf_destroy_datastore();
  window.ids_hlzlpj_yjjjr_fp.Reset(nullptr);
  window.ids_hlzlpj_hlzljc_fp.Reset(nullptr);
  window.cb_save->enabled = false;
}

int SaveList(w_vomrak& window) {
  host::u_vst_dw& dw = *window.dw_1;
  KeepOnlyDeletions(dw);
  // The statuses are kept until the commit has succeeded, so that a failed
  // commit leaves the deletions waiting for the next save.
  if (!UpdateKeepingStatuses(dw, kSaveFailed)) return -1;
  if (!DeleteListsOfDeletedReports(dw)) return -1;
  if (!CommitSave()) return -1;
  dw.ResetUpdate();
  window.cb_save->enabled = false;
  return 0;
}

}  // namespace qc

int w_vomrak::wf_update(const rt::Value& as_dataobject) {
  const std::string name = qc::TextOf(as_dataobject);
  if (IsReportForm(name)) return qc::SaveReport(*this, name);
  if (IsEvaluationForm(name)) return qc::SaveEvaluation(*this, name);
  return qc::SaveList(*this);
}

}  // namespace kestrova
