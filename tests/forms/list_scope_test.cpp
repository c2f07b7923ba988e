// The lists of the record types on the demo database: which records a period
// and a user's department scope keep, the print count of the signed-on user,
// and the SELECT shape that the stored list queries join their conditions to.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/forms/forms_fixture.h"

namespace kestrova::forms_test {
namespace {

// How the records of a list are stored.
enum class Kind { Report, Night, MedicalRecord, Inspection };

struct ListCase {
  std::string list;
  std::string table;  // the table whose jlxh the list shows
  Kind kind;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.list; }

// The lists that keep a period and the department scope.
const ListCase kScopedLists[] = {
    {"d_hlqxsbcx", "hl_hlqxsb", Kind::Report},
    {"d_hljscwsbcx", "hl_hljscwsb", Kind::Report},
    {"d_ywbgsbcx", "hl_ywbgsb", Kind::Report},
    {"d_ddzcsbcx", "hl_ddzcsb", Kind::Report},
    {"d_hlsjsbcx", "hl_hlsjsb", Kind::Report},
    {"d_hltsjfsbcx", "hl_hltsjfsb", Kind::Report},
    {"d_hlycsbcx", "hl_hlycsb", Kind::Report},
    {"d_hlzlpj_yjjjrcx", "hl_hlzlpj_yjjjr", Kind::Night},
    {"d_hlzlpj_bljccx", "hl_hlzlpj_bljc", Kind::MedicalRecord},
    {"d_hlzlpj_hlzljccx", "hl_hlzlpj_hlzljc", Kind::Inspection},
};

// The period of every case: September 2026, both ends included.
const rt::Value kFrom = Moment(2026, 9, 1);
const rt::Value kTo = Moment(2026, 9, 30, 23, 59, 59);

class ListTest : public FormsTest {
 protected:
  // Stores record `jlxh` of department `ksdm` at `moment` the way its list
  // reads it: a report row, or an evaluation header with one deduction.
  void StoreRecord(const ListCase& c, int jlxh, const std::string& ksdm, const std::string& moment) {
    const std::string id = std::to_string(jlxh);
    const std::string date = SqlMoment(moment);
    switch (c.kind) {
      case Kind::Report:
        Exec("INSERT INTO " + c.table + " (jlxh, ksdm, fssj) VALUES (" + id + ", '" + ksdm + "', " +
             date + ")");
        return;
      case Kind::Night:
        Exec("INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pjrq) VALUES (" + id + ", '" + ksdm + "', " +
             date + ")");
        Exec("INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz2) VALUES (" + id +
             ", 'a01', 'number', -1)");
        return;
      case Kind::MedicalRecord:
        Exec("INSERT INTO hl_hlzlpj_bljc (jlxh, ksdm, pjrq) VALUES (" + id + ", '" + ksdm + "', " +
             date + ")");
        Exec("INSERT INTO hl_hlzlpj_bljcmx (jlxh, csdm, cslx, csz2) VALUES (" + id +
             ", 'a01', 'number', -1)");
        return;
      case Kind::Inspection:
        Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + id + ", '" + ksdm +
             "', " + date + ", 1)");
        Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" + id +
             ", 'a01', 'number', -1)");
        return;
    }
  }

  // Records around the period: two on its ends, two inside, two just
  // outside it.
  void StoreAroundThePeriod(const ListCase& c) {
    StoreRecord(c, 5001, "0101", "2026-09-01 00:00:00");
    StoreRecord(c, 5002, "0102", "2026-09-15 12:00:00");
    StoreRecord(c, 5003, "0201", "2026-09-20 08:30:00");
    StoreRecord(c, 5004, "0301", "2026-09-30 23:59:59");
    StoreRecord(c, 5005, "0101", "2026-10-01 00:00:00");
    StoreRecord(c, 5006, "0101", "2026-08-31 23:59:59");
  }

  // The record numbers a list shows, in its order.
  static std::vector<int> Numbers(const rt::DataStore& list) {
    std::vector<int> numbers;
    for (long row = 1; row <= list.RowCount(); ++row) {
      numbers.push_back(static_cast<int>(list.GetItemNumber(row, "jlxh").AsDecimal().Truncated()));
    }
    return numbers;
  }

  static std::set<int> NumberSet(const rt::DataStore& list) {
    std::vector<int> numbers = Numbers(list);
    return {numbers.begin(), numbers.end()};
  }
};

// A user's level and department, and the records of the period in scope.
struct ScopeCase {
  const char* level;
  std::string ksdm;
  std::set<int> shown;
};

