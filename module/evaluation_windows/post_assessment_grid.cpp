// The post assessment sheet's events: edits mark the assessment as changed;
// a click makes its row current, highlights at most one row, and lets only
// the deduction column take the focus.
#include <string>

#include "module/evaluation_windows/w_hlzlpj.h"

namespace kestrova {

// itemchanged: an accepted deduction marks the assessment as changed.
rt::EventResult w_hlzlpj::OnItemChanged() {
  if (dw_1->AcceptText() == -1) return std::nullopt;
  cb_save->enabled = true;
  return std::nullopt;
}

// editchanged: the first keystroke already marks it.
rt::EventResult w_hlzlpj::OnEditChanged() {
  cb_save->enabled = true;
  return std::nullopt;
}

// clicked(xpos, ypos, row, dwo): 1 keeps the focus where it is, except on
// the deduction, which the engine then makes the current cell.
rt::EventResult w_hlzlpj::OnClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(2));
  const std::string ls_dwo = args.String(3);
  if (ls_dwo == "datawindow" || row <= 0) return 1;
  dw_1->ToggleRowSelection(row);
  if (ls_dwo != "kf") return 1;
  return std::nullopt;
}

}  // namespace kestrova
