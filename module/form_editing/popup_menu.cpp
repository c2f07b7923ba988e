// The edit pop-up menu of the record grid dw_1 (its event rbuttondown): a
// right click on a text column that the tab key reaches pops the host's
// edit menu up at the pointer.
#include <string>

#include "module/host/application.h"
#include "module/host/m_edit.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The pop-up opens above the pointer by this much besides the toolbar.
constexpr int32_t kMenuLift = 200;

}  // namespace

// rbuttondown(xpos, ypos, row, dwo): only the clicked object counts, in any
// row; a protected text column qualifies as well.
rt::EventResult w_vomrak::OnGridRButtonDown(const rt::EventArgs& args) {
  const std::string object = args.String(3);
  const rt::Value taborder = rt::Long(rt::Value(dw_1->Describe(object + ".tabsequence")));
  const std::string type = dw_1->Describe(object + ".ColType");
  if (!rt::IsTrue(rt::Gt(taborder, rt::Value(0))) || type.compare(0, 4, "char") != 0) {
    return std::nullopt;
  }
  // The menu's own instance, released as soon as popmenu has returned (the
  // chosen command has reached the window by then); an instance the host
  // keeps of its own is none of this script's business.
  rt::Owner<host::m_edit> lm_edit;
  lm_edit.Create();
  lm_edit->popmenu(PointerX() + x + WorkSpaceX(),
                   PointerY() + y + WorkSpaceY() - host::gi_toolbarheight() - kMenuLift);
  return std::nullopt;
}

}  // namespace kestrova