// Departments (db/demo.sql): 0102 and 0301 let 0101 see their records, 0101
// lets 0102 see its own, 0301 lets 0201 see its own; 0201 is not listed by
// 0101. "010" is only a part of the codes that the departments list.
const ScopeCase kScopes[] = {
    {"1", "0900", {5001, 5002, 5003, 5004}},
    {"2", "0101", {5001, 5002, 5004}},
    {"2", "0201", {5003, 5004}},
    {"1.1", "0102", {5001, 5002}},
    {"2", "010", {}},
    {"2", "0900", {}},
};

class ListScope : public ListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListScope, KeepsThePeriodAndTheDepartmentScope) {
  const ListCase& c = GetParam();
  StoreAroundThePeriod(c);
  for (const ScopeCase& scope : kScopes) {
    auto list = Store(c.list);
    ASSERT_GE(list->Retrieve(0, Level(scope.level), scope.ksdm, kFrom, kTo, "10007"), 0);
    EXPECT_EQ(NumberSet(*list), scope.shown) << "level " << scope.level << ", " << scope.ksdm;
  }
}

TEST_P(ListScope, CountsThePrintsOfTheSignedOnUser) {
  const ListCase& c = GetParam();
  StoreAroundThePeriod(c);
  for (const char* id : {"10007", "10007", "10001"}) {
    Exec("INSERT INTO hl_vomrak_dyjl VALUES (5002, '" + std::string(id) + "', " +
         SqlMoment("2026-09-16 10:00:00") + ")");
  }
  struct Count {
    const char* id;
    int prints;
  };
  for (const Count& count : {Count{"10007", 2}, Count{"10001", 1}, Count{"10058", 0}}) {
    auto list = Store(c.list);
    ASSERT_EQ(list->Retrieve(0, Level("1"), "0900", kFrom, kTo, count.id), 4);
    for (long row = 1; row <= list->RowCount(); ++row) {
      bool printed = list->GetItemNumber(row, "jlxh").AsDecimal() == rt::Decimal(5002);
      EXPECT_EQ(list->GetItemNumber(row, "dycs").AsDecimal(), rt::Decimal(printed ? count.prints : 0))
          << count.id << ", row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListScope, ::testing::ValuesIn(kScopedLists),
                         [](const auto& info) { return info.param.list; });

// The special inspections: every department's, on special templates only.
TEST_F(ListTest, SpecialInspectionsOfEveryDepartmentOnSpecialTemplates) {
  Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (2, " +
       SqlMoment("2026-01-01 00:00:00") + ", '专项护理质量检查', '压疮专项检查')");
  Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (2, 1, '专科护理', "
       "'压疮防护措施落实', 50)");
  const ListCase inspection{"", "hl_hlzlpj_hlzljc", Kind::Inspection};
  StoreAroundThePeriod(inspection);  // on the ordinary template 1
  Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (5101, '0202', " +
       SqlMoment("2026-09-10 09:00:00") + ", 2)");
  Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (5101, 'a01', 'number', -4)");
  Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (5102, '0101', " +
       SqlMoment("2026-10-02 09:00:00") + ", 2)");
  Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (5102, 'a01', 'number', -4)");

  auto list = Store("d_hlzlpj_zxhlzljccx");
  ASSERT_EQ(list->Retrieve(0, Level("2"), "0101", kFrom, kTo, "10007"), 1);
  EXPECT_EQ(Numbers(*list), std::vector<int>{5101});

  auto quality = Store("d_hlzlpj_hlzljccx");
  ASSERT_GE(quality->Retrieve(0, Level("1"), "0900", kFrom, kTo, "10007"), 0);
  EXPECT_EQ(NumberSet(*quality), (std::set<int>{5001, 5002, 5003, 5004, 5101}));
}

// A list and a condition on one of its records, as the filter dialog writes
// conditions: on the list's database columns, in parentheses.
struct JoinCase {
  std::string list;
  std::string condition;
  int shown;  // the record the condition keeps
  bool grouped;
  std::string table;  // the table a deleted row leaves, "" for a read-only list
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.list; }

const JoinCase kJoins[] = {
    {"d_hlqxsbcx", "(hl_hlqxsb.jlxh = 1001)", 1001, false, "hl_hlqxsb"},
    {"d_hljscwsbcx", "(hl_hljscwsb.jlxh = 5201)", 5201, false, "hl_hljscwsb"},
    {"d_ywbgsbcx", "(hl_ywbgsb.jlxh = 1004)", 1004, false, "hl_ywbgsb"},
    {"d_ddzcsbcx", "(hl_ddzcsb.jlxh = 1005)", 1005, false, "hl_ddzcsb"},
    {"d_hlsjsbcx", "(hl_hlsjsb.jlxh = 5202)", 5202, false, "hl_hlsjsb"},
    {"d_hltsjfsbcx", "(hl_hltsjfsb.jlxh = 1002)", 1002, false, "hl_hltsjfsb"},
    {"d_hlycsbcx", "(hl_hlycsb.jlxh = 1003)", 1003, false, "hl_hlycsb"},
    {"d_hlzlpj_yjjjrcx", "(hl_hlzlpj_yjjjr.jlxh = 1006)", 1006, true, "hl_hlzlpj_yjjjr"},
    {"d_hlzlpj_yjjjrcx2", "(hl_hlryjdkh.jlxh = 7)", 7, true, ""},
    {"d_hlzlpj_bljccx", "(hl_hlzlpj_bljc.jlxh = 5203)", 5203, true, "hl_hlzlpj_bljc"},
    {"d_hlzlpj_hlzljccx", "(hl_hlzlpj_hlzljc.jlxh = 1007)", 1007, true, ""},
    {"d_hlzlpj_zxhlzljccx", "(hl_hlzlpj_hlzljc.jlxh = 5204)", 5204, true, ""},
    {"d_hlzlpj_hlzljcmbcx", "(hl_hlzlpj_hlzljcmb.jlxh = 1)", 1, false, "hl_hlzlpj_hlzljcmb"},
};

// Occurrences of `word` in `text`.
int Occurrences(const std::string& text, const std::string& word) {
  int count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// The main window's join: the condition goes before the first "GROUP BY",
// else before "ORDER BY", behind " AND ".
std::string JoinCondition(const std::string& select, const std::string& condition) {
  size_t at = select.find("GROUP BY");
  if (at == std::string::npos) at = select.find("ORDER BY");
  if (at == std::string::npos) return select + " AND " + condition;
  return select.substr(0, at) + " AND " + condition + select.substr(at);
}

class ListQuery : public ListTest, public ::testing::WithParamInterface<JoinCase> {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    if (HasFatalFailure()) return;
    // Beside the demo records, a second record for every list, so that the
    // condition has something to leave out, and a first one for the kinds
    // the demo data lacks; all of them in the demo year.
    const std::string may = "2026-05-01 00:00:00";
    int jlxh = 5300;
    for (const char* table : {"hl_hlqxsb", "hl_hljscwsb", "hl_ywbgsb", "hl_ddzcsb", "hl_hlsjsb",
                              "hl_hltsjfsb", "hl_hlycsb"}) {
      StoreRecord({"", table, Kind::Report}, ++jlxh, "0101", may);
    }
    StoreRecord({"", "", Kind::Night}, ++jlxh, "0101", may);
    StoreRecord({"", "", Kind::MedicalRecord}, ++jlxh, "0101", may);
    StoreRecord({"", "", Kind::Inspection}, ++jlxh, "0101", may);
    StoreRecord({"", "hl_hljscwsb", Kind::Report}, 5201, "0101", may);
    StoreRecord({"", "hl_hlsjsb", Kind::Report}, 5202, "0101", may);
    StoreRecord({"", "", Kind::MedicalRecord}, 5203, "0101", may);
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (2, " +
         SqlMoment("2026-01-01 00:00:00") + ", '专项护理质量检查', '压疮专项检查')");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (2, 1, '专科护理', "
         "'压疮防护措施落实', 50)");
    for (int special : {5204, 5205}) {
      Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" +
           std::to_string(special) + ", '0202', " + SqlMoment(may) + ", 2)");
      Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" +
           std::to_string(special) + ", 'a01', 'number', -1)");
    }
    for (int assessment : {7, 8}) {
      Exec("INSERT INTO hl_hlryjdkh (jlxh, id, ksdm, khnd, khjd) VALUES (" +
           std::to_string(assessment) + ", '10015', '0101', 2026, 2)");
      Exec("INSERT INTO hl_hlryjdkhmx_gzgw (jlxh, mbjlxh, mbmxjlxh, csdm, cslx, csz2) VALUES (" +
           std::to_string(assessment) + ", 1, 1, 'kf', 'number', -1)");
    }
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (3, " +
         SqlMoment("2026-02-01 00:00:00") + ", '护理质量检查', '病区安全检查')");
  }
};

