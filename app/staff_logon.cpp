#include "app/staff_logon.h"

#include "module/host/application.h"
#include "runtime/value.h"

namespace app {

namespace {

constexpr std::string_view kTitle = "登录";
constexpr std::string_view kRefusedText = "工号或密码错误，请重新输入！";
constexpr std::string_view kLastRefusal = "工号或密码错误已达三次，系统退出！";
constexpr std::string_view kCopyright = "护理质量控制系统";

void Tell(rt::FrontEnd& frontend, std::string_view text, rt::Icon icon) {
  frontend.MessageBox(rt::MessageBoxRequest{std::string(kTitle), std::string(text), icon,
                                            rt::Buttons::Ok, 1});
}

// Fills login from the user table. False when `staff_number` is no user of
// the system.
bool FillLogin(const std::string& staff_number) {
  host::Application& application = host::App();
  rt::Value name = rt::Value::Null(rt::Type::String);
  rt::Value department = rt::Value::Null(rt::Type::String);
  rt::Value level = rt::Value::Null(rt::Type::Decimal);
  rt::Transaction& session = application.host_session();
  if (session.SelectInto("SELECT yhxm, ksdm, yhzdj FROM xt_yhxx WHERE yhid = :yhid",
                         {rt::Value(staff_number)}, {name, department, level}) != 0) {
    return false;
  }
  rt::Value now = rt::Value::Null(rt::Type::DateTime);
  session.SelectInto("SELECT sysdate FROM dual", {}, {now});
  host::str_login& login = application.login();
  login.userid = rt::Value(staff_number);
  login.username = name;
  login.yhzdj = level;
  login.ksdm = department;
  login.today = now;
  return true;
}

}  // namespace

LogonOutcome LogOn(const host::LogonLibrary& library, ActionInput& input, rt::FrontEnd& frontend,
                   LogonAnswers answers, const std::string& hospital) {
  for (int tries = 1; tries <= kLogonTries; ++tries) {
    std::optional<std::string> staff_number = answers.staff_number;
    if (!staff_number) staff_number = input.ReadLine("工号：");
    if (!staff_number) return LogonOutcome::kRefused;
    std::optional<Secret> password = std::move(answers.password);
    answers.password.reset();
    if (!password) password = input.ReadPassword("密码：");
    if (!password) return LogonOutcome::kRefused;

    std::string message;
    const host::StaffCheck check = library.CheckStaff(*staff_number, password->text(), &message);
    password.reset();
    if (check == host::StaffCheck::kFailed) {
      Tell(frontend, "登录检查不能进行：" + message, rt::Icon::StopSign);
      return LogonOutcome::kFailed;
    }
    if (check == host::StaffCheck::kAccepted && FillLogin(*staff_number)) {
      host::n_cst_appmanager& app = host::gnv_app();
      app.is_user = rt::Value(hospital);
      app.is_copyright = rt::Value(std::string(kCopyright) + " — " + hospital);
      return LogonOutcome::kLoggedOn;
    }
    Tell(frontend, tries < kLogonTries ? kRefusedText : kLastRefusal, rt::Icon::Exclamation);
  }
  return LogonOutcome::kRefused;
}

}  // namespace app
