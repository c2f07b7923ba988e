// The head-nurse signature: a fresh log-on of the signed-on user through the
// host's log-on window and the built log-on library, then the signature and
// the server time into the form, or the signature withdrawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "module/host/w_login.h"
#include "sqldb/database.h"
#include "tests/form_editing/form_editing_fixture.h"
#include "tests/support/logon_library_setup.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// The demo password of staff member 10007 (db/demo_logon.sql).
constexpr char kPassword[] = "demo10007";

class SignatureTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    InstallLogOnLibrary(database, directory);
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    app->login().username = Value("陈丽华");
    NewForm("d_hlqxsb", 10);
  }
  void TearDown() override {
    RemoveLogOnLibrary();
    sqldb::Database::ClearFaults();
    FormEditingTest::TearDown();
  }

  // Every required value of the form filled.
  void FillRequired() {
    const Value day = Value(rt::DateTime{*rt::Date::FromYmd(2026, 12, 30), *rt::Time::FromHms(8, 0, 0)});
    for (int n = 1; n <= Grid().ColumnCount(); ++n) {
      const std::string number = "#" + std::to_string(n);
      if (Grid().Describe(number + ".tag").rfind("NOTNULL", 0) != 0) continue;
      const bool date = Grid().Describe(number + ".coltype") == "datetime";
      ASSERT_EQ(Grid().SetItem(1, n, date ? day : Value("x")), 1) << number;
    }
  }

  // The next log-on: the person enters `password` and confirms, or, with no
  // password, cancels.
  void LogOnNext(const std::string& password) {
    person.InModal("w_login", [password](rt::Window& window) {
      auto& logon = dynamic_cast<host::w_login&>(window);
      if (password.empty()) {
        logon.Cancel();
        return;
      }
      logon.EnterPassword(password);
      logon.Confirm();
    });
  }

  int32_t PressSignature(const std::string& button = "bb_hszqm") {
    return Grid().TriggerEvent("buttonclicked", {Value::Long(1), Value::Long(0), Value(button)});
  }

  Value ServerMoment() {
    return Value(rt::DateTime{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(9, 0, 0)});
  }
};

TEST_F(SignatureTest, TheConfirmedHeadNurseSignsWithTheServerTime) {
  FillRequired();
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature(), 0);
  EXPECT_EQ(Text("hszqm"), "陈丽华");
  EXPECT_EQ(Grid().GetItemDateTime(1, "hszqmrq"), ServerMoment());
  EXPECT_EQ(Grid().Describe("bb_hszqm.text"), "取消签名");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(Grid().GetColumnName(), "zgjsrq");
}

TEST_F(SignatureTest, ASignedFormIsWithdrawnWithItsHandlingResult) {
  FillRequired();
  for (const char* column : {"hszqm", "cldx", "clbm", "clyj"}) Grid().SetItem(1, column, Value("x"));
  Grid().SetItem(1, "hszqmrq", ServerMoment());
  Grid().SetItem(1, "clrq", ServerMoment());
  Grid().Modify("bb_hszqm.text = '取消签名'");
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature(), 0);
  for (const char* column : {"hszqm", "hszqmrq", "cldx", "clbm", "clyj", "clrq"}) {
    EXPECT_EQ(Text(column), "<null>") << column;
  }
  EXPECT_EQ(Grid().Describe("bb_hszqm.text"), "护士长签名");
  EXPECT_TRUE(window->cb_save->enabled);
}

// Only a log-on that confirmed the user's password signs: a cancelled one,
// and a log-on window that closes with nothing done, even after an earlier
// window left a confirming number behind, change nothing.
TEST_F(SignatureTest, NoSignatureWithoutAConfirmedLogOn) {
  FillRequired();
  LogOnNext("");
  EXPECT_EQ(PressSignature(), 0);
  host::message().doubleparm = Value(1.0);
  EXPECT_EQ(PressSignature(), 0);
  person.InModal("w_login", [](rt::Window& window) {
    dynamic_cast<host::w_login&>(window).EnterPassword("wrong");
    dynamic_cast<host::w_login&>(window).Confirm();
    dynamic_cast<host::w_login&>(window).Cancel();
  });
  EXPECT_EQ(PressSignature(), 0);
  EXPECT_EQ(Text("hszqm"), "<null>");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_EQ(Grid().Describe("bb_hszqm.text"), "护士长签名");
  // The report's rectification end date became current all the same.
  EXPECT_EQ(Grid().GetColumnName(), "zgjsrq");
}

// On a rectification form of an evaluation the withdrawal takes only the
// signature and its time, and the current column stays where it was.
TEST_F(SignatureTest, ARectificationFormLosesOnlyItsSignature) {
  NewForm("d_hlzlpj_hlzljc_zgcs", 510);
  ASSERT_EQ(Grid().SetItem(1, "hszqm", Value("陈丽华")), 1);
  ASSERT_EQ(Grid().SetItem(1, "hszqmrq", ServerMoment()), 1);
  ASSERT_EQ(Grid().SetItem(1, "zgksrq", ServerMoment()), 1);
  ASSERT_EQ(Grid().SetColumn("ksmc"), 1);
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature(), 0);
  EXPECT_EQ(Text("hszqm"), "<null>");
  EXPECT_TRUE(Grid().GetItemDateTime(1, "hszqmrq").IsNull());
  EXPECT_EQ(Grid().GetItemDateTime(1, "zgksrq"), ServerMoment());
  EXPECT_EQ(Grid().GetColumnName(), "ksmc");
  EXPECT_TRUE(window->cb_save->enabled);
}

TEST_F(SignatureTest, AMissingRequiredValueRefusesTheSignature) {
  FillRequired();
  ASSERT_EQ(Grid().SetItem(1, "qxfl", Value::Null(rt::Type::String)), 1);
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature(), -1);
  EXPECT_EQ(Text("hszqm"), "<null>");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_FALSE(Notices().empty());
}

// A signature needs the server's time: when it cannot be read the signature
// is refused and the person told.
TEST_F(SignatureTest, AnUnreadableServerTimeRefusesTheSignature) {
  FillRequired();
  LogOnNext(kPassword);
  sqldb::Database::AddFault(sqldb::Fault{"SELECT sysdate FROM dual"});
  EXPECT_EQ(PressSignature(), -1);
  EXPECT_EQ(Text("hszqm"), "<null>");
  EXPECT_TRUE(Grid().GetItemDateTime(1, "hszqmrq").IsNull());
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_EQ(Notices(), std::vector<std::string>{"\r\n无法读取服务器时间，不能签名！"});
}

// A signature written while the grid refuses its pending edit stays, and so
// the record counts as changed.
TEST_F(SignatureTest, ASignatureWrittenBesideARefusedEditIsUnsaved) {
  FillRequired();
  Type("fxsj", "不是日期");
  window->cb_save->enabled = false;
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature(), 0);
  EXPECT_EQ(Text("hszqm"), "陈丽华");
  EXPECT_TRUE(window->cb_save->enabled);
}

// A button spelt in capitals is dispatched to the signature but neither
// signs nor withdraws.
TEST_F(SignatureTest, ACapitalisedSignatureButtonSignsNothing) {
  FillRequired();
  LogOnNext(kPassword);
  EXPECT_EQ(PressSignature("BB_HSZQM"), 0);
  EXPECT_EQ(Text("hszqm"), "<null>");
  EXPECT_TRUE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova::testing