TEST_P(ListQuery, TakesAConditionBeforeItsGroupOrOrderClause) {
  const JoinCase& c = GetParam();
  auto list = Store(c.list);
  const std::string select = list->Describe("DataWindow.Table.Select");
  EXPECT_EQ(Occurrences(select, "ORDER BY"), 1);
  EXPECT_EQ(Occurrences(select, "GROUP BY"), c.grouped ? 1 : 0);
  if (c.grouped) {
    EXPECT_LT(select.find("GROUP BY"), select.find("ORDER BY"));
  }
  EXPECT_EQ(select.find_first_of("\"~"), std::string::npos) << "the text goes between double quotes";

  const rt::Value from = Moment(2026, 1, 1), to = Moment(2026, 12, 31, 23, 59, 59);
  ASSERT_GE(list->Retrieve(0, Level("1"), "0900", from, to, "10007"), 2) << "the list without condition";
  ASSERT_EQ(list->Modify("DataWindow.Table.Select = \"" + JoinCondition(select, c.condition) + "\""), "");
  ASSERT_EQ(list->Retrieve(0, Level("1"), "0900", from, to, "10007"), 1);
  EXPECT_EQ(list->GetItemNumber(1, "jlxh").AsDecimal(), rt::Decimal(c.shown));
}

TEST_P(ListQuery, DeclaresTheListArgumentsAndItsCaptions) {
  auto list = Store(GetParam().list);
  EXPECT_EQ(list->Describe("DataWindow.Table.Arguments"),
            "al_jlxh\tnumber\nai_yhzdj\tnumber\nas_ksdm\tstring\nadt_rq1\tdatetime\n"
            "adt_rq2\tdatetime\nas_id\tstring\n");
  EXPECT_EQ(list->Describe("st_user.text"), "Velmora");
  EXPECT_EQ(list->Describe("st_tjtj.text"), "");
  EXPECT_EQ(list->Describe("t_27.text"), "统计条件：");
}

