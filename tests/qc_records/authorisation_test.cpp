// The authorisation window as the gate and the Export command open it, with
// the built log-on library checking the authoriser against the staff log-in
// table of the test's database.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_security.h"
#include "runtime/window.h"
#include "tests/support/logon_library_setup.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

using host::w_security;
using testing::InstallLogOnLibrary;
using testing::RemoveLogOnLibrary;

// Fixture with the log-on library installed over the module fixture's database and folder. A test
// queues what the person does through Ask, which opens the window and gives back whether it was
// granted, then reads the notices and stringparm.
class AuthorisationTest : public testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // A failed ASSERT in the base leaves only the base's SetUp, so each step is checked before the
    // next one uses its results.
    if (HasFatalFailure()) return;
    InstallLogOnLibrary(database, directory);
    if (HasFatalFailure()) return;
    LogOn("10001", "0900", "1");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while the base's database and folder still exist.
    RemoveLogOnLibrary();
    ModuleTest::TearDown();
  }

  // Asks for an authorisation while the person acts as `act` does.
  bool Ask(std::function<void(w_security&)> act) {
    // The act must be queued before AskAuthorisation opens the window. The reference cast throws
    // if another class opens under this name.
    person.InModal("w_security", [act](rt::Window& window) { act(dynamic_cast<w_security&>(window)); });
    return host::AskAuthorisation();
  }

  // The person types a staff number and a password and confirms.
  static void Try(w_security& window, const char* staff_number, const char* password) {
    rt::PersonSetText(window, "sle_userid", staff_number);
    window.EnterPassword(password);
    rt::PersonClick(window, "cb_ok");
  }

  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& box : person.message_boxes()) texts.push_back(box.request.text);
    return texts;
  }
};

TEST_F(AuthorisationTest, ATopLevelUsersPasswordGrants) {
  EXPECT_TRUE(Ask([](w_security& w) {
    // The blanks around the number are typed on purpose: stringparm must come back as 10001
    // without them.
    Try(w, " 10001 ", "demo10001");
    EXPECT_FALSE(w.PasswordEntered());
  }));
  EXPECT_EQ(host::message().stringparm, rt::Value("10001"));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(AuthorisationTest, AUserBelowTheTopLevelCannotAuthoriseWithHisOwnPassword) {
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "10007", "demo10007");
    // One failed try of the three is used up, which leaves 2.
    EXPECT_EQ(w.TriesLeft(), 2);
    rt::PersonPressEscape(w);
  }));
  EXPECT_EQ(Notices(), std::vector<std::string>{"工号或密码错误，或该用户无权授权！"});
  EXPECT_EQ(host::message().stringparm, rt::Value(""));
}

TEST_F(AuthorisationTest, AWrongPasswordMayBeTriedAgain) {
  EXPECT_TRUE(Ask([](w_security& w) {
    // The first password belongs to another staff member, so it counts as a wrong one for 10001.
    Try(w, "10001", "demo10007");
    Try(w, "10001", "demo10001");
  }));
  EXPECT_EQ(Notices(), std::vector<std::string>{"工号或密码错误，或该用户无权授权！"});
}

TEST_F(AuthorisationTest, ThreeWrongTriesCloseTheWindowUngranted) {
  EXPECT_FALSE(Ask([](w_security& w) {
    for (int i = 0; i < w_security::kTries; ++i) Try(w, "10001", "wrong");
  }));
  // Only the last notice is compared, since the earlier wrong tries give notices of their own.
  EXPECT_EQ(Notices().back(), "授权失败已达3次，未能授权！");
  EXPECT_TRUE(person.unanswered().empty());  // it closed itself
}

TEST_F(AuthorisationTest, AnEmptyStaffNumberOrPasswordIsNoTry) {
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "", "demo10001");
    Try(w, "10001", "");
    // Two confirmations with a field left empty cost none of the tries.
    EXPECT_EQ(w.TriesLeft(), w_security::kTries);
    rt::PersonClick(w, "cb_cancel");
  }));
  EXPECT_EQ(Notices(),
            (std::vector<std::string>{"请输入授权人的工号和密码！", "请输入授权人的工号和密码！"}));
}

TEST_F(AuthorisationTest, AnEarlierAnswerNeverPassesForAGrant) {
  // The leftover number looks exactly like a grant, so Ask can return false only if the old answer
  // is not taken for the new one.
  host::message().stringparm = rt::Value("10001");
  EXPECT_FALSE(Ask([](w_security&) {}));  // the person leaves it without a word
  EXPECT_EQ(person.unanswered(), std::vector<std::string>{"w_security"});
}

TEST_F(AuthorisationTest, ALibraryThatCannotCheckKeepsTheWindowOpen) {
  setenv("KELVARO_SETTINGS", "/nonexistent/kelvaro.settings", 1);
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "10001", "demo10001");
    // An error of the check itself is not charged to the person as a wrong password.
    EXPECT_EQ(w.TriesLeft(), w_security::kTries);
    EXPECT_EQ(w.state(), rt::Window::State::Open);
    rt::PersonClick(w, "cb_cancel");
  }));
  // Stops here unless there is exactly one box, because the next line reads the first by index.
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.title, "错误");
}

}  // namespace
}  // namespace kestrova
