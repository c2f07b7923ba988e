// The program's start-up log-on on the desktop, worked from the keyboard
// against the built log-on library: the staff number, Tab, the password,
// Enter; a refused try is told and asked again in the same dialog, the
// staff number kept and the password field empty.
#include "app/gui/logon_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {
namespace {

// The demo password of staff member 10007 (db/demo_logon.sql).
constexpr char kPassword[] = "demo10007";

// A try: the staff number typed (over what the dialog shows; nullptr keeps
// it) and the password.
struct Try {
  const char* staff;
  const char* password;
};

struct LogonCase {
  const char* name;
  const char* given;       // the command line's staff number, nullptr for none
  std::vector<Try> tries;  // the last one cancelled when `outcome` is kRefused
  app::LogonOutcome outcome;
};

void PrintTo(const LogonCase& c, std::ostream* os) { *os << c.name; }

const LogonCase kLogons[] = {
    {"RightAtOnce", nullptr, {{"10007", kPassword}}, app::LogonOutcome::kLoggedOn},
    {"TheGivenStaffNumberFilledIn", "10007", {{nullptr, kPassword}}, app::LogonOutcome::kLoggedOn},
    {"AWrongPasswordThenTheRightOne", nullptr, {{"10007", "demo10001"}, {nullptr, kPassword}},
     app::LogonOutcome::kLoggedOn},
    {"AWrongStaffNumberMendedAtTheSecondTry", nullptr, {{"10001", kPassword}, {"10007", kPassword}},
     app::LogonOutcome::kLoggedOn},
    {"AGivenStaffNumberMendedStaysForTheNextTry", "10001", {{"10007", "demo10001"}, {nullptr, kPassword}},
     app::LogonOutcome::kLoggedOn},
    {"CancelledAtTheSecondTry", nullptr, {{"10007", "demo10001"}, {nullptr, nullptr}},
     app::LogonOutcome::kRefused},
};

class LogonDialogTest : public GuiLogOnTest, public ::testing::WithParamInterface<LogonCase> {
 protected:
  void SetUp() override {
    GuiLogOnTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    library = host::LogonLibrary::Load(host::LogonLibrary::HostLibraryFolder(), &error);
    ASSERT_NE(library, nullptr) << error;
  }
  // The dialog shows its title and buttons in Chinese, the staff number
  // above the password (which it hides) above the buttons, and Tab goes
  // through them in that order.
  static void ExpectTheDialog(QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "登录");
    auto* staff = dialog->findChild<QLineEdit*>("staff_number");
    auto* password = dialog->findChild<QLineEdit*>("password");
    auto* ok = dialog->findChild<QPushButton*>("ok");
    auto* cancel = dialog->findChild<QPushButton*>("cancel");
    ASSERT_TRUE(staff != nullptr && password != nullptr && ok != nullptr && cancel != nullptr);
    EXPECT_EQ(staff->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ok->text().toStdString(), "确定");
    EXPECT_EQ(cancel->text().toStdString(), "取消");
    EXPECT_LT(Down(dialog, staff), Down(dialog, password));
    EXPECT_LT(Down(dialog, password), Down(dialog, ok));
    EXPECT_EQ(TabChain(staff, 4), (std::vector<std::string>{"staff_number", "password", "ok", "cancel"}));
  }

