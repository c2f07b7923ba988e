// w_ywcsmb_modify: the host's editor of the inspection templates, the only
// writer of hl_hlzlpj_hlzljcmb (one header row per template) and
// hl_hlzlpj_hlzljcmbmx (one item row per item group).
//
// Opened as a response window with OpenWithParm(w_ywcsmb_modify, number): 0
// starts a new template (start time the server's today, category
// "护理质量检查", no items), any other number edits that template; a number
// that names no template is refused with a notice, a template that cannot be
// read shows w_dberror, and the window closes.
//
// dw_head is the header (start time kssj, category jcfl, name jcmc), dw_items
// the items (order number pxxh, evaluation item pjxm, elements pjys,
// standard points bzf). Every shown value is required; the category is one
// of "护理质量检查" and "专项护理质量检查"; the order numbers are 1 to 10, each
// once, as they name the item groups a to j of the inspection form.
//
// Saving checks the values (a notice names the first fault and nothing is
// written), gives a new template the next free number, writes the header
// and the items on sqlca and commits them with one COMMIT; when a statement
// or the commit fails, everything is rolled back, the host's database error
// window w_dberror shows why, and the editor stays open with the edits.
//
// The answer, left in message.doubleparm when the window closes however it
// closes: the jlxh of the template saved, or 0 when nothing was saved.
//
// A person's actions: typing into the grids' fields, cb_additem and
// cb_deleteitem for the items, cb_ok (the save), cb_cancel (Esc) to close
// without saving. The functions below do the same for a front end and for
// tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/w_dialog.h"
#include "runtime/value.h"

namespace host {

class w_ywcsmb_modify : public w_dialog {
 public:
  w_ywcsmb_modify();

  // The most item groups an inspection form has.
  static constexpr int kMaxItems = 10;

  rt::Ref<u_vst_dw> dw_head;
  rt::Ref<u_vst_dw> dw_items;
  rt::Ref<u_ownbtn> cb_additem;
  rt::Ref<u_ownbtn> cb_deleteitem;

  // ---- A person's actions -----------------------------------------------------

  // Types `text` into a header field (kssj as "yyyy-mm-dd"). 1, or -1 when
  // there is no such field or the text is no value of it.
  int TypeHead(std::string_view column, std::string_view text);
  // Adds an item with the next order number and answers its row; -1 when
  // the template has its ten items already (a notice says so).
  long AddItem();
  // Types `text` into a field of item row `row`. 1, or -1 when there is no
  // such row or field or the text is no value of it.
  int TypeItem(long row, std::string_view column, std::string_view text);
  // Takes item row `row` out of the template. 1, or -1 when there is none.
  int DeleteItem(long row);
  // Saves and closes. 1; -1 when a check refused or the database failed
  // (the editor stays open).
  int Save();
  // Closes without saving.
  void Cancel();

  // ---- What a front end shows -------------------------------------------------

  // The template's number: 0 for a new one until it is saved.
  int32_t TemplateNumber() const { return jlxh_; }

 private:
  // Fills the grids for template `jlxh` (0: a new one); false (and the
  // person told why) when it names no template or cannot be read.
  bool Load(int32_t jlxh);
  // Whether the values may be saved; a notice names the first fault.
  bool Check();
  // Writes and commits; on a failure rolls back and shows w_dberror. 1 or -1.
  int Write();
  // Rolls back and shows the database error window with `code` and `text`.
  void ReportFailure(long code, const std::string& text);

  int32_t jlxh_ = 0;
  rt::Value answer_ = rt::Value(0.0);
  // The error a grid's update met, kept for the error window.
  long error_code_ = 0;
  std::string error_text_;
};

}  // namespace host
