/*
 * Asks a known user for the password again and reports the outcome as a number in
 * message.doubleparm. Confirm and Cancel only set answer_ and close the window; the close event is
 * what passes the answer on, so answer_ must be set before Close is called.
 */
#include "module/host/w_login.h"

#include <memory>
#include <string>

#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "module/host/msg.h"
#include "module/host/shown_text.h"
#include "module/host/str_login.h"
#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace host {

w_login::w_login() {
  SetClassName("w_login");
  title = "请重新登录";
  width = 1200;
  height = 500;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_user = CreateControl<rt::StaticText>("st_user");
    st_user->x = 40;
    st_user->y = 40;
    st_user->width = 1100;
    st_password = CreateControl<rt::StaticText>("st_password");
    sle_password = CreateControl<PasswordEdit>("sle_password");
    LayField(*st_password, "密码：", *sle_password, 160);
    cb_ok->x = 40;
    cb_cancel->x = 400;
    cb_ok->y = cb_cancel->y = 300;
    cb_ok->ExtendEvent("clicked", [this] { Confirm(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    auto user = message().powerobjectparm.As<str_login>();
    if (!user.IsValid()) {
      throw rt::RuntimeError(rt::ErrorKind::InvalidArgument, "w_login opens with a str_login");
    }
    // Confirm checks the password against this number, which comes from the open parameter and
    // cannot be edited in the window.
    staff_number_ = ShownText(user->userid);
    st_user->text = "工号：" + staff_number_ + "  姓名：" + ShownText(user->username);
    sle_password->SetFocus();
  });
  ExtendEvent("close", [this] {
    // Done in the close event so that the password is cleared on confirmation and cancellation
    // alike.
    sle_password->Clear();
    message().doubleparm = answer_;
  });
}

void w_login::EnterPassword(std::string_view password) { sle_password->Enter(password); }

int w_login::Confirm() {
  // An empty field is turned away before the library is loaded and does not count as a try.
  if (!sle_password->Entered()) {
    msg("提示", "请输入密码！", 2, 1, 1);
    return -1;
  }
  std::string error;
  std::unique_ptr<LogonLibrary> library =
      LogonLibrary::Load(LogonLibrary::HostLibraryFolder(), &error);
  if (library == nullptr) {
    sle_password->Clear();
    msg("错误", "无法载入登录验证库：" + error, 1, 1, 1);
    return -1;
  }
  std::string failure;
  const StaffCheck check = sle_password->Check(*library, staff_number_, &failure);
  switch (check) {
    case StaffCheck::kAccepted:
      answer_ = rt::Value(1.0);
      if (rt::Close(*this) == 1) return 1;
      // The window did not close, so the acceptance is taken back; a later close would otherwise
      // report 1.
      answer_ = rt::Value(-1.0);
      return -1;
    // A check that could not be carried out leaves tries_ alone; only a refused password counts.
    case StaffCheck::kFailed:
      msg("错误", failure, 1, 1, 1);
      return -1;
    case StaffCheck::kRefused:
      break;
  }
  ++tries_;
  // Were kTries 3, refusals one and two would ask again and the third would cancel.
  if (tries_ < kTries) {
    msg("提示", "密码错误，请重新输入！", 2, 1, 1);
    return -1;
  }
  msg("提示", "密码错误已达" + std::to_string(kTries) + "次，登录未确认！", 2, 1, 1);
  Cancel();
  return -1;
}

void w_login::Cancel() {
  answer_ = rt::Value(-1.0);
  rt::Close(*this);
}

}  // namespace host