  // Works try `n` on the dialog once it shows, and the refusal after it.
  void WorkTry(size_t n, QWidget* first_dialog) {
    const LogonCase& c = GetParam();
    OnDialog([this, n, first_dialog, &c](QWidget* dialog) {
      Settle();
      if (first_dialog != nullptr) { EXPECT_EQ(dialog, first_dialog); }  // the same dialog again
      ExpectTheDialog(dialog);
      auto* staff = dialog->findChild<QLineEdit*>("staff_number");
      auto* password = dialog->findChild<QLineEdit*>("password");
      ASSERT_TRUE(staff != nullptr && password != nullptr);
      EXPECT_TRUE(password->text().isEmpty());
      // The dialog starts in the staff number unless it shows one: the one
      // given at the first try, the one tried last after it.
      EXPECT_EQ(Focused(), typed_staff.empty() ? "staff_number" : "password");
      EXPECT_EQ(staff->text().toStdString(), typed_staff);
      Screenshot(*dialog, "logon-try-" + std::to_string(n + 1));
      const Try& attempt = c.tries[n];
      if (attempt.password == nullptr) {
        Press(Qt::Key_Escape);
        return;
      }
      if (attempt.staff != nullptr) {
        staff->setFocus();  // a click into the staff number
        staff->selectAll();
        Type(attempt.staff);
        typed_staff = attempt.staff;
        Press(Qt::Key_Tab);
      }
      EXPECT_EQ(Focused(), "password");
      Type(attempt.password);
      EXPECT_EQ(staff->text().toStdString(), typed_staff);
      EXPECT_EQ(WhereSeen(attempt.password), "");
      if (n + 1 < c.tries.size()) {
        OnDialog([this, n, dialog](QWidget* box) {
          refusals.push_back(box->findChild<QLabel*>("qt_msgbox_label")->text().toStdString());
          QTest::keyClick(box, Qt::Key_Return);
          WorkTry(n + 1, dialog);
        });
      }
      Press(Qt::Key_Return);
    });
  }

  std::unique_ptr<host::LogonLibrary> library;
  std::string typed_staff;  // what the staff number should show
  std::vector<std::string> refusals;
};

TEST_P(LogonDialogTest, AsksEachTryInTheSameDialogWithThePasswordHidden) {
  const LogonCase& c = GetParam();
  app::gui::LogonDialog asker;
  app::LogonAnswers given;
  if (c.given != nullptr) given.staff_number = typed_staff = c.given;
  WorkTry(0, nullptr);
  const app::LogonOutcome outcome = app::LogOn(*library, asker, *person, std::move(given), "Velmora");
  Settle();
  EXPECT_EQ(outcome, c.outcome);
  // Only a dialog left with Esc or 取消 is a cancelled log-on.
  EXPECT_EQ(asker.cancelled(), c.tries.back().password == nullptr);
  EXPECT_EQ(refusals, std::vector<std::string>(c.tries.size() - 1, "工号或密码错误，请重新输入！"));
  if (outcome == app::LogonOutcome::kLoggedOn) { EXPECT_EQ(app->login().userid, rt::Value("10007")); }
}

// Enter in a field is the dialog's 确定 however the person has gone round
// its buttons with Tab before (Tab over 确定 and 取消 and back to the
// fields): the staff member is logged on, not the log-on cancelled.
TEST_F(GuiLogOnTest, EnterInAFieldLogsOnAfterTabHasGoneRoundTheButtons) {
  std::string error;
  std::unique_ptr<host::LogonLibrary> library = host::LogonLibrary::Load(host::LogonLibrary::HostLibraryFolder(), &error);
  ASSERT_NE(library, nullptr) << error;
  app::gui::LogonDialog asker;
  std::vector<std::string> went;  // where each Tab went
  OnDialog([&](QWidget* dialog) {
    Settle();
    ASSERT_EQ(Focused(), "staff_number");
    Type("10007");
    for (int i = 0; i < 5; ++i) {
      Press(Qt::Key_Tab);
      went.push_back(Focused());
    }
    Type(kPassword);
    Screenshot(*dialog, "logon-enter-after-tab-round");
    Press(Qt::Key_Return);
  });
  const app::LogonOutcome outcome = app::LogOn(*library, asker, *person, {}, "Velmora");
  Settle();
  EXPECT_EQ(went, (std::vector<std::string>{"password", "ok", "cancel", "staff_number", "password"}));
  EXPECT_EQ(outcome, app::LogonOutcome::kLoggedOn);
  EXPECT_FALSE(asker.cancelled());
}

INSTANTIATE_TEST_SUITE_P(Tries, LogonDialogTest, ::testing::ValuesIn(kLogons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::gui_testing
