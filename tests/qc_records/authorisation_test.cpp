// The authorisation window as the gate and the Export command open it, with
// the built log-on library checking the authoriser against the staff log-in
// table of the test's database.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_security.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

using host::w_security;

// The demo account of the log-on library: its password and the stored
// one-way form of it (kelvaro/README.md).
constexpr char kAccountPassword[] = "kv20240301";
constexpr char kAccountVerifier[] =
    "$6$1nSa76PO5e//ndiB$zT2GV9TYj165gqlVFGPh8U/VKXkziI5PYykcOtCAWCKjvkBlIGrvIh7HJjiDH2kXY7lLHk"
    "Tv0fUFWJgM5R1Zb0";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AuthorisationTest : public testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    if (HasFatalFailure()) return;
    sqldb::Error error;
    auto db = sqldb::Database::Open(database.string(), false, &error);
    ASSERT_NE(db, nullptr) << error.text;
    const std::filesystem::path db_dir = std::filesystem::path(KESTROVA_SOURCE_DIR) / "db";
    for (const char* script : {"security.sql", "demo_logon.sql"}) {
      error = db->ExecuteScript(ReadFile(db_dir / script));
      ASSERT_TRUE(error.ok()) << script << ": " << error.text;
    }
    error = db->Execute(
        std::string("INSERT INTO logon_account (user_name, password_verifier) VALUES ('kelvaro', '") +
        kAccountVerifier + "')");
    ASSERT_TRUE(error.ok()) << error.text;
    ASSERT_TRUE(db->Commit().ok());
    const std::filesystem::path settings = directory / "kelvaro.settings";
    std::ofstream out(settings);
    out << "user = kelvaro\npassword = " << kAccountPassword
        << "\nservice = security\nouter_key = hlbxtaqmy2\nmiddle_key = qcxlzhjzgs\n"
           "directory.security = hospital.db\n";
    out.close();
    setenv("KELVARO_SETTINGS", settings.c_str(), 1);
    LogOn("10001", "0900", "1");
  }
  void TearDown() override {
    unsetenv("KELVARO_SETTINGS");
    ModuleTest::TearDown();
  }

  // Asks for an authorisation while the person acts as `act` does.
  bool Ask(std::function<void(w_security&)> act) {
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
    Try(w, " 10001 ", "demo10001");
    EXPECT_FALSE(w.PasswordEntered());
  }));
  EXPECT_EQ(host::message().stringparm, rt::Value("10001"));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(AuthorisationTest, AUserBelowTheTopLevelCannotAuthoriseWithHisOwnPassword) {
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "10007", "demo10007");
    EXPECT_EQ(w.TriesLeft(), 2);
    rt::PersonPressEscape(w);
  }));
  EXPECT_EQ(Notices(), std::vector<std::string>{"工号或密码错误，或该用户无权授权！"});
  EXPECT_EQ(host::message().stringparm, rt::Value(""));
}

TEST_F(AuthorisationTest, AWrongPasswordMayBeTriedAgain) {
  EXPECT_TRUE(Ask([](w_security& w) {
    Try(w, "10001", "demo10007");
    Try(w, "10001", "demo10001");
  }));
  EXPECT_EQ(Notices(), std::vector<std::string>{"工号或密码错误，或该用户无权授权！"});
}

TEST_F(AuthorisationTest, ThreeWrongTriesCloseTheWindowUngranted) {
  EXPECT_FALSE(Ask([](w_security& w) {
    for (int i = 0; i < w_security::kTries; ++i) Try(w, "10001", "wrong");
  }));
  EXPECT_EQ(Notices().back(), "授权失败已达3次，未能授权！");
  EXPECT_TRUE(person.unanswered().empty());  // it closed itself
}

TEST_F(AuthorisationTest, AnEmptyStaffNumberOrPasswordIsNoTry) {
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "", "demo10001");
    Try(w, "10001", "");
    EXPECT_EQ(w.TriesLeft(), w_security::kTries);
    rt::PersonClick(w, "cb_cancel");
  }));
  EXPECT_EQ(Notices(),
            (std::vector<std::string>{"请输入授权人的工号和密码！", "请输入授权人的工号和密码！"}));
}

TEST_F(AuthorisationTest, AnEarlierAnswerNeverPassesForAGrant) {
  host::message().stringparm = rt::Value("10001");
  EXPECT_FALSE(Ask([](w_security&) {}));  // the person leaves it without a word
  EXPECT_EQ(person.unanswered(), std::vector<std::string>{"w_security"});
}

TEST_F(AuthorisationTest, ALibraryThatCannotCheckKeepsTheWindowOpen) {
  setenv("KELVARO_SETTINGS", "/nonexistent/kelvaro.settings", 1);
  EXPECT_FALSE(Ask([](w_security& w) {
    Try(w, "10001", "demo10001");
    EXPECT_EQ(w.TriesLeft(), w_security::kTries);
    EXPECT_EQ(w.state(), rt::Window::State::Open);
    rt::PersonClick(w, "cb_cancel");
  }));
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.title, "错误");
}

}  // namespace
}  // namespace kestrova
