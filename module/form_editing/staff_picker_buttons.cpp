// The staff buttons of the record forms ("tb_" and a staff key): on an
// evaluation form the host's staff picker w_hlryxz opens at once; on a
// report form the host first asks which kind of person is meant (w_xzryfl),
// then the staff picker takes staff of the establishment and the detail
// dialog the persons outside it. Either window stores the persons in this
// window itself.
#include <string>

#include "module/form_editing/field_placement.h"
#include "module/host/application.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The kind question's position: the button's lower left corner in the
// window, from the button's place in the form as it is laid out.
std::string KindQuestionPosition(const w_vomrak& window, const std::string& button) {
  const host::u_vst_dw& grid = *window.dw_1;
  const int64_t x = window.WorkSpaceX() + grid.x + DescribedNumber(grid, button + ".x");
  const int64_t y = window.WorkSpaceY() + grid.y + DescribedNumber(grid, button + ".y") +
                    DescribedNumber(grid, button + ".height");
  return std::to_string(x) + "^" + std::to_string(y);
}

}  // namespace

// The "TB_" branch: 0 when a window opened; the default result when the
// grid refuses its pending edit or no kind was chosen.
rt::EventResult w_vomrak::OnStaffButton(const std::string& button, int32_t al_jlxh) {
  if (dw_1->AcceptText() == -1) return std::nullopt;
  const std::string key = rt::Upper(rt::Value(button.substr(3))).AsString();
  const std::string record = std::to_string(al_jlxh);
  if (IsEvaluationForm(dw_1->DataObject())) {
    rt::OpenWithParm("w_hlryxz", record + "^" + key + "^");
  } else {
    // A question closed without an answer must not leave an earlier one.
    host::message().stringparm = rt::Value("");
    rt::OpenWithParm("w_xzryfl", KindQuestionPosition(*this, button));
    const rt::Value kind = host::message().stringparm;
    const std::string caption = dw_1->Describe(rt::Trim(rt::Value(button)).AsString() + ".text");
    if (rt::IsTrue(rt::Eq(kind, rt::Value("BNRY")))) {
      rt::OpenWithParm("w_hlryxz", record + "^" + key + "^" + caption);
    } else if (rt::IsTrue(rt::Eq(kind, rt::Value("BWRY")))) {
      rt::OpenWithParm("w_vomrak_xxlr", record + "^" + key + "_BWRY^" + caption);
    } else {
      return std::nullopt;
    }
  }
  dw_1->SetFocus();
  return 0;
}

}  // namespace kestrova
