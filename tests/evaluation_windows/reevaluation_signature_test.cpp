// The signature buttons of the re-evaluation form: a fresh log-on through
// the host's log-on window and the built log-on library, then the head-nurse
// signature of row 1 signed or withdrawn, and the copy marked as changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "module/host/application.h"
#include "module/host/w_login.h"
#include "sqldb/database.h"
#include "tests/evaluation_windows/reevaluation_fixture.h"
#include "tests/support/logon_library_setup.h"

namespace kestrova::testing {
namespace {

using rt::Value;

constexpr int32_t kNight = 9001;
// The demo password of staff member 10001 (db/demo_logon.sql).
constexpr char kPassword[] = "demo10001";

class ReevaluationSignatureTest : public ReevaluationTest {
 protected:
  void SetUp() override {
    ReevaluationTest::SetUp();
    if (HasFatalFailure()) return;
    InstallLogOnLibrary(database, directory);
    app->login().username = Value("周雅琴");
    AddNight(kNight, "0101");
    AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
    AddEvaluator("hl_vomrak_pjz_fp", kNight, 1, "10001");
    AddEvaluator("hl_vomrak_zbhs_fp", kNight, 1, "10015");
  }
  void TearDown() override {
    RemoveLogOnLibrary();
    ReevaluationTest::TearDown();
  }

  // The next log-on: the person enters the password and confirms.
  void PassLogOn() {
    person.InModal("w_login", [](rt::Window& window) {
      auto& logon = dynamic_cast<host::w_login&>(window);
      logon.EnterPassword(kPassword);
      logon.Confirm();
    });
  }

  // Opens the editor on the night copy; `act` signs, then the editor is left.
  void Edit(std::function<void(w_hlzlpj_fp&)> act) {
    OpenEditor(std::to_string(kNight) + kNightParameter, [&](w_hlzlpj_fp& editor) {
      act(editor);
      Click(*editor.cb_exit);
    });
  }

  static int32_t Press(w_hlzlpj_fp& editor, const std::string& button) {
    return editor.dw_1->TriggerEvent("buttonclicked", {Value(1), Value(0), Value(button)});
  }
};

TEST_F(ReevaluationSignatureTest, SigningWritesTheSignerAndServerTimeAndASecondClickWithdrawsIt) {
  PassLogOn();
  PassLogOn();
  Edit([](w_hlzlpj_fp& editor) {
    host::u_vst_dw& dw = *editor.dw_1;
    EXPECT_EQ(Press(editor, "bb_hszqm"), 0);
    EXPECT_EQ(Text(dw.GetItemString(1, "hszqm")), "周雅琴");
    EXPECT_EQ(Text(rt::String(dw.GetItemDateTime(1, "hszqmrq"), Value("yyyy-mm-dd hh:mm"))),
              "2026-12-31 09:00");
    EXPECT_TRUE(editor.cb_save->enabled);
    EXPECT_NE(dw.Describe("hszqm.color"), std::to_string(255));
    EXPECT_EQ(Press(editor, "bb_hszqm"), 0);
    EXPECT_TRUE(dw.GetItemString(1, "hszqm").IsNull());
    EXPECT_TRUE(dw.GetItemDateTime(1, "hszqmrq").IsNull());
  });
}

TEST_F(ReevaluationSignatureTest, AMissingRequiredValueRefusesTheSignature) {
  PassLogOn();
  Edit([](w_hlzlpj_fp& editor) {
    editor.dw_1->SetItem(1, "pbmc", Value(""));
    EXPECT_EQ(Press(editor, "bb_hszqm"), -1);
    EXPECT_TRUE(editor.dw_1->GetItemString(1, "hszqm").IsNull());
    EXPECT_FALSE(editor.cb_save->enabled);
  });
}

// A signature needs the server's time: when it cannot be read the signature
// is refused and the person told.
TEST_F(ReevaluationSignatureTest, AnUnreadableServerTimeRefusesTheSignature) {
  PassLogOn();
  Edit([this](w_hlzlpj_fp& editor) {
    sqldb::Database::AddFault(sqldb::Fault{"SELECT sysdate FROM dual"});
    EXPECT_EQ(Press(editor, "bb_hszqm"), -1);
    sqldb::Database::ClearFaults();
    EXPECT_TRUE(editor.dw_1->GetItemString(1, "hszqm").IsNull());
    EXPECT_TRUE(editor.dw_1->GetItemDateTime(1, "hszqmrq").IsNull());
    EXPECT_FALSE(editor.cb_save->enabled);
    ASSERT_FALSE(person.message_boxes().empty());
    EXPECT_EQ(person.message_boxes().back().request.text, "\r\n无法读取服务器时间，不能签名！");
  });
}

TEST_F(ReevaluationSignatureTest, AnotherSignatureButtonOnlyMarksTheCopy) {
  PassLogOn();
  Edit([](w_hlzlpj_fp& editor) {
    EXPECT_EQ(Press(editor, "BB_OTHER"), 0);
    EXPECT_TRUE(editor.dw_1->GetItemString(1, "hszqm").IsNull());
    EXPECT_TRUE(editor.cb_save->enabled);
  });
}

}  // namespace
}  // namespace kestrova::testing
