// The main window opened for a reporter, with what the tests of the report
// records need: a new or a stored report in the form, sub-record lists in
// the window's datastores, and the committed state of the database as
// another session sees it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "module/main_window/w_vomrak.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/value.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

// A moment of the demo year.
inline rt::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return rt::DateTime{*rt::Date::FromYmd(year, month, day), *rt::Time::FromHms(hour, minute, second)};
}

// The server time every test runs at (MainWindowTest::OpenAs sets it).
inline const rt::DateTime kServerTime = At(2026, 12, 31, 9, 0, 0);

// Every report type and the evaluation group.
inline const std::vector<std::string> kReportCodes = {"qx_hlqxsb", "qx_hljscwsb", "qx_ywbgsb", "qx_ddzcsb",
                                                      "qx_hlsjsb", "qx_hltsjfsb", "qx_hlycsb"};

class QcRecordsTest : public MainWindowTest {
 protected:
  // Opens the main window for staff member `id` of `ksdm` at `level` with
  // the report types and `extra` codes; the log-on moment is the server's.
  void OpenReporter(const std::string& id, const std::string& ksdm, const char* level,
                    const std::vector<std::string>& extra = {}) {
    std::vector<std::string> codes = kReportCodes;
    codes.insert(codes.end(), extra.begin(), extra.end());
    OpenAs(id, ksdm, level, codes);
    app->login().today = rt::Value(kServerTime);
  }

  // The head nurse of cardiology (level 2) and the nursing department's
  // user (level 1).
  void OpenHeadNurse(const std::vector<std::string>& extra = {}) {
    OpenReporter("10007", "0101", "2", extra);
  }
  void OpenNursingDepartment(const std::vector<std::string>& extra = {}) {
    OpenReporter("10001", "0900", "1", extra);
  }

  // A new report of record type `type` in the form, through the New
  // command, with its times filled as a person fills them.
  void StartReport(int type) {
    ClickItem(type);
    ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
    ASSERT_EQ(window->dw_1->RowCount(), 1);
    Set("fssj", rt::Value(At(2026, 12, 30, 8, 0, 0)));
    Set("fxsj", rt::Value(At(2026, 12, 30, 8, 30, 0)));
  }

  // A new medical-record inspection in the form, through the New command on
  // its list (record type 505), with every value it needs.
  void StartInspection(const rt::DateTime& pjrq) {
    ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_bljc");
    Set("ksdm", rt::Value("0101"));
    Set("ksmc", rt::Value("心内科病区"));
    Set("pjz", rt::Value("周雅琴"));
    Set("blfl", rt::Value("运行病历"));
    Set("pjrq", rt::Value(pjrq));
    for (const char* item : {"a011", "b011", "c011", "d011"}) Set(item, rt::Value(0));
  }

  // Stores `value` in row 1 of the form and marks the window changed, as an
  // edit does.
  void Set(const std::string& column, const rt::Value& value) {
    ASSERT_EQ(window->dw_1->SetItem(1, column, value), 1) << column;
    window->cb_save->enabled = true;
  }

  // Fills a datastore variable of the window with a fresh datastore of
  // `dataobject` holding one new row per value of `column`, as a dialog
  // hands its rows over.
  void HandOver(rt::Owner<rt::DataStore>& datastore, const std::string& dataobject, const std::string& column,
                const std::vector<std::string>& values) {
    rt::DataStore& store = datastore.Create(dataobject);
    for (const std::string& value : values) {
      const long row = store.InsertRow(0);
      ASSERT_EQ(store.SetItem(row, column, rt::Value(value)), 1) << dataobject << "." << column;
    }
    window->cb_save->enabled = true;
  }

  // Selects list row `row`, as a click on it does.
  void Select(long row) {
    ASSERT_GT(row, 0);
    window->dw_1->SelectRow(0, false);
    window->dw_1->SelectRow(row, true);
    window->cb_delete->enabled = true;
  }

  // Runs the Save command.
  int32_t Save() { return window->cb_save->TriggerEvent("clicked"); }

  // The record number row 1 of the form holds; 0 when none.
  int32_t FormNumber() {
    const rt::Value jlxh = window->dw_1->GetItemNumber(1, "jlxh");
    return jlxh.IsNull() ? 0 : static_cast<int32_t>(jlxh.ToDecimal()->Truncated());
  }

  // A number that a committed query answers, as another session sees it.
  long Committed(const std::string& sql) {
    rt::Value count = rt::Value::Null(rt::Type::Long);
    EXPECT_EQ(app->host_session().SelectInto(sql, {}, {count}), 0) << sql;
    return count.IsNull() ? -1 : static_cast<long>(count.AsInt());
  }

  // The rows of `table` committed for record `jlxh`.
  long StoredRows(const std::string& table, int32_t jlxh) {
    return Committed("SELECT count(*) FROM " + table + " WHERE jlxh = " + std::to_string(jlxh));
  }

  // The texts of the message boxes shown since `from`, in order.
  std::vector<std::string> Messages(size_t from = 0) {
    std::vector<std::string> texts;
    const auto& boxes = person.message_boxes();
    for (size_t i = from; i < boxes.size(); ++i) texts.push_back(boxes[i].request.text);
    return texts;
  }

  // Whether sqlca holds work that is neither committed nor rolled back.
  bool SqlcaInTransaction() { return app->sqlca().Session()->InTransaction(); }
};

}  // namespace kestrova::testing
