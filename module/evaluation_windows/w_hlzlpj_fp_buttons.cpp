// The re-evaluation form's in-form buttons, told apart by the first three
// letters of their names: "CB_" the code look-up of a column, "TB_" the
// staff picker of a list of the copy, "CAL" the date window of a date
// column, "BB_" the head-nurse signature after a fresh log-on.
#include <string>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/form_editing/change_mark.h"
#include "module/form_editing/field_placement.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/str_calendar.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The room the date window needs below the form's header band.
constexpr int32_t kDateWindowRoom = 796;

bool IsEvaluationForm(const std::string& form) {
  return form == "d_hlzlpj_yjjjr" || form == "d_hlzlpj_bljc" || form == "d_hlzlpj_hlzljc";
}

}  // namespace

// buttonclicked(row, actionreturncode, dwo): -1 when a signature's
// required-value check refuses; else the default result.
rt::EventResult w_hlzlpj_fp::OnButtonClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(0));
  const std::string button = args.String(2);
  const std::string prefix = rt::Upper(rt::Left(rt::Value(button), rt::Value(3))).AsString();
  if (prefix == "CB_") {
    OnCodeButton(button);
  } else if (prefix == "TB_") {
    OnStaffButton(button);
  } else if (prefix == "CAL") {
    OnDateButton(row, button);
  } else if (prefix == "BB_") {
    return OnSignatureButton(button);
  }
  return std::nullopt;
}

void w_hlzlpj_fp::OnCodeButton(const std::string& button) {
  ib_picbutton = true;
  dw_1->SetColumn(button.substr(3));
  dw_1->TriggerEvent("ue_keydown",
                     {rt::Value::Long(static_cast<int32_t>(rt::KeyCode::Enter)), rt::Value::Long(0)});
}

void w_hlzlpj_fp::OnStaffButton(const std::string& button) {
  if (dw_1->AcceptText() == -1) return;
  if (IsEvaluationForm(dw_1->DataObject())) {
    const rt::Value jlxh = rt::String(dw_1->GetItemNumber(1, "jlxh"));
    const std::string key = rt::Upper(rt::Value(button.substr(3))).AsString() + "_FP";
    rt::OpenWithParm("w_hlryxz", qc::TextOf(jlxh) + "^" + key + "^");
  }
  dw_1->SetFocus();
}

void w_hlzlpj_fp::OnDateButton(long row, const std::string& button) {
  const rt::Decimal zoom = GridZoom(*dw_1);
  const int32_t header = HeaderHeight(*dw_1);
  // The header text of the column is named after what follows "calendar_".
  const std::string label = rt::Mid(rt::Value(button), rt::Value(10)).AsString() + "_t";
  const int32_t label_x = DescribedNumber(*dw_1, label + ".x");
  const int32_t label_y = DescribedNumber(*dw_1, label + ".y");

  host::str_calendar request;
  const rt::Decimal x = rt::Decimal(WorkSpaceX()) + rt::Decimal(dw_1->x) + rt::Decimal(label_x) * zoom;
  request.x = rt::Value::Long(static_cast<int32_t>(x.Round(0).Truncated()));
  int32_t y = ii_y;
  if (label_y <= height) {
    y = WorkSpaceY() + dw_1->y + host::gi_toolbarheight() + ii_y + header;
    if (y + kDateWindowRoom > height) y -= kDateWindowRoom;
  }
  request.y = rt::Value::Long(y);
  // A window that closes without an answer must not leave an earlier one.
  host::message().stringparm = rt::Value("");
  rt::OpenWithParm("w_date", request);

  const rt::Value answer = host::message().stringparm;
  if (!qc::Filled(answer)) return;
  // An answer that is no date is no choice.
  const rt::Value date = rt::ToDate(answer);
  if (date.IsNull()) return;
  const size_t underscore = button.find('_');
  const std::string column = underscore == std::string::npos ? "" : button.substr(underscore + 1);
  dw_1->SetItem(row, column, date);
  cb_save->enabled = true;
  MarkChanged(*dw_1, column);
}

rt::EventResult w_hlzlpj_fp::OnSignatureButton(const std::string& button) {
  host::message().doubleparm = rt::Value(-1);
  rt::OpenWithParm("w_login", host::login());
  if (rt::IsTrue(rt::Eq(rt::Integer(host::message().doubleparm), rt::Value(-1)))) return std::nullopt;
  rt::Value now = rt::Value::Null(rt::Type::DateTime);
  if (host::sqlca().SelectInto("SELECT sysdate FROM dual", {}, {now}) != 0) {
    now = rt::Value::Null(rt::Type::DateTime);
  }
  if (button == "bb_hszqm") {
    if (!qc::Filled(dw_1->GetItemString(1, "hszqm"))) {
      // A signature needs its time, as on the main window's forms: one the
      // server cannot give is refused.
      if (now.IsNull()) {
        host::msg("错误", rt::Value("\r\n无法读取服务器时间，不能签名！"), 1, 1, 1);
        return -1;
      }
      if (wf_checkdwvalue(*dw_1) == 0) return -1;
      dw_1->SetItem(1, "hszqm", host::login().username);
      dw_1->SetItem(1, "hszqmrq", now);
      dw_1->Modify("bb_hszqm.text = '取消签名'");
    } else {
      dw_1->SetItem(1, "hszqm", rt::Value::Null(rt::Type::String));
      dw_1->SetItem(1, "hszqmrq", rt::Value::Null(rt::Type::DateTime));
      dw_1->Modify("bb_hszqm.text = '护士长签名'");
    }
  }
  if (dw_1->AcceptText() == -1) return std::nullopt;
  cb_save->enabled = true;
  return std::nullopt;
}

}  // namespace kestrova
