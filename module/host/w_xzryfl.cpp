/*
 * Asks which of two kinds of person is meant and returns the choice as a short code. The open
 * event places the window from the text in message().stringparm, and the close event puts answer_
 * into the same field, so the position must be read before closing. Both choices and Cancel end in
 * CloseWith.
 */
#include "module/host/w_xzryfl.h"

#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "runtime/builtins.h"

namespace host {

w_xzryfl::w_xzryfl() {
  SetClassName("w_xzryfl");
  title = "请选择人员类别";
  width = 760;
  height = 240;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    cb_bnry = CreateControl<u_ownbtn>("cb_bnry");
    cb_bnry->text = "编内人员(&N)";
    cb_bnry->x = 20;
    cb_bwry = CreateControl<u_ownbtn>("cb_bwry");
    cb_bwry->text = "编外人员(&W)";
    cb_bwry->x = 20 + cb_bnry->width + 20;
    // The two choice buttons confirm by themselves, so the inherited cb_ok is hidden and cb_cancel
    // moves up beside them.
    cb_ok->visible = false;
    cb_cancel->x = cb_bwry->x + cb_bwry->width + 20;
    cb_bnry->ExtendEvent("clicked", [this] { ChooseInside(); });
    cb_bwry->ExtendEvent("clicked", [this] { ChooseOutside(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    n_ccu_publicfunction inv_function;
    const rt::Value position = message().stringparm;
    // The text "120^340" gives x 120 and y 340.
    x = static_cast<int32_t>(rt::Long(inv_function.uf_getparameter(position, 1, "^")).AsInt());
    y = static_cast<int32_t>(rt::Long(inv_function.uf_getparameter(position, 2, "^")).AsInt());
  });
  ExtendEvent("close", [this] { message().stringparm = answer_; });
}

void w_xzryfl::ChooseInside() { CloseWith("BNRY"); }

void w_xzryfl::ChooseOutside() { CloseWith("BWRY"); }

void w_xzryfl::Cancel() { CloseWith(""); }

void w_xzryfl::CloseWith(const char* answer) {
  // Set before Close, as the close event reads it; emptied again when the window stays open.
  answer_ = rt::Value(answer);
  if (rt::Close(*this) != 1) answer_ = rt::Value("");
}

}  // namespace host
