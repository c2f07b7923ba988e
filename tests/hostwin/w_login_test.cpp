// The fresh log-on w_login opened as the signature button opens it, with the
// built log-on library loaded from beside the host library and checking
// against the staff log-in table of the test's database.

#include "module/host/w_login.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/support/logon_library_setup.h"
#include "tests/support/module_fixture.h"

namespace {

using host::w_login;
using kestrova::testing::InstallLogOnLibrary;
using kestrova::testing::RemoveLogOnLibrary;
using rt::Value;

// The demo staff password of staff member 10007 (db/demo_logon.sql).
constexpr char kPassword[] = "demo10007";

// Gives each test the log-on library and a signed-on user, 10007. OpenLogon scripts the person's
// part and opens w_login with the program's log-on record; when it returns, Answer tells the
// outcome, 1 for confirmed and -1 for not, and Notices what the person was told.
class WLoginTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // A fatal failure in a called function ends only that function, so it must be asked for here
    // before the setup goes on with a database that may not be there.
    if (HasFatalFailure()) return;
    InstallLogOnLibrary(database, directory);
    if (HasFatalFailure()) return;
    LogOn("10007", "0101", "2");
    // The window shows this name beside the staff number, and a confirmed log-on must leave it as
    // it is.
    app->login().username = Value("陈丽华");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp. GoogleTest runs TearDown even after a failed SetUp, so
    // this can be reached before the library was installed.
    RemoveLogOnLibrary();
    ModuleTest::TearDown();
  }

  // Opens the log-on with `login`, as the signature button does.
  void OpenLogon(std::function<void(w_login&)> act) {
    person.InModal("w_login", [act](rt::Window& window) { act(dynamic_cast<w_login&>(window)); });
    // 7 is neither of the window's two answers, so finding 1 or -1 later shows that this opening
    // wrote it.
    host::message().doubleparm = Value(7.0);
    rt::OpenWithParm("w_login", app->login());
  }

  double Answer() { return host::message().doubleparm.AsReal(); }

  // The texts of the message boxes shown, in order.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& box : person.message_boxes()) texts.push_back(box.request.text);
    return texts;
  }

};

TEST_F(WLoginTest, TheSignedOnUsersPasswordConfirms) {
  OpenLogon([](w_login& window) {
    EXPECT_EQ(window.StaffNumber(), "10007");
    EXPECT_EQ(window.st_user->text, "工号：10007  姓名：陈丽华");
    window.EnterPassword(kPassword);
    EXPECT_TRUE(window.PasswordEntered());
    EXPECT_TRUE(rt::PersonClick(window, "cb_ok"));
  });
  EXPECT_EQ(Answer(), 1);
  EXPECT_TRUE(Notices().empty());
  // Confirming only checks the password; the log-on record of the program stays unchanged.
  EXPECT_EQ(app->login().userid, Value("10007"));
  EXPECT_EQ(app->login().username, Value("陈丽华"));
}

TEST_F(WLoginTest, AWrongPasswordIsRefusedAndMayBeTriedAgain) {
  OpenLogon([](w_login& window) {
    window.EnterPassword("demo10008");
    EXPECT_EQ(window.Confirm(), -1);
    // The refusal empties the password field, so the next try has to be typed afresh.
    EXPECT_FALSE(window.PasswordEntered());
    // One of the three tries is used up.
    EXPECT_EQ(window.TriesLeft(), 2);
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    window.EnterPassword(kPassword);
    EXPECT_EQ(window.Confirm(), 1);
  });
  EXPECT_EQ(Answer(), 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"密码错误，请重新输入！"}));
}

TEST_F(WLoginTest, AnotherStaffMembersPasswordDoesNotConfirm) {
  // 10001's own password is no password of the signed-on 10007.
  OpenLogon([](w_login& window) {
    window.EnterPassword("demo10001");
    EXPECT_EQ(window.Confirm(), -1);
    window.Cancel();
  });
  EXPECT_EQ(Answer(), -1);
}

