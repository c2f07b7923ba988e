// The evaluation saves of the main window: an evaluation form, or its
// re-evaluation copy, stored as a header row and one row per item value.
//
// Their tables and item rows come with the evaluation forms, which this
// build does not have yet. Until then each save refuses: it tells the
// person, rolls the save's transaction back and writes nothing, so that an
// evaluation is never stored in part.
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

namespace {

int RefuseEvaluationSave() {
  host::sqlca().of_rollback();
  host::msg("错误", rt::Value("\r\n评价记录的保存尚未开放，数据保存不成功！"), 1, 1, 1);
  return -1;
}

}  // namespace

int w_vomrak::wf_update_yjjjr(rt::DataWindowBase& adw_dw) { return RefuseEvaluationSave(); }

int w_vomrak::wf_update_bljc(rt::DataWindowBase& adw_dw) { return RefuseEvaluationSave(); }

int w_vomrak::wf_update_yjjjr_fp(rt::DataWindowBase& adw_dw) { return RefuseEvaluationSave(); }

int w_vomrak::wf_update_hlzljc(rt::DataWindowBase& adw_dw) { return RefuseEvaluationSave(); }

int w_vomrak::wf_update_hlzljc_fp(rt::DataWindowBase& adw_dw) { return RefuseEvaluationSave(); }

}  // namespace kestrova
