#include "app/staff_logon.h"

#include "app/environment_setting.h"
#include "app/logon_role.h"
#include "app/logon_settings.h"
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

// When the check could not be made on a server, what the library's role
// lacks of the grants its statements need, as the statements a database
// administrator runs; "" when it lacks none (or on a file).
std::string MissingGrantsAdvice() {
  const std::optional<std::string> settings = EnvironmentSetting("KELVARO_SETTINGS");
  sqldb::Database* db = host::App().host_session().Session();
  if (!settings || db == nullptr) return "";
  const std::string role = LogonSettingsUser(*settings);
  const std::string missing = MissingLogonGrants(*db, role);
  if (missing.empty()) return "";
  return "\n登录库的数据库角色 " + role + " 缺少权限，请数据库管理员执行：" + missing;
}

// The answers of a terminal or an actions file: the staff number when the
// command line has not given it, then the password.
class InputAsker : public LogonAsker {
 public:
  explicit InputAsker(ActionInput& input) : input_(input) {}

  bool Complete(LogonAnswers& answers) override {
    if (!answers.staff_number) answers.staff_number = input_.ReadLine("工号：");
    if (!answers.staff_number) return false;
    if (!answers.password) answers.password = input_.ReadPassword("密码：");
    return answers.password.has_value();
  }

 private:
  ActionInput& input_;
};

}  // namespace

LogonOutcome LogOn(const host::LogonLibrary& library, ActionInput& input, rt::FrontEnd& frontend,
                   LogonAnswers answers, const std::string& hospital) {
  InputAsker asker(input);
  return LogOn(library, asker, frontend, std::move(answers), hospital);
}

LogonOutcome LogOn(const host::LogonLibrary& library, LogonAsker& asker, rt::FrontEnd& frontend,
                   LogonAnswers answers, const std::string& hospital) {
  for (int tries = 1; tries <= kLogonTries; ++tries) {
    // The given password serves the first try only.
    LogonAnswers given{answers.staff_number, std::move(answers.password)};
    answers.password.reset();
    if ((!given.staff_number || !given.password) && !asker.Complete(given)) return LogonOutcome::kRefused;
    if (!given.staff_number || !given.password) return LogonOutcome::kRefused;
    const std::string staff_number = *given.staff_number;

    std::string message;
    const host::StaffCheck check = library.CheckStaff(staff_number, given.password->text(), &message);
    given.password.reset();
    if (check == host::StaffCheck::kFailed) {
      Tell(frontend, "登录检查不能进行：" + message + MissingGrantsAdvice(), rt::Icon::StopSign);
      return LogonOutcome::kFailed;
    }
    if (check == host::StaffCheck::kAccepted && FillLogin(staff_number)) {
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
