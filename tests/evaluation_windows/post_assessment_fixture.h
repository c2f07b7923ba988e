// The post assessment window over the main window on the demo database,
// with night and holiday templates and stored assessments made for a test
// and the person's part played by the scripted front end.
//
// The sheet of the templates valid on the server's date (2026-12-31):
//   row 1  template 1 "夜班" (total 40), item 11, order 1, 10 points
//   row 2  template 1, item 12, order 2, 5 points
//   row 3  template 1, item 13, order 3, 0 points (no deduction possible)
//   row 4  template 2 "节假日" (total 60, no end), item 21, order 1, 20 points
//   row 5  template 2, item 22, order 2, 2 points
// Templates of another category, of total 0, ended or not yet begun bring
// no rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"
#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

// Nurse 10015 (李婷, 心内科病区 0101, grade N2), 2026 quarter 3.
inline constexpr const char* kAssessment = "d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^10015^2026^3";
// What the main window's New command hands over: no nurse, no period.
inline constexpr const char* kNewAssessment = "d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^";

class PostAssessmentTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    OpenAs("10001", "0900", "1", {});
    // The sheet holds the templates of the test alone.
    Exec("DELETE FROM ywbdmbmx");
    Exec("DELETE FROM ywbdmb");
    AddTemplate(1, "YJJJR", "夜班", "40", "2026-01-01", "2027-06-30");
    AddItem(11, 1, 1, "10");
    AddItem(12, 1, 2, "5");
    AddItem(13, 1, 3, "0");
    AddTemplate(2, "YJJJR", "节假日", "60", "2025-01-01", "");
    AddItem(21, 2, 1, "20");
    AddItem(22, 2, 2, "2");
    AddTemplate(3, "QTLB", "其他", "50", "2025-01-01", "");
    AddItem(31, 3, 1, "5");
    AddTemplate(4, "YJJJR", "夜班", "0", "2025-01-01", "");
    AddItem(41, 4, 1, "5");
    AddTemplate(5, "YJJJR", "夜班", "30", "2025-01-01", "2026-12-30");
    AddItem(51, 5, 1, "5");
    AddTemplate(6, "YJJJR", "夜班", "30", "2027-01-01", "");
    AddItem(61, 6, 1, "5");
  }

  void TearDown() override {
    sqldb::Database::ClearFaults();
    // Every scripted action was used: the windows a test expects opened.
    EXPECT_EQ(person.PendingModalActions(), 0u);
    MainWindowTest::TearDown();
  }

  // A form template; an empty end `jssj` leaves it valid.
  void AddTemplate(int jlxh, const std::string& dmlb, const std::string& mbfl, const std::string& bzf,
                   const std::string& kssj, const std::string& jssj) {
    Exec("INSERT INTO ywbdmb (jlxh, dmlb, mbfl, bzf, kssj, jssj) VALUES (" + std::to_string(jlxh) + ", '" + dmlb +
         "', '" + mbfl + "', " + bzf + ", TO_DATE('" + kssj + "', 'yyyy-mm-dd'), " +
         (jssj.empty() ? std::string("NULL") : "TO_DATE('" + jssj + "', 'yyyy-mm-dd')") + ")");
  }
  void AddItem(int jlxh, int mbjlxh, int pxxh, const std::string& bzf) {
    Exec("INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (" + std::to_string(jlxh) + ", " +
         std::to_string(mbjlxh) + ", '项目" + std::to_string(jlxh) + "', '职责" + std::to_string(jlxh) + "', " +
         std::to_string(pxxh) + ", " + bzf + ")");
  }

  // A stored header of nurse `id` for `year` and `quarter`, signed and
  // commented, as a head nurse leaves it.
  void StoreHeader(int jlxh, const std::string& id, int year, int quarter) {
    Exec("INSERT INTO hl_hlryjdkh (jlxh, id, ksdm, khnd, khjd, hsjb, pyjy, hszqm, hszqmrq, qkyy) VALUES (" +
         std::to_string(jlxh) + ", '" + id + "', '0102', " + std::to_string(year) + ", " + std::to_string(quarter) +
         ", 'N1', '表现良好', '陈丽华', TO_DATE('2026-10-08', 'yyyy-mm-dd'), '无')");
  }
  // A stored item row; `cslx` as stored, `csz2` as SQL.
  void StoreItem(int jlxh, int mbjlxh, int mbmxjlxh, const std::string& csz2, const std::string& cslx = "number") {
    Exec("INSERT INTO hl_hlryjdkhmx_gzgw (jlxh, mbjlxh, mbmxjlxh, csdm, cslx, csz2) VALUES (" +
         std::to_string(jlxh) + ", " + std::to_string(mbjlxh) + ", " + std::to_string(mbmxjlxh) + ", 'kf', '" +
         cslx + "', " + csz2 + ")");
  }

  // Opens the window with `parameter`; `act` plays the person while it is
  // open. Answers what the window left in message.stringparm.
  rt::Value OpenAssessment(const std::string& parameter, std::function<void(w_hlzlpj&)> act) {
    host::message().stringparm = rt::Value::Null(rt::Type::String);
    person.InModal("w_hlzlpj", [act](rt::Window& window) { act(dynamic_cast<w_hlzlpj&>(window)); });
    rt::OpenWithParm("w_hlzlpj", parameter);
    return host::message().stringparm;
  }

  // A person picks deduction `value` on sheet row `row`.
  static void Pick(w_hlzlpj& window, long row, const std::string& value) {
    window.dw_1->PersonClick(row, "kf");
    window.dw_1->PersonType(value);
    window.dw_1->AcceptText();
  }

  // A person's click on one of the window's buttons: only while enabled.
  static void Click(host::u_ownbtn& button) {
    if (button.enabled) button.TriggerEvent("clicked");
  }

  // One text a query answers on sqlca ("<null>" for null, "<none>" for no row).
  std::string Query(const std::string& sql) {
    rt::Value value = rt::Value::Null(rt::Type::String);
    const long outcome = app->sqlca().SelectInto(sql, {}, {value});
    EXPECT_NE(outcome, -1) << sql << ": " << app->sqlca().sqlerrtext();
    if (outcome == 100) return "<none>";
    return value.IsNull() ? "<null>" : value.AsString();
  }

  // The stored item rows of assessment `jlxh` as "mbmxjlxh:csz2", in order.
  std::vector<std::string> StoredItems(int jlxh) {
    std::vector<std::string> items;
    rt::Cursor cursor = app->sqlca().DeclareCursor(
        "SELECT mbmxjlxh || ':' || csz2 FROM hl_hlryjdkhmx_gzgw WHERE jlxh = " + std::to_string(jlxh) +
        " ORDER BY mbmxjlxh");
    cursor.Open();
    rt::Value item = rt::Value::Null(rt::Type::String);
    while (cursor.Fetch({item}) == 0) items.push_back(item.AsString());
    cursor.Close();
    return items;
  }

  // The texts of the message boxes shown since `from`.
  std::vector<std::string> MessagesFrom(size_t from) {
    std::vector<std::string> texts;
    for (size_t i = from; i < person.message_boxes().size(); ++i) {
      texts.push_back(person.message_boxes()[i].request.text);
    }
    return texts;
  }

};

}  // namespace kestrova::testing
