// The save of a report with its sub-record lists: each kind stored under the
// record's number, numbered from 1; a failure at any step rolled back with
// nothing half-written and the form, its lists and the unsaved state kept
// for the next attempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

// One kind of sub-record list as the tests fill it: two rows with a value
// in one column.
struct Kind {
  const char* name;
  // A pointer to member lets one list of kinds serve whichever window a test opens:
  // `window.Get()->*kind.datastore` picks the matching datastore at run time.
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  const char* dataobject;
  const char* table;
  const char* column;
  std::vector<std::string> values;
  // Expected when either the DELETE or the INSERT of this kind fails; the database's reason
  // follows it in the same message.
  const char* failure;
};

// Must stay above kKinds, which copies it while being initialised: globals of one source file are
// constructed in the order of their definition.
const std::vector<std::string> kStaff = {"10015", "10022"};

// A kind added here gets its own EachKind test and two more steps in FailingSave, its DELETE and
// its INSERT. The name becomes part of a test name, so it must be unique and hold only letters,
// digits and underscores. The table is spelled out because it does not always follow from the
// name: dgxx is stored in hl_vomrak_dg.
const std::vector<Kind> kKinds = {
    {"hz",
     &w_vomrak::ids_hz,
     "D_VOMRAK_HZXX",
     "hl_vomrak_hz",
     "xm",
     {"韩建国", "林秀英"},
     "\r\n【患者信息】数据保存失败！"},
    {"fsz", &w_vomrak::ids_fsz, "D_VOMRAK_FSZ", "hl_vomrak_fsz", "id", kStaff,
     "\r\n【发生者】数据保存失败！"},
    {"fsz_bwry",
     &w_vomrak::ids_fsz_bwry,
     "D_VOMRAK_FSZ_BWRY",
     "hl_vomrak_fsz_bwry",
     "xm",
     {"田小雨", "冯桂芝"},
     "\r\n【发生者_编外人员】数据保存失败！"},
    {"fxz", &w_vomrak::ids_fxz, "D_VOMRAK_FXZ", "hl_vomrak_fxz", "id", kStaff,
     "\r\n【发现者】数据保存失败！"},
    {"fxz_bwry",
     &w_vomrak::ids_fxz_bwry,
     "D_VOMRAK_FXZ_BWRY",
     "hl_vomrak_fxz_bwry",
     "xm",
     {"护工甲", "护工乙"},
     "\r\n【发现者_编外人员】数据保存失败！"},
    {"tsz",
     &w_vomrak::ids_tsz,
     "D_VOMRAK_TSZ",
     "hl_vomrak_tsz",
     "xm",
     {"林建华", "林建国"},
     "\r\n【投诉者】数据保存失败！"},
    {"yyfx",
     &w_vomrak::ids_yyfx,
     "D_VOMRAK_YYFX",
     "hl_vomrak_yyfx",
     "yysm",
     {"未核对腕带", "工作量大"},
     "\r\n【原因分析】数据保存失败！"},
    {"zgcs",
     &w_vomrak::ids_zgcs,
     "D_VOMRAK_ZGCS",
     "hl_vomrak_zgcs",
     "zgcs",
     {"学习查对制度", "双人核对"},
     "\r\n【整改措施】数据保存失败！"},
    {"dgxx",
     &w_vomrak::ids_dgxx,
     "D_VOMRAK_DGXX",
     "hl_vomrak_dg",
     "dgsm",
     {"鼻胃管", "导尿管"},
     "\r\n【导管信息】数据保存失败！"},
    {"hzpg",
     &w_vomrak::ids_hzpg,
     "D_VOMRAK_HZPG",
     "hl_vomrak_hzpg",
     "pgz",
     {"重度躁动", "未约束"},
     "\r\n【患者评估】数据保存失败！"},
    {"pjz", &w_vomrak::ids_pjz, "D_VOMRAK_PJZ", "hl_vomrak_pjz", "id", kStaff,
     "\r\n【评价者】数据保存失败！"},
    {"zbhs", &w_vomrak::ids_zbhs, "D_VOMRAK_ZBHS", "hl_vomrak_zbhs", "id", kStaff,
     "\r\n【值班护士】数据保存失败！"},
    {"ycpg",
     &w_vomrak::ids_ycpg,
     "D_VOMRAK_YCPG",
     "hl_vomrak_ycpg",
     "fsbw",
     {"骶尾部", "足跟"},
     "\r\n【压疮评估】数据保存失败！"},
    {"pjz_fp", &w_vomrak::ids_pjz_fp, "D_VOMRAK_PJZ_FP", "hl_vomrak_pjz_fp", "id", kStaff,
     "\r\n【评价者复评】数据保存失败！"},
    {"zbhs_fp", &w_vomrak::ids_zbhs_fp, "D_VOMRAK_ZBHS_FP", "hl_vomrak_zbhs_fp", "id", kStaff,
     "\r\n【值班护士复评】数据保存失败！"},
    {"kfly",
     &w_vomrak::ids_kfly,
     "D_VOMRAK_KFLY",
     "hl_vomrak_kfly",
     "kfly",
     {"床头柜杂乱", "记录不全"},
     "\r\n【扣分理由】数据保存失败！"},
};

