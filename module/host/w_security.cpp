/*
 * Gets the consent of a top-level user: a staff number and password go first to the log-on library
 * and then the staff number to the user table. Authorise runs these checks and keeps the staff
 * number that passed in answer_. The close event copies answer_ into message().stringparm, so each
 * way of closing leaves an answer there. AskAuthorisation wraps the whole exchange and turns that
 * text into yes or no.
 */
#include "module/host/w_security.h"

#include <memory>

#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "module/host/msg.h"
#include "runtime/operators.h"
#include "runtime/window.h"

namespace host {

namespace {

std::string TrimmedText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Only blanks are cut, not tabs. For "  12 " the first kept character is at 2 and the last at 3,
  // so substr takes 3 - 2 + 1 = 2 characters.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

w_security::w_security() {
  SetClassName("w_security");
  title = "授权";
  width = 1200;
  height = 600;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_prompt = CreateControl<rt::StaticText>("st_prompt");
    st_prompt->text = "请由具有最高级别的用户输入工号和密码进行授权：";
    st_prompt->x = 40;
    st_prompt->y = 40;
    st_prompt->width = 1100;
    st_userid = CreateControl<rt::StaticText>("st_userid");
    sle_userid = CreateControl<rt::SingleLineEdit>("sle_userid");
    LayField(*st_userid, "工号：", *sle_userid, 160);
    st_password = CreateControl<rt::StaticText>("st_password");
    sle_password = CreateControl<PasswordEdit>("sle_password");
    LayField(*st_password, "密码：", *sle_password, 280);
    cb_ok->text = "授权(&O)";
    cb_ok->default_ = true;
    cb_ok->x = 40;
    cb_cancel->x = 400;
    cb_ok->y = cb_cancel->y = 400;
    cb_ok->ExtendEvent("clicked", [this] { Authorise(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] { sle_userid->SetFocus(); });
  ExtendEvent("close", [this] {
    sle_password->Clear();
    message().stringparm = rt::Value(answer_);
  });
}

void w_security::EnterPassword(std::string_view password) { sle_password->Enter(password); }

bool w_security::IsTopLevelUser(const std::string& staff_number) {
  rt::Value level = rt::Value::Null(rt::Type::Decimal);
  const long sqlcode = App().host_session().SelectInto("SELECT yhzdj FROM xt_yhxx WHERE yhid = :yhid",
                                                       {rt::Value(staff_number)}, {level});
  // No row, a failed query and a null level all answer false; only a level equal to 1 passes.
  return sqlcode == 0 && !level.IsNull() && rt::IsTrue(rt::Eq(level, rt::Value(1)));
}

int w_security::Authorise() {
  const std::string staff_number = TrimmedText(sle_userid->text);
  // Missing input, like a library that cannot check, returns without calling Refused and so uses
  // up no try.
  if (staff_number.empty() || !sle_password->Entered()) {
    sle_password->Clear();
    msg("提示", rt::Value("请输入授权人的工号和密码！"), 2, 1, 1);
    return -1;
  }
  std::string error;
  std::unique_ptr<LogonLibrary> library = LogonLibrary::Load(LogonLibrary::HostLibraryFolder(), &error);
  if (library == nullptr) {
    sle_password->Clear();
    msg("错误", rt::Value("无法载入登录验证库：" + error), 1, 1, 1);
    return -1;
  }
  std::string failure;
  const StaffCheck check = sle_password->Check(*library, staff_number, &failure);
  if (check == StaffCheck::kFailed) {
    msg("错误", rt::Value(failure), 1, 1, 1);
    return -1;
  }
  // The same refusal for a wrong password and for a user who may not
  // authorise, so that the window tells nothing about either.
  if (check != StaffCheck::kAccepted || !IsTopLevelUser(staff_number)) {
    return Refused("工号或密码错误，或该用户无权授权！");
  }
  // Set before Close, because the close event reads it. When the window does not close, the grant
  // is taken back so that a later close cannot carry it.
  answer_ = staff_number;
  if (rt::Close(*this) == 1) return 1;
  answer_.clear();
  return -1;
}

int w_security::Refused(std::string_view text) {
  // With kTries at 3, the first two refusals leave tries_ at 1 and 2 and the window open; the
  // third closes it through Cancel, which empties answer_.
  ++tries_;
  if (tries_ < kTries) {
    msg("提示", rt::Value(text), 2, 1, 1);
    return -1;
  }
  msg("提示", rt::Value("授权失败已达" + std::to_string(kTries) + "次，未能授权！"), 2, 1, 1);
  Cancel();
  return -1;
}

void w_security::Cancel() {
  answer_.clear();
  rt::Close(*this);
}

bool AskAuthorisation() {
  message().stringparm = rt::Value("");
  rt::Open("w_security");
  const rt::Value& answer = message().stringparm;
  if (answer.IsNull() || answer.type() != rt::Type::String) return false;
  return !answer.AsString().empty() && answer.AsString() != "ESC";
}

}  // namespace host