TEST_F(WLoginTest, ThreeWrongPasswordsCloseTheWindowUnconfirmed) {
  OpenLogon([](w_login& window) {
    // The script does not close the window: the third refusal must do so. The first two notices
    // invite another try, the third reports the end.
    for (int i = 0; i < w_login::kTries; ++i) {
      window.EnterPassword("wrong" + std::to_string(i));
      EXPECT_EQ(window.Confirm(), -1);
    }
  });
  EXPECT_EQ(Answer(), -1);
  // Shows that the window ended by itself and was not merely left open by the script.
  EXPECT_TRUE(person.unanswered().empty());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"密码错误，请重新输入！", "密码错误，请重新输入！",
                                                 "密码错误已达3次，登录未确认！"}));
}

TEST_F(WLoginTest, EveryWayOfLeavingUnconfirmedAnswersMinusOne) {
  const std::vector<std::function<void(w_login&)>> ways = {
      [](w_login& window) { EXPECT_TRUE(rt::PersonClick(window, "cb_cancel")); },
      [](w_login& window) { EXPECT_TRUE(rt::PersonPressEscape(window)); },
      [](w_login& window) { EXPECT_EQ(rt::Close(window), 1); },
      // A password typed but never confirmed confirms nothing.
      [](w_login& window) { window.EnterPassword(kPassword); },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(i);
    OpenLogon(ways[i]);
    EXPECT_EQ(Answer(), -1);
  }
}

TEST_F(WLoginTest, AnEmptyPasswordIsAskedFor) {
  OpenLogon([](w_login& window) {
    EXPECT_EQ(window.Confirm(), -1);
    // An empty password is asked for without being checked and so costs no try.
    EXPECT_EQ(window.TriesLeft(), w_login::kTries);
    window.Cancel();
  });
  EXPECT_EQ(Notices(), (std::vector<std::string>{"请输入密码！"}));
}

TEST_F(WLoginTest, ALibraryThatCannotCheckShowsItsMessageAndLeavesTheWindowOpen) {
  // Taken away after SetUp, which leaves the library installed but without its settings. Later a
  // settings path that does not exist is tried; both give the same notice.
  unsetenv("KELVARO_SETTINGS");
  OpenLogon([](w_login& window) {
    window.EnterPassword(kPassword);
    EXPECT_EQ(window.Confirm(), -1);
    // A check that could not be made is no wrong password, so it uses up no try.
    EXPECT_EQ(window.TriesLeft(), w_login::kTries);
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    setenv("KELVARO_SETTINGS", "/nonexistent/kelvaro.settings", 1);
    window.EnterPassword(kPassword);
    EXPECT_EQ(window.Confirm(), -1);
    window.Cancel();
  });
  EXPECT_EQ(Answer(), -1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"应用程序错误【错误代码：000040】！",
                                                 "应用程序错误【错误代码：000040】！"}));
}

TEST_F(WLoginTest, ThePasswordIsShownNowhere) {
  OpenLogon([](w_login& window) {
    window.EnterPassword("demo-secret-1");
    // The wrong password goes first so that its notice is among the texts searched after the
    // window closes.
    window.Confirm();
    window.EnterPassword(kPassword);
    // Done while a password stands in the window. Both passwords contain "demo", so one search
    // covers them; controls that are no static text are passed over.
    for (const rt::Ref<rt::Control>& control : window.control()) {
      if (auto* text = dynamic_cast<rt::StaticText*>(control.Peek())) {
        EXPECT_EQ(text->text.find("demo"), std::string::npos);
      }
    }
    window.Confirm();
  });
  for (const std::string& text : Notices()) EXPECT_EQ(text.find("demo"), std::string::npos);
  EXPECT_EQ(Answer(), 1);
}

TEST_F(WLoginTest, ALogonRecordIsTheOnlyParameter) {
  // The staff number alone is refused, although it names the user: the window takes only the whole
  // record, and throws while opening.
  EXPECT_THROW(rt::OpenWithParm("w_login", std::string("10007")), rt::RuntimeError);
}

// Needs neither fixture nor database, since loading fails before any check of a password.
TEST(LogonLibraryTest, AFolderWithoutTheLibraryIsReported) {
  std::string error;
  EXPECT_EQ(host::LogonLibrary::Load("/nonexistent", &error), nullptr);
  // The message must name the file looked for; the next line makes sure that the same name exists
  // in the real library folder.
  EXPECT_NE(error.find("libkelvaro.so"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(host::LogonLibrary::HostLibraryFolder() / "libkelvaro.so"));
}

}  // namespace
