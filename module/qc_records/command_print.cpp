// The Print command: what the record grid shows, printed after the printer
// set-up, and for a saved record form one row of the print log, which the
// lists count per record and user.
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/print/print_setup.h"

namespace kestrova {

namespace {

// Writes the print log row of record `jlxh` for the signed-on user and
// commits it. An INSERT or COMMIT that fails is rolled back and shown, so
// that a print the lists cannot count is not taken for a logged one.
void LogPrint(const rt::Value& jlxh) {
  host::n_cst_tr& sqlca = host::sqlca();
  if (sqlca.Execute("INSERT INTO hl_vomrak_dyjl VALUES (:ll_jlxh, :ls_userid, sysdate)",
                    {jlxh, host::login().userid}) >= 0 &&
      sqlca.Commit() == 0) {
    return;
  }
  sqlca.Rollback();
  host::msg("错误", rt::Value("\r\n打印记录保存不成功！"), 1, 1, 1);
}

}  // namespace

rt::EventResult w_vomrak::OnPrintClicked() {
  if (cb_save->enabled) {
    host::msg("提示", rt::Value("请先保存再打印！"), 2, 1, 1);
    return std::nullopt;
  }
  if (rt::PrintSetup() != 1) return std::nullopt;
  // Only a print that was made, of a record that is stored, is logged.
  if (dw_1->Print() != 1 || !IsRecordForm(dw_1->DataObject())) return std::nullopt;
  const rt::Value jlxh = rt::Long(dw_1->GetItemNumber(1, "jlxh"));
  if (jlxh.IsNull() || jlxh.AsInt() <= 0) return std::nullopt;
  LogPrint(jlxh);
  return std::nullopt;
}

}  // namespace kestrova
