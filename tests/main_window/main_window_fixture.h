// The main window opened for a logged-on user on the demo database, with
// the person's actions the tests need: clicking bar items and opening rows.
#pragma once

#include <string>
#include <vector>

#include "module/main_window/w_vomrak.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace kestrova::testing {

class MainWindowTest : public ModuleTest {
 protected:
  void TearDown() override {
    sqldb::Database::SetServerTime(std::nullopt);
    ModuleTest::TearDown();
  }

  // Opens the main window for staff member `id` of department `ksdm` at
  // `level`, holding exactly `codes`, on a server date in the demo year.
  void OpenAs(const std::string& id, const std::string& ksdm, const char* level,
              const std::vector<std::string>& codes) {
    rt::DateTime moment{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(9, 0, 0)};
    sqldb::Database::SetServerTime(moment.ToJulian());
    LogOn(id, ksdm, level);
    SetPermissions(id, codes);
    window = rt::Open("w_vomrak").As<w_vomrak>();
    ASSERT_TRUE(window.IsValid());
  }

  // A person's click on the bar item of record type `code`.
  void ClickItem(int code) {
    window->dw_bar->TriggerEvent("ue_itemclicked", {rt::Value(1), rt::Value(code), rt::Value(""),
                                                    rt::Value(""), rt::Value("")});
  }

  // Opens the record of list row `row`, as a double click on it does.
  void OpenRow(long row) {
    window->dw_bar->TriggerEvent(
        "ue_itemclicked", {rt::Value(static_cast<int32_t>(row)), rt::Value(window->dw_bar->ii_iconid),
                           rt::Value(window->dw_1->DataObject()), rt::Value(""), rt::Value("")});
  }

  // The list row of record `jlxh`, 0 when it is not listed.
  long RowOf(int32_t jlxh) {
    return window->dw_1->Find("jlxh = " + std::to_string(jlxh), 1, window->dw_1->RowCount());
  }

  // The record numbers the list in dw_1 shows, in order.
  std::vector<int32_t> Listed() {
    std::vector<int32_t> numbers;
    for (long row = 1; row <= window->dw_1->RowCount(); ++row) {
      numbers.push_back(static_cast<int32_t>(
          window->dw_1->GetItemNumber(row, "jlxh").ToDecimal()->Truncated()));
    }
    return numbers;
  }

  // Stores a defect report of department `ksdm` that occurred on `day`
  // ("yyyy-mm-dd"), signed by `hszqm` when it is not empty.
  void AddDefect(int32_t jlxh, const std::string& ksdm, const std::string& day,
                 const std::string& hszqm = "") {
    Exec("INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj, hszqm) VALUES (" + std::to_string(jlxh) + ", '" +
         ksdm + "', TO_DATE('" + day + " 08:00:00', 'yyyy-mm-dd hh24:mi:ss'), " +
         (hszqm.empty() ? std::string("NULL") : "'" + hszqm + "'") + ")");
  }

  // Whether every column of the form in dw_1 is out of the tab order.
  bool AllLocked() {
    const int count = window->dw_1->ColumnCount();
    for (int n = 1; n <= count; ++n) {
      if (window->dw_1->Describe("#" + std::to_string(n) + ".tabsequence") != "0") return false;
    }
    return count > 0;
  }

  std::string TabOrder(const std::string& column) {
    return window->dw_1->Describe(column + ".tabsequence");
  }

  rt::Ref<w_vomrak> window;
};

}  // namespace kestrova::testing
