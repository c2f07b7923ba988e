// The re-evaluation form's change marking: the user's edits enable the
// confirm button, keystrokes also colour their column. Values put in by
// script raise neither event.
#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/form_editing/change_mark.h"

namespace kestrova {

// itemchanged: an accepted value marks the copy as changed.
rt::EventResult w_hlzlpj_fp::OnItemChanged() {
  if (dw_1->AcceptText() == -1) return std::nullopt;
  cb_save->enabled = true;
  return std::nullopt;
}

// editchanged: every keystroke marks the copy and the column as changed.
rt::EventResult w_hlzlpj_fp::OnEditChanged(const rt::EventArgs& args) {
  cb_save->enabled = true;
  MarkChanged(*dw_1, args.String(1));
  return std::nullopt;
}

}  // namespace kestrova
