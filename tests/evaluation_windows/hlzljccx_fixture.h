// The inspection query window opened for a cardiology head nurse (0101,
// level 2, whose scope is 0101, 0102 and 0301) on a server date of
// 2026-12-31 09:00, over quality inspections in and out of her scope, with
// the person's part in the filter dialog.
#pragma once

#include <string>
#include <vector>

#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/host/application.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace kestrova::testing {

class InspectionQueryTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    if (HasFatalFailure()) return;
    rt::DateTime moment{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(9, 0, 0)};
    sqldb::Database::SetServerTime(moment.ToJulian());
    // On template 1 (groups a 病区管理, b 基础护理, c 专科护理, 100 points).
    AddInspection(7001, "0101", "2026-05-01 10:00:00", {{"a011", "-2"}, {"b011", "-1"}});
    AddInspection(7002, "0102", "2026-06-01 10:00:00", {{"a011", "-4"}});
    AddInspection(7003, "0201", "2026-07-01 10:00:00", {{"c011", "-6"}});
    AddInspection(7004, "0301", "2026-08-01 10:00:00", {{"b011", "-3"}});
    AddInspection(7005, "0101", "2025-12-30 10:00:00", {{"a011", "-1"}});
  }

  void TearDown() override {
    sqldb::Database::SetServerTime(std::nullopt);
    ModuleTest::TearDown();
  }

  struct Item {
    const char* csdm;
    const char* csz2;
  };

  // Stores a quality inspection on template 1 with its number items.
  void AddInspection(int jlxh, const std::string& ksdm, const std::string& moment,
                     const std::vector<Item>& items) {
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + std::to_string(jlxh) + ", '" +
         ksdm + "', TO_DATE('" + moment + "', 'yyyy-mm-dd hh24:mi:ss'), 1)");
    for (const Item& item : items) {
      Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" + std::to_string(jlxh) + ", '" +
           item.csdm + "', 'number', " + item.csz2 + ")");
    }
  }

  // Opens the window for the head nurse.
  void Open(const std::string& id = "10007", const std::string& ksdm = "0101", const char* level = "2") {
    LogOn(id, ksdm, level);
    window = rt::Open("w_hlzlpj_hlzljccx").As<w_hlzlpj_hlzljccx>();
    ASSERT_TRUE(window.IsValid());
  }

  // Types the period and clicks 检索.
  void Retrieve(const std::string& from = "2026-01-01", const std::string& to = "2026-12-31") {
    SetPeriod(from, to);
    Click("cb_js");
  }

  // Types the period into the calendar's two dates.
  void SetPeriod(const std::string& from, const std::string& to) {
    window->uo_1->em_1->text = from;
    window->uo_1->em_2->text = to;
  }

  // The next filter dialog answers `answer` ("condition^caption", or "" for
  // a cancel) as if the person had made it.
  void Answer(const std::string& answer) {
    person.InModal("w_filter_dialog",
                   [answer](rt::Window& dialog) { rt::CloseWithReturn(dialog, rt::Value(answer)); });
  }

  // A custom retrieval over the whole of 2026 whose dialog answers `answer`.
  void CustomRetrieve(const std::string& answer) {
    SetPeriod("2026-01-01", "2026-12-31");
    Answer(answer);
    Click("cb_zdyjs");
  }

  // A person's click on the command button `name`.
  void Click(const std::string& name) { ASSERT_TRUE(rt::PersonClick(*window, name)) << name; }

  std::string Select() { return window->dw_1->Describe("DataWindow.Table.Select"); }
  std::string Caption() { return window->dw_1->GetObjectProperty("st_tjtj", "Text"); }

  // The inspections the list shows, by record number, in its order.
  std::vector<int> Listed() {
    std::vector<int> numbers;
    for (long row = 1; row <= window->dw_1->RowCount(); ++row) {
      numbers.push_back(static_cast<int>(window->dw_1->GetItemNumber(row, "jlxh").ToDecimal()->Truncated()));
    }
    return numbers;
  }

  // Whether every column of the list, the built ones included, is protected.
  bool AllProtected() {
    const int count = window->dw_1->ColumnCount();
    for (int n = 1; n <= count; ++n) {
      if (window->dw_1->Describe("#" + std::to_string(n) + ".protect") != "1") return false;
    }
    return count > 0;
  }

  // The message boxes' texts shown so far.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : person.message_boxes()) texts.push_back(box.request.text);
    return texts;
  }

  rt::Ref<w_hlzlpj_hlzljccx> window;
};

}  // namespace kestrova::testing
