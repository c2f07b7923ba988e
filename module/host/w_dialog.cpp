/*
 * Sets up the response window and the standard buttons that derived dialogs build on. Derived
 * constructors add their own create scripts after this one and can therefore use the buttons
 * there.
 */
#include "module/host/w_dialog.h"

#include <utility>

namespace host {

w_dialog::w_dialog() {
  SetClassName("w_dialog");
  windowtype = rt::WindowType::Response;
  ExtendEvent("create", [this] {
    cb_ok = CreateControl<u_ownbtn>("cb_ok");
    cb_ok->text = "确定(&O)";
    cb_ok->tag = "pic\\ico\\ok.ico&";
    cb_ok->default_ = true;
    cb_cancel = CreateControl<u_ownbtn>("cb_cancel");
    cb_cancel->text = "取消(ESC)";
    cb_cancel->tag = "pic\\ico\\exit.ico&";
    cb_cancel->cancel = true;
    cb_help = CreateControl<u_ownbtn>("cb_help");
    cb_help->text = "帮助(&H)";
    cb_help->visible = false;
    p_sign = CreateControl<rt::Picture>("p_sign");
    p_sign->visible = false;
  });
}

void w_dialog::Opening() { TriggerEvent("yrb_preopen"); }

void w_dialog::LayField(rt::StaticText& caption, std::string text, rt::Control& field, int32_t y) {
  // The caption spans 40 to 240, exactly where the field starts, so the two never overlap.
  caption.text = std::move(text);
  caption.x = 40;
  caption.y = y;
  caption.width = 200;
  field.x = 240;
  field.y = y;
  field.width = 600;
}

}  // namespace host
