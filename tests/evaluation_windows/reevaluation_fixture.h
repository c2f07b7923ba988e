// The re-evaluation editor opened over the main window on the demo
// database, with stored evaluations and copies made for a test and the
// person's part played by the scripted front end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

inline constexpr const char* kNightParameter = "^d_hlzlpj_yjjjr^夜间节假日护理质量评价（复评）";
inline constexpr const char* kInspectionParameter = "^d_hlzlpj_hlzljc^护理质量检查质量评价（复评）";

class ReevaluationTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    OpenAs("10001", "0900", "1", Permissions());
  }

  // The permission codes of the user the main window opens for.
  virtual std::vector<std::string> Permissions() const { return {}; }

  void TearDown() override {
    // Every scripted action was used: the windows a test expects opened.
    EXPECT_EQ(person.PendingModalActions(), 0u);
    MainWindowTest::TearDown();
  }

  // A night-and-holiday evaluation of department `ksdm`.
  void AddNight(int32_t jlxh, const std::string& ksdm) {
    Exec("INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pbmc, pjrq) VALUES (" + std::to_string(jlxh) + ", '" +
         ksdm + "', '夜班', TO_DATE('2026-03-20 22:30:00', 'yyyy-mm-dd hh24:mi:ss'))");
  }
  // Its stored copy: shift `pbmc`, evaluation date `pjrq` ("yyyy-mm-dd hh:mi:ss").
  void AddNightCopy(int32_t jlxh, const std::string& pbmc, const std::string& pjrq) {
    Exec("INSERT INTO hl_hlzlpj_yjjjr_fp (jlxh, ksdm, pbmc, pjrq) VALUES (" + std::to_string(jlxh) +
         ", '0101', " + Literal(pbmc) + ", TO_DATE('" + pjrq + "', 'yyyy-mm-dd hh24:mi:ss'))");
  }
  // An item value row of a copy in `table`; `value` is SQL for csz1, csz2, csz3.
  void AddItem(const std::string& table, int32_t jlxh, const std::string& csdm, const std::string& cslx,
               const std::string& values) {
    Exec("INSERT INTO " + table + " (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (" + std::to_string(jlxh) +
         ", '" + csdm + "', " + Literal(cslx) + ", " + values + ")");
  }
  // A quality inspection of department `ksdm` on template `mbjlxh` (SQL).
  void AddInspection(int32_t jlxh, const std::string& ksdm, const std::string& mbjlxh) {
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + std::to_string(jlxh) + ", '" +
         ksdm + "', TO_DATE('2026-08-15 10:00:00', 'yyyy-mm-dd hh24:mi:ss'), " + mbjlxh + ")");
  }
  void AddInspectionCopy(int32_t jlxh, const std::string& pjrq) {
    Exec("INSERT INTO hl_hlzlpj_hlzljc_fp (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + std::to_string(jlxh) +
         ", '0202', TO_DATE('" + pjrq + "', 'yyyy-mm-dd hh24:mi:ss'), 1)");
  }
  void AddEvaluator(const std::string& table, int32_t jlxh, int pxxh, const std::string& id) {
    Exec("INSERT INTO " + table + " (jlxh, pxxh, id, ksdm) VALUES (" + std::to_string(jlxh) + ", " +
         std::to_string(pxxh) + ", '" + id + "', '0900')");
  }

  // Opens the editor with `parameter`; `act` plays the person while it is
  // open. Answers what the editor left in message.stringparm.
  rt::Value OpenEditor(const std::string& parameter, std::function<void(w_hlzlpj_fp&)> act) {
    host::message().stringparm = rt::Value::Null(rt::Type::String);
    person.InModal("w_hlzlpj_fp", [act](rt::Window& window) { act(dynamic_cast<w_hlzlpj_fp&>(window)); });
    rt::OpenWithParm("w_hlzlpj_fp", parameter);
    return host::message().stringparm;
  }

  // A person's click on one of the editor's buttons: only while enabled.
  static void Click(host::u_ownbtn& button) {
    if (button.enabled) button.TriggerEvent("clicked");
  }

  static std::string Text(const rt::Value& value) { return value.IsNull() ? "<null>" : value.AsString(); }

 private:
  static std::string Literal(const std::string& text) {
    return text.empty() ? std::string("NULL") : "'" + text + "'";
  }
};

}  // namespace kestrova::testing