// The delete command removes a list row and saves the list: the row's record
// leaves its table, and only it. The crosstabs and the assessment list are
// deleted by statements of their own and refuse a save.
TEST_P(ListQuery, DeletesTheRecordOfARemovedRow) {
  const JoinCase& c = GetParam();
  auto list = Store(c.list);
  ASSERT_GE(list->Retrieve(0, Level("1"), "0900", Moment(2026, 1, 1), Moment(2026, 12, 31), "10007"), 2);
  long rows = list->RowCount();
  long row = list->Find("jlxh = " + std::to_string(c.shown), 1, rows);
  ASSERT_GT(row, 0);
  ASSERT_EQ(list->DeleteRow(row), 1);
  if (c.table.empty()) {
    EXPECT_EQ(list->Update(), -1);
    return;
  }
  ASSERT_EQ(list->Update(), 1);
  ASSERT_EQ(app->sqlca().Commit(), 0);
  auto again = Store(c.list);
  ASSERT_EQ(again->Retrieve(0, Level("1"), "0900", Moment(2026, 1, 1), Moment(2026, 12, 31), "10007"),
            rows - 1);
  EXPECT_EQ(again->Find("jlxh = " + std::to_string(c.shown), 1, rows), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListQuery, ::testing::ValuesIn(kJoins),
                         [](const auto& info) { return info.param.list; });

// A double click on the department heading of a report list sorts by the
// tag of its column: criteria the list can apply, department first.
TEST_F(ListTest, ReportListsSortByTheirDepartmentTag) {
  for (const ListCase& c : kScopedLists) {
    if (c.kind != Kind::Report) continue;
    auto list = Store(c.list);
    StoreRecord(c, 5001, "0301", "2026-09-01 00:00:00");
    StoreRecord(c, 5002, "0101", "2026-09-02 00:00:00");
    ASSERT_EQ(list->Retrieve(0, Level("1"), "0900", kFrom, kTo, "10007"), 2) << c.list;
    const std::string tag = list->Describe("ksmc.tag");
    EXPECT_EQ(tag.rfind("ksmc A", 0), 0u) << c.list;
    ASSERT_EQ(list->SetSort(tag), 1) << c.list << ": " << tag;
    list->Sort();
    EXPECT_EQ(Numbers(*list), (std::vector<int>{5002, 5001})) << c.list;  // 心内科 before 重症
  }
}

// The template list uses none of its arguments: every template, newest
// first, whatever the period, level and department.
TEST_F(ListTest, TemplateListShowsEveryTemplateNewestFirst) {
  Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (2, " +
       SqlMoment("2026-06-01 00:00:00") + ", '专项护理质量检查', '压疮专项检查')");
  auto list = Store("d_hlzlpj_hlzljcmbcx");
  ASSERT_EQ(list->Retrieve(0, Level("2"), "0101", kFrom, kTo, "10007"), 2);
  EXPECT_EQ(Numbers(*list), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace kestrova::forms_test
