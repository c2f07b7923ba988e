// The detail dialog's grid handlers and its row and clipboard commands:
// Enter and the rows' picture buttons start the look-up, a retyped case
// number wipes the patient details of its row, and every change enables OK.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "module/detail_dialogs/code_lookup.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

namespace {

// The code columns in which Enter starts the code look-up.
constexpr std::array<std::string_view, 14> kCodeColumns = {
    "RYFL", "XB", "YYDJ", "YYDX", "ZGCS", "DGFL", "DGSM",
    "CZBZ", "PGFL", "PGZ", "TSZFL", "KFLY", "FSBW", "YCFQ"};

bool IsCodeColumn(const std::string& column) {
  return std::find(kCodeColumns.begin(), kCodeColumns.end(), column) != kCodeColumns.end();
}

// A length beyond the text of any cell: select-all selects the whole edit.
constexpr int32_t kWholeText = 32767;

}  // namespace

rt::EventResult w_vomrak_xxlr::OnKeyDown(const rt::EventArgs& args) {
  if (args.Long(0) != static_cast<int64_t>(rt::KeyCode::Enter)) return std::nullopt;
  if (dw_1->AcceptText() == -1) return 1;
  const long row = dw_1->GetRow();
  const std::string column = rt::Upper(rt::Value(dw_1->GetColumnName())).AsString();
  const std::string header = dw_1->Describe(column + "_t.text");
  const bool patient = column == "BAH";
  if (!patient && !IsCodeColumn(column)) return std::nullopt;

  rt::Value search = SearchText(*dw_1, row, column);
  // A Chinese text typed into the cell is kept as typed: it is no input
  // code to search for. From the row's button the list opens all the same.
  if (BeginsOutsideAscii(search) && !ib_picbutton) return std::nullopt;
  if (search.IsNull()) search = rt::Value("");
  if (!patient && ib_picbutton) search = rt::Value("%");
  dw_1->TriggerEvent("ue_getgydm",
                     {search, rt::Value(header), rt::Value(column), rt::Value::Integer(0)});
  ib_picbutton = false;
  return std::nullopt;
}

void w_vomrak_xxlr::OnButtonClicked(const rt::EventArgs& args) {
  dw_1->ScrollToRow(args.Long(0));
  const std::string button = args.String(2);
  if (rt::Upper(rt::Left(rt::Value(button), rt::Value(3))).AsString() != "CB_") return;
  ib_picbutton = true;
  dw_1->SetColumn(button.substr(3));
  dw_1->TriggerEvent("ue_keydown", {rt::Value::Long(static_cast<int32_t>(rt::KeyCode::Enter)),
                                    rt::Value::Long(0)});
  // A button of a field without a look-up (the explanation, the size, the
  // remark) leaves no mark behind for a later Enter typed in a look-up cell.
  ib_picbutton = false;
}

void w_vomrak_xxlr::OnEditChanged(const rt::EventArgs& args) {
  const long row = args.Long(0);
  if (rt::Upper(rt::Value(args.String(1))).AsString() == "BAH") {
    // A new case number is another patient: the details of the old one go
    // at the first keystroke, before the number is accepted.
    dw_1->SetItem(row, "xm", rt::Value::Null(rt::Type::String));
    dw_1->SetItem(row, "xb", rt::Value::Null(rt::Type::String));
    dw_1->SetItem(row, "csrq", rt::Value::Null(rt::Type::DateTime));
    dw_1->SetItem(row, "ryzd", rt::Value::Null(rt::Type::String));
  }
  cb_ok->enabled = true;
}

void w_vomrak_xxlr::OnDeleteClicked() {
  dw_1->TriggerEvent("yrb_deleterow");
  dw_1->SetColumn(1);
  cb_ok->enabled = true;
}

void w_vomrak_xxlr::OnEditCommand(host::EditCommand command) {
  switch (command) {
    case host::EditCommand::Cut:
      if (!dw_1->SelectedText().empty()) dw_1->Cut();
      return;
    case host::EditCommand::Copy:
      if (!dw_1->SelectedText().empty()) dw_1->Copy();
      return;
    case host::EditCommand::Paste:
      dw_1->Paste();
      return;
    case host::EditCommand::SelectAll:
      dw_1->SelectText(1, kWholeText);
      return;
  }
}

}  // namespace kestrova
