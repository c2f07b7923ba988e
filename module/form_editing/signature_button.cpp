// The head-nurse signature button bb_hszqm of the record forms: after a
// fresh log-on of the signed-on user it signs the form with the user's name
// and the database server's time, or withdraws the signature when the form
// is signed. The signature reaches the database with the next save.
#include <string>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

constexpr std::string_view kSignatureButton = "bb_hszqm";

// The fresh log-on: true only when the log-on window confirmed the
// signed-on user's password (its answer 1). A window closed in any other way
// leaves the -1 put in place before it opened.
bool ConfirmedLogOn() {
  rt::Message& answer = host::message();
  answer.doubleparm = rt::Value(-1.0);
  rt::OpenWithParm("w_login", host::login());
  return rt::IsTrue(rt::Eq(rt::Long(answer.doubleparm), rt::Value(1)));
}

// The database server's current time; null when it cannot be read.
rt::Value ServerTime() {
  rt::Value now = rt::Value::Null(rt::Type::DateTime);
  if (host::sqlca().SelectInto("SELECT sysdate FROM dual", {}, {now}) != 0) {
    return rt::Value::Null(rt::Type::DateTime);
  }
  return now;
}

}  // namespace

// The "BB_" branch. -1 when a check refuses the signature; the default
// result when the log-on is not confirmed or the grid refuses its pending
// edit.
rt::EventResult w_vomrak::OnSignatureButton(const std::string& button, int32_t al_jlxh) {
  const rt::Value dataobject = rt::Value(dw_1->DataObject());
  if (!IsEvaluationForm(dw_1->DataObject())) dw_1->SetColumn("zgjsrq");
  if (!ConfirmedLogOn()) return std::nullopt;
  const rt::Value server_time = ServerTime();

  if (button == kSignatureButton) {
    const rt::Value signature = dw_1->GetItemString(1, "hszqm");
    if (signature.IsNull() || signature.AsString().empty()) {
      // A signature needs its time: one the server cannot give is refused.
      if (server_time.IsNull()) {
        host::msg("错误", rt::Value("\r\n无法读取服务器时间，不能签名！"), 1, 1, 1);
        return -1;
      }
      if (wf_checkdwvalue(*dw_1) == 0) return -1;
      if (wf_check_rydx(dataobject, rt::Value("ksdx"), al_jlxh) < 0) return -1;
      dw_1->SetItem(1, "hszqm", host::login().username);
      dw_1->SetItem(1, "hszqmrq", server_time);
      dw_1->Modify("bb_hszqm.text = '取消签名'");
    } else {
      dw_1->SetItem(1, "hszqm", rt::Value::Null(rt::Type::String));
      dw_1->SetItem(1, "hszqmrq", rt::Value::Null(rt::Type::DateTime));
      wf_clear(*dw_1, dataobject, rt::Value("HSZQM"));
      dw_1->Modify("bb_hszqm.text = '护士长签名'");
    }
    // The form's signature has changed whatever becomes of the pending
    // edit: it must be saved or discarded.
    cb_save->enabled = true;
  }
  if (dw_1->AcceptText() == -1) return std::nullopt;
  cb_save->enabled = true;
  return 0;
}

}  // namespace kestrova
