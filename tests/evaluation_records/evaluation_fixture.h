// The main window opened for the nursing department's user (level 1), with
// what the tests of the evaluation records need: a fresh evaluation form in
// dw_1 or in a datastore, stored evaluations and templates, the item rows
// and whole tables as a session sees them, and the database error window's
// texts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/builtins.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

inline rt::DateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return rt::DateTime{*rt::Date::FromYmd(year, month, day), *rt::Time::FromHms(hour, minute, 0)};
}

inline rt::Value Dec(const char* text) { return rt::Value(*rt::Decimal::Parse(text)); }

// One item row of a template: pxxh, pjxm, pjys and bzf ("" for a null bzf).
struct TemplateRow {
  int pxxh;
  std::string pjxm;
  std::string pjys;
  std::string bzf;
};

class EvaluationTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    OpenAs("10001", "0900", "1",
           {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl", "qx_hlzlpj_bljc", "qx_hlzlpj_hlzljc"});
  }

  // Puts a new form of `dataobject` into dw_1 with its one row, as the New
  // command leaves it.
  void ShowNewForm(const std::string& dataobject) {
    window->dw_1->SetDataObject(dataobject);
    window->dw_1->of_settransobject(host::sqlca());
    window->dw_1->TriggerEvent("yrb_addrow");
    ASSERT_EQ(window->dw_1->RowCount(), 1) << dataobject;
  }

  // A datastore of `dataobject` with one new row, as a re-evaluation copy is
  // held.
  static void NewCopy(rt::DataStore& copy, const std::string& dataobject) {
    copy.SetDataObject(dataobject);
    ASSERT_EQ(copy.InsertRow(0), 1) << dataobject;
  }

  // Stores template `jlxh` of category "护理质量检查" with `rows`.
  void StoreTemplate(int jlxh, const std::vector<TemplateRow>& rows,
                     const std::string& jcmc = "模板") {
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (" + std::to_string(jlxh) +
         ", TO_DATE('2026-01-01', 'yyyy-mm-dd'), '护理质量检查', '" + jcmc + "')");
    for (const TemplateRow& row : rows) {
      Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (" +
           std::to_string(jlxh) + ", " + std::to_string(row.pxxh) + ", '" + row.pjxm + "', '" +
           row.pjys + "', " + (row.bzf.empty() ? std::string("NULL") : row.bzf) + ")");
    }
  }

  // Stores an item row of record `jlxh` in `table`; `value` is an SQL
  // literal for the value column its kind names.
  void StoreItem(const std::string& table, int jlxh, const std::string& csdm,
                 const std::string& cslx, const std::string& column, const std::string& value) {
    Exec("INSERT INTO " + table + " (jlxh, csdm, cslx, " + column + ") VALUES (" +
         std::to_string(jlxh) + ", '" + csdm + "', '" + cslx + "', " + value + ")");
  }

  // The item row (jlxh, csdm) of `table` as sqlca sees it, inside the open
  // transaction: "cslx|csz1|csz2|csz3"; nullopt when there is none.
  std::optional<std::string> Item(const std::string& table, int jlxh, const std::string& csdm) {
    rt::Value cslx = rt::Value::Null(rt::Type::String);
    rt::Value csz1 = rt::Value::Null(rt::Type::String);
    rt::Value csz2 = rt::Value::Null(rt::Type::Decimal);
    rt::Value csz3 = rt::Value::Null(rt::Type::DateTime);
    const long sqlcode = app->sqlca().SelectInto(
        "SELECT cslx, csz1, csz2, csz3 FROM " + table + " WHERE jlxh = :jlxh AND csdm = :csdm",
        {rt::Value(jlxh), rt::Value(csdm)}, {cslx, csz1, csz2, csz3});
    EXPECT_NE(sqlcode, -1) << app->sqlca().sqlerrtext();
    if (sqlcode != 0) return std::nullopt;
    return rt::DebugString(cslx) + "|" + rt::DebugString(csz1) + "|" + rt::DebugString(csz2) + "|" +
           rt::DebugString(csz3);
  }

  // Every row of `table` as `session` sees it, one text per row, in the
  // order of the SQL `order`.
  static std::vector<std::string> Rows(rt::Transaction& session, const std::string& table,
                                       const std::string& order) {
    sqldb::Error error;
    std::unique_ptr<sqldb::Statement> statement =
        session.Session()->Prepare("SELECT * FROM " + table + " ORDER BY " + order, &error);
    EXPECT_NE(statement, nullptr) << error.text;
    std::vector<std::string> rows;
    if (statement == nullptr) return rows;
    while (statement->Step(&error)) {
      std::string row;
      for (int i = 0; i < statement->ColumnCount(); ++i) {
        const sqldb::Cell cell = statement->Column(i);
        row += cell.IsNull()   ? "null"
               : cell.IsText() ? "'" + cell.AsText() + "'"
               : cell.IsInt()  ? std::to_string(cell.AsInt())
                               : std::to_string(cell.AsReal());
        row += "|";
      }
      rows.push_back(row);
    }
    EXPECT_TRUE(error.ok()) << error.text;
    return rows;
  }

  // A number a query answers on `session` (sqlca: inside its transaction).
  static long Number(rt::Transaction& session, const std::string& sql) {
    rt::Value number = rt::Value::Null(rt::Type::Long);
    EXPECT_EQ(session.SelectInto(sql, {}, {number}), 0) << sql << ": " << session.sqlerrtext();
    return number.IsNull() ? -1 : static_cast<long>(number.AsInt());
  }

  // Whether sqlca holds work that is neither committed nor rolled back.
  bool SqlcaInTransaction() { return app->sqlca().Session()->InTransaction(); }

  // The value of a column or computed field in row 1 of dw_1 as text.
  std::string Shown(const std::string& column) {
    return rt::DebugString(window->dw_1->GetItem(1, column));
  }

};

}  // namespace kestrova::testing