class SaveRoadTest : public testing::QcRecordsTest {
 protected:
  // Hides the fixture's four-argument function of the same name, so the call inside has to be
  // qualified.
  void HandOver(const Kind& kind) {
    QcRecordsTest::HandOver(window.Get()->*kind.datastore, kind.dataobject, kind.column, kind.values);
  }

  // Whether `kind`'s table holds exactly its two values for record `jlxh`,
  // at positions 1 and 2.
  void ExpectStored(const Kind& kind, int32_t jlxh) {
    // The count rules out surplus rows, and the loop then ties each value to its place. For hz,
    // 韩建国 must stand at pxxh 1 and 林秀英 at pxxh 2, so swapped rows fail although the count is
    // right.
    EXPECT_EQ(StoredRows(kind.table, jlxh), 2) << kind.table;
    for (size_t i = 0; i < kind.values.size(); ++i) {
      // The value goes between the quotes as it stands, so a value in kKinds must not contain a
      // single quote.
      EXPECT_EQ(Committed("SELECT count(*) FROM " + std::string(kind.table) +
                          " WHERE jlxh = " + std::to_string(jlxh) + " AND pxxh = " + std::to_string(i + 1) +
                          " AND " + kind.column + " = '" + kind.values[i] + "'"),
                1)
          << kind.table << " row " << i + 1;
    }
  }
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one inherited through the fixture.
class EachKind : public SaveRoadTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(EachKind, IsStoredUnderTheRecordNumberFromPositionOne) {
  const Kind& kind = GetParam();
  OpenHeadNurse();
  StartReport(10);
  HandOver(kind);
  ASSERT_EQ(Save(), 0);
  const int32_t jlxh = FormNumber();
  ASSERT_GT(jlxh, 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", jlxh), 1);
  ExpectStored(kind, jlxh);
  // A successful save gives the datastore up, while a failed one keeps it, as FailingSave checks.
  // The parentheses are needed because `.` binds tighter than `->*`.
  EXPECT_FALSE((window.Get()->*kind.datastore).IsValid());
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The report forms of the seven record types and the table each is saved
// into.
struct ReportForm {
  int type;
  const char* form;
  const char* table;
};

class EachForm : public SaveRoadTest, public ::testing::WithParamInterface<ReportForm> {};

TEST_P(EachForm, AddsItsRowWithTheDepartmentAndTimes) {
  const ReportForm& report = GetParam();
  OpenHeadNurse();
  StartReport(report.type);
  // Stops before saving if the type opened another form, since the row would then be looked for in
  // the wrong table.
  ASSERT_EQ(window->dw_1->DataObject(), report.form);
  HandOver(kKinds[0]);
  ASSERT_EQ(Save(), 0);
  const std::string where = " WHERE jlxh = " + std::to_string(FormNumber());
  // The two times lie half an hour apart, so a save that mixed up fssj and fxsj would be noticed.
  EXPECT_EQ(Committed("SELECT count(*) FROM " + std::string(report.table) + where +
                      " AND ksdm = '0101' AND fssj = TO_DATE('2026-12-30 08:00:00', 'yyyy-mm-dd hh24:mi:ss')"
                      " AND fxsj = TO_DATE('2026-12-30 08:30:00', 'yyyy-mm-dd hh24:mi:ss')"),
            1);
  // The report's own table changes with the type, but the list lands in the same hl_vomrak_hz for
  // all seven.
  EXPECT_EQ(StoredRows("hl_vomrak_hz", FormNumber()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EachForm,
    ::testing::Values(ReportForm{10, "d_hlqxsb", "hl_hlqxsb"}, ReportForm{15, "d_hljscwsb", "hl_hljscwsb"},
                      ReportForm{20, "d_ywbgsb", "hl_ywbgsb"}, ReportForm{25, "d_ddzcsb", "hl_ddzcsb"},
                      ReportForm{30, "d_hlsjsb", "hl_hlsjsb"}, ReportForm{40, "d_hltsjfsb", "hl_hltsjfsb"},
                      ReportForm{45, "d_hlycsb", "hl_hlycsb"}),
    [](const auto& info) { return std::string(info.param.form); });

// A statement of the save made to fail, and the one message the person then
// sees, the database's reason under it.
struct FailingStep {
  std::string name;
  std::string statement;
  std::string message;
};

// Derived from kKinds so that a new kind cannot be forgotten here. With its 16 kinds this gives 34
// steps: the form row, a DELETE and an INSERT per kind, and the COMMIT.
std::vector<FailingStep> FailingSteps() {
  std::vector<FailingStep> steps;
  steps.push_back({"form_row", "INTO hl_hlqxsb (", "\r\n数据保存不成功！"});
  for (const Kind& kind : kKinds) {
    // The " WHERE" behind the table name ends it: hl_vomrak_fsz is also the beginning of
    // hl_vomrak_fsz_bwry, and the bare name would match the statements of both. The " (" of the
    // INSERT pattern does the same.
    steps.push_back({std::string("delete_") + kind.name, "DELETE FROM " + std::string(kind.table) + " WHERE",
                     kind.failure});
    steps.push_back(
        {std::string("insert_") + kind.name, "INTO " + std::string(kind.table) + " (", kind.failure});
  }
  // By now the row and the lists have been sent without an error, so this step has the most to
  // roll back.
  steps.push_back({"commit", "COMMIT", "\r\n数据保存不成功！"});
  return steps;
}

class FailingSave : public SaveRoadTest, public ::testing::WithParamInterface<FailingStep> {};

// Fills every list, lets one statement fail, then saves again from the same window without handing
// anything over anew. The second save can therefore only succeed in full if the first left the
// form and its datastores intact.
TEST_P(FailingSave, LeavesNothingWrittenAndTheNextSaveWritesAll) {
  const FailingStep& step = GetParam();
  OpenHeadNurse();
  StartReport(10);
  for (const Kind& kind : kKinds) HandOver(kind);
  const size_t before = person.message_boxes().size();
  // Added only once the window is open and filled, so that a pattern as broad as "COMMIT" hits the
  // save and not the preparation.
  sqldb::Database::AddFault({.match = step.statement});

  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(before), std::vector<std::string>{step.message + "\r\nORA-00900: injected fault"});
  EXPECT_EQ(person.message_boxes().back().request.title, "错误");
  // The failure must reach the person as the one message above, not additionally as a database
  // error.
  EXPECT_TRUE(person.database_errors().empty());
  EXPECT_FALSE(SqlcaInTransaction());
  // The number was drawn before the failing statement and stays in the form, which gives the
  // checks below a key to look for leftovers with.
  const int32_t jlxh = FormNumber();
  ASSERT_GT(jlxh, 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", jlxh), 0);
  for (const Kind& kind : kKinds) {
    EXPECT_EQ(StoredRows(kind.table, jlxh), 0) << kind.table;
    const rt::Owner<rt::DataStore>& datastore = window.Get()->*kind.datastore;
    ASSERT_TRUE(datastore.IsValid()) << kind.name;
    EXPECT_EQ(datastore->RowCount(), 2) << kind.name;
  }
  EXPECT_TRUE(window->cb_save->enabled);

  sqldb::Database::ClearFaults();
  ASSERT_EQ(Save(), 0);
  // The retry reuses the number of the failed attempt instead of drawing another, so the rows are
  // stored under the key just shown to be empty.
  EXPECT_EQ(FormNumber(), jlxh);
  EXPECT_EQ(StoredRows("hl_hlqxsb", jlxh), 1);
  for (const Kind& kind : kKinds) ExpectStored(kind, jlxh);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingSave, ::testing::ValuesIn(FailingSteps()),
                         [](const auto& info) { return info.param.name; });

TEST_F(SaveRoadTest, AnUnreadableSequenceRefusesTheSaveWithoutANumber) {
  OpenHeadNurse();
  StartReport(10);
  HandOver(kKinds[0]);
  // No number will be drawn to look a row up by, so the whole table is counted before and after.
  const long reports = Committed("SELECT count(*) FROM hl_hlqxsb");
  sqldb::Database::AddFault({.match = "SEQ_HL_vomrak.NEXTVAL"});
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"\r\n记录序号读取失败，数据保存不成功！\r\nORA-00900: injected fault"});
  EXPECT_EQ(FormNumber(), 0);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb"), reports);
  // Rows written without a valid number would show up under NULL or 0, where a search by record
  // number would miss them.
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_vomrak_hz WHERE jlxh IS NULL OR jlxh = 0"), 0);
  EXPECT_TRUE(window->ids_hz.IsValid());
  EXPECT_TRUE(window->cb_save->enabled);
}

TEST_F(SaveRoadTest, ARefusedNewReportKeepsTheNumberItDrewForTheNextSave) {
  OpenHeadNurse();
  StartReport(10);
  // A missing fxsj makes the save fail, but only after the number has been drawn, as the check of
  // `drawn` shows.
  Set("fxsj", rt::Value::Null(rt::Type::DateTime));
  EXPECT_EQ(Save(), -1);
  const int32_t drawn = FormNumber();
  ASSERT_GT(drawn, 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", drawn), 0);
  Set("fxsj", rt::Value(testing::At(2026, 12, 30, 9, 0, 0)));
  sqldb::Database::EnableLog(true);
  // Only the statements of the second save are to be searched; the first one did read the
  // sequence.
  sqldb::Database::ClearLog();
  ASSERT_EQ(Save(), 0);
  sqldb::Database::EnableLog(false);
  for (const std::string& statement : sqldb::Database::Log()) {
    EXPECT_EQ(statement.find("NEXTVAL"), std::string::npos) << statement;
  }
  EXPECT_EQ(FormNumber(), drawn);
  EXPECT_EQ(StoredRows("hl_hlqxsb", drawn), 1);
}

TEST_F(SaveRoadTest, WithoutListsNoSubRecordTableIsTouched) {
  OpenHeadNurse();
  StartReport(10);
  sqldb::Database::EnableLog(true);
  sqldb::Database::ClearLog();
  ASSERT_EQ(Save(), 0);
  sqldb::Database::EnableLog(false);
  for (const std::string& statement : sqldb::Database::Log()) {
    // The search is case-sensitive and includes the closing underscore, so reading
    // SEQ_HL_vomrak.NEXTVAL for the new number does not count as touching a sub-record table.
    EXPECT_EQ(statement.find("hl_vomrak_"), std::string::npos) << statement;
  }
}

// A stored record whose lists are read from their tables: what the save
// writes back is exactly what the datastores hold.
class StoredListsTest : public SaveRoadTest {
 protected:
  void SetUp() override {
    SaveRoadTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so without this check the
    // set-up would go on with an unfinished fixture.
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    OpenRow(RowOf(1001));
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  }

  // Reads the stored rows of record 1001 into a datastore of the window.
  rt::DataStore& Read(rt::Owner<rt::DataStore>& datastore, const char* dataobject) {
    rt::DataStore& store = datastore.Create(dataobject);
    store.SetTransObject(app->sqlca());
    EXPECT_GT(store.Retrieve(rt::Value(1001)), 0);
    // Nothing is edited on the form here, so the test itself puts the window into the unsaved
    // state.
    window->cb_save->enabled = true;
    return store;
  }
};

// The save deletes the stored rows before inserting. Rows fresh from Retrieve count as unmodified,
// so a save that wrote only modified rows would delete this one and not put it back.
TEST_F(StoredListsTest, AListReadAndLeftUnchangedIsNotLost) {
  Read(window->ids_hz, "D_VOMRAK_HZXX");
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_vomrak_hz WHERE jlxh = 1001 AND pxxh = 1 AND xm = '韩建国'"),
            1);
  EXPECT_EQ(StoredRows("hl_vomrak_hz", 1001), 1);
}

TEST_F(StoredListsTest, AShortenedListIsStoredAsItsRemainingRowsRenumbered) {
  rt::DataStore& causes = Read(window->ids_yyfx, "D_VOMRAK_YYFX");
  ASSERT_EQ(causes.RowCount(), 2);
  // The second cause moves up to row 1, so it must be stored with pxxh 1 and not keep its old 2.
  ASSERT_EQ(causes.DeleteRow(1), 1);
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_vomrak_yyfx", 1001), 1);
  EXPECT_EQ(
      Committed("SELECT count(*) FROM hl_vomrak_yyfx WHERE jlxh = 1001 AND pxxh = 1 AND yydj = '次要原因'"),
      1);
}

// A datastore without rows differs from none at all: the first empties the stored list, the second
// leaves it alone. Only ids_zgcs is created here, so the two yyfx rows and the one hz row must
// remain.
TEST_F(StoredListsTest, AnEmptyListIsStoredEmptyAndTheOthersStay) {
  window->ids_zgcs.Create("D_VOMRAK_ZGCS");
  window->cb_save->enabled = true;
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_vomrak_zgcs", 1001), 0);
  EXPECT_EQ(StoredRows("hl_vomrak_yyfx", 1001), 2);
  EXPECT_EQ(StoredRows("hl_vomrak_hz", 1001), 1);
}

TEST_F(StoredListsTest, PersonsHandedBackCarryTheirDeterminations) {
  rt::DataStore& persons = window->ids_fsz.Create("D_VOMRAK_FSZ");
  const long row = persons.InsertRow(0);
  persons.SetItem(row, "id", rt::Value("10022"));
  persons.SetItem(row, "ksdx", rt::Value("一般缺陷"));
  persons.SetItem(row, "cldx", rt::Value("不构成缺陷"));
  persons.SetItem(row, "ksdm", rt::Value("0101"));
  window->cb_save->enabled = true;
  ASSERT_EQ(Save(), 0);
  // Exactly one row means the list handed back replaces what was stored for the record instead of
  // being added to it.
  EXPECT_EQ(StoredRows("hl_vomrak_fsz", 1001), 1);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_vomrak_fsz WHERE jlxh = 1001 AND pxxh = 1 AND id = '10022' "
                      "AND ksdx = '一般缺陷' AND cldx = '不构成缺陷'"),
            1);
}

}  // namespace
}  // namespace kestrova
