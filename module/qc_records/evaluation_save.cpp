// The evaluation road of the save: an evaluation form's record number, the
// required values, the evaluation saves of the form and of its
// re-evaluation copy, the sub-record lists and one commit. The evaluation
// saves report and roll back their own failures; a failed commit is shown
// in the host's database error window.
#include "module/evaluation_records/form_save.h"
#include "module/host/application.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/qc_records/record_version.h"
#include "module/qc_records/save_steps.h"
#include "runtime/window.h"

namespace kestrova::qc {

namespace {

// The form's own save and, when the window holds its re-evaluation copy,
// the copy's, by the kind the form's name tells.
int SaveEvaluationRows(w_vomrak& window, std::string_view form) {
  host::u_vst_dw& dw = *window.dw_1;
  if (form.find("d_hlzlpj_yjjjr") != std::string_view::npos) {
    if (window.wf_update_yjjjr(dw) < 0) return -1;
    if (window.ids_hlzlpj_yjjjr_fp.IsValid() && window.wf_update_yjjjr_fp(*window.ids_hlzlpj_yjjjr_fp) < 0) {
      return -1;
    }
    return 0;
  }
  if (form.find("d_hlzlpj_hlzljc") != std::string_view::npos) {
    if (window.wf_update_hlzljc(dw) < 0) return -1;
    if (window.ids_hlzlpj_hlzljc_fp.IsValid() &&
        window.wf_update_hlzljc_fp(*window.ids_hlzlpj_hlzljc_fp) < 0) {
      return -1;
    }
    return 0;
  }
  return window.wf_update_bljc(dw) < 0 ? -1 : 0;
}

// A failed commit: the database's code and text, read before the
// rollback, in the host's error window.
int ShowCommitFailure(w_vomrak& window) {
  host::n_cst_tr& sqlca = host::sqlca();
  host::n_ccu_dberrorattrib error;
  error.il_sqldbcode = rt::Value::Long(sqlca.sqldbcode());
  error.is_sqlerrtext = rt::Value(sqlca.sqlerrtext());
  error.is_errormsg = rt::Value("数据保存不成功！");
  error.ipo_inerror = rt::Ref<rt::PowerObject>(*window.dw_1);
  sqlca.of_rollback();
  rt::OpenWithParm("w_dberror", error);
  return -1;
}

}  // namespace

int SaveEvaluation(w_vomrak& window, std::string_view form) {
  const std::optional<int32_t> jlxh = RecordNumber(window);
  if (!jlxh) return -1;
  host::u_vst_dw& dw = *window.dw_1;
  if (window.wf_checkdwvalue(dw) == 0) return -1;
  // A stored evaluation is claimed first: one another workstation saved
  // since it was read is refused before anything of it is written.
  const bool inserted = evaluation::IsNewHeader(dw.GetItemNumber(1, "flag"));
  if (!inserted && !ClaimRecordVersion(window, form, *jlxh)) return -1;
  if (SaveEvaluationRows(window, form) < 0) return -1;
  if (!window.wf_xmcl(*jlxh)) return -1;
  if (host::sqlca().of_commit() != 0) {
    const std::optional<bool> stored = SettleUnansweredCommit(window, form, *jlxh, inserted);
    if (!stored) return ShowCommitFailure(window);
    if (!*stored) return -1;
  }
  KeepSavedVersion(window, inserted);
  // The header row is stored now: the next save updates it.
  dw.SetItem(1, "flag", rt::Value(1));
  dw.SetItem(1, "jlxh", rt::Value(*jlxh));
  EndRecordSave(window);
  return 0;
}

}  // namespace kestrova::qc
