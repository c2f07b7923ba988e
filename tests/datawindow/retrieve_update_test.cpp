// Retrieval, the buffers and statuses, and the statements Update writes,
// checked against what the database holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/datawindow/caught_db_error.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/runtime_error.h"
#include "tests/datawindow/engine_fixture.h"
#include "tests/datawindow/test_definitions.h"

namespace {

using rt::DwBuffer;
using rt::ItemStatus;
using rt::Value;

// Runs an rt::DataStore against the fixture's sqldb database and compares the answers of its
// calls, the notifications the engine raised and the rows the tables hold. SetUp fills a patient
// table and binds the member list to it, so many tests begin with Retrieve(Value(7)), which yields
// two rows ordered by bah: B001 (pxxh 2), then B002 (pxxh 1). Errors come from faults set on
// sqldb::Database or from real conflicts, and the statement log shows what Update wrote. Faults
// and log belong to the database class, not to a test, so TearDown has to clear them.
Value Dec(const char* text) { return Value(*rt::Decimal::Parse(text)); }

// Both results are dereferenced unchecked, so pass a real calendar date and a valid time.
Value Moment(int y, int m, int d, int hh = 0, int mm = 0) {
  return Value(rt::DateTime{*rt::Date::FromYmd(y, m, d), *rt::Time::FromHms(hh, mm, 0)});
}

// A datastore that records the engine's notifications.
class RecordingStore : public rt::DataStore {
 public:
  std::vector<std::string> events;
  long quiet = 0;  // what OnDbError answers

 protected:
  long OnRetrieveStart() override {
    events.push_back("retrievestart");
    return 0;
  }
  void OnRetrieveEnd(long rows) override { events.push_back("retrieveend " + std::to_string(rows)); }
  // The code stands before the row: "dberror 942 row 0" is error 942 in a retrieval, while
  // "dberror 1 row 3" is error 1 raised by the third row.
  long OnDbError(const rt::DbErrorInfo& error) override {
    events.push_back("dberror " + std::to_string(error.code) + " row " + std::to_string(error.row));
    return quiet;
  }
  // Overriding without calling the base keeps the error away from the process-wide reporter, so
  // the test of that reporter needs a plain rt::DataStore.
  void ReportDbError(const rt::DbErrorInfo& error) override { events.push_back("reported"); }
  void OnItemSetByScript(long row, int column) override {
    events.push_back("set " + std::to_string(row) + "," + std::to_string(column));
  }
};

// The rows go in with pxxh running against the order of bah, so a result in insertion order would
// be noticed.
class RetrieveUpdateTest : public dwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Exec(dwtest::kPatientTable);
    Exec("INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, csrq) VALUES "
         "(7, 1, 'B002', '李四', TO_DATE('1980-05-06','yyyy-mm-dd'))");
    Exec("INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm) VALUES (7, 2, 'B001', '张三')");
    Exec("INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm) VALUES (8, 1, 'B009', '王五')");
    Define(dwtest::kPatientList);
    list.SetDataObject("d_vomrak_hzxx");
    list.SetTransObject(sqlca);
  }
  // Faults and the log are static state of sqldb::Database and would otherwise carry over into the
  // next test of the process.
  void TearDown() override {
    sqldb::Database::ClearFaults();
    sqldb::Database::EnableLog(false);
    sqldb::Database::ClearLog();
    EngineTest::TearDown();
  }

  // The statements the engine runs from now on.
  void StartLog() {
    sqldb::Database::ClearLog();
    sqldb::Database::EnableLog(true);
  }
  std::vector<std::string> Written() {
    std::vector<std::string> written;
    for (const std::string& s : sqldb::Database::Log()) {
      if (s.rfind("SELECT", 0) != 0) written.push_back(s);
    }
    return written;
  }

  RecordingStore list;
};

// Row 1 is B001, whose csrq and ryzd were left out of the INSERT and come back as nulls typed
// after their columns. Column number 7 is jlxh, a decimal, so the cell equals Dec("7"), while
// GetItemString turns the same kind of cell into "7".
TEST_F(RetrieveUpdateTest, RetrieveBindsTheArgumentAndConvertsEachCell) {
  ASSERT_EQ(list.Retrieve(Value(7)), 2);
  EXPECT_EQ(list.GetItem(1, "bah"), Value("B001"));
  EXPECT_EQ(list.GetItemString(2, "XM"), Value("李四"));
  EXPECT_EQ(list.GetItem(2, 7), Dec("7"));
  EXPECT_EQ(list.GetItemDateTime(2, "csrq"), Moment(1980, 5, 6));
  EXPECT_EQ(list.GetItemDate(2, "csrq"), Value(*rt::Date::FromYmd(1980, 5, 6)));
  EXPECT_EQ(list.GetItem(1, "csrq"), Value::Null(rt::Type::DateTime));
  EXPECT_EQ(list.GetItemString(1, "ryzd"), Value::Null(rt::Type::String));
  EXPECT_EQ(list.GetItemString(1, "jlxh"), Value("7"));
  EXPECT_EQ(list.GetRow(), 1);
  EXPECT_EQ(list.events, (std::vector<std::string>{"retrievestart", "retrieveend 2"}));
}

// Four rows meet the widened condition. B000 has pxxh 3, fails the filter and goes to the filter
// buffer; the others sort descending to B009, B002, B001. Retrieve therefore answers 3, the rows
// left in the primary buffer, not the 4 fetched.
TEST_F(RetrieveUpdateTest, RetrieveAppliesTheDesignedSortAndFilter) {
  std::string json = dwtest::kPatientList;
  json.insert(json.find("\"columns\""), R"json("sort": "bah D", "filter": "pxxh < 3", )json");
  // 15 is the length of "jlxh = :al_jlxh". The edit relies on that exact spelling in the
  // definition: otherwise find gives npos and replace throws.
  json.replace(json.find("jlxh = :al_jlxh"), 15, "jlxh >= :al_jlxh");
  Define(json);
  rt::DataStore sorted("d_vomrak_hzxx");
  sorted.SetTransObject(sqlca);
  Exec("INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah) VALUES (7, 3, 'B000')");
  ASSERT_EQ(sorted.Retrieve(Value(0)), 3);
  EXPECT_EQ(sorted.GetItem(1, "bah"), Value("B009"));
  EXPECT_EQ(sorted.GetItem(3, "bah"), Value("B001"));
  EXPECT_EQ(sorted.FilteredCount(), 1);
}

TEST_F(RetrieveUpdateTest, RetrieveEndFiresForNoRowsToo) {
  ASSERT_EQ(list.Retrieve(Value(0)), 0);
  EXPECT_EQ(list.events.back(), "retrieveend 0");
  EXPECT_EQ(list.GetRow(), 0);
}

TEST_F(RetrieveUpdateTest, AFailedRetrievalIsReportedAndLeavesNoRows) {
  ASSERT_EQ(list.Retrieve(Value(7)), 2);
  list.events.clear();
  sqldb::Database::AddFault({"FROM hl_vomrak_hz", 942, "ORA-00942: table or view does not exist"});
  EXPECT_EQ(list.Retrieve(Value(7)), -1);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.events, (std::vector<std::string>{"retrievestart", "dberror 942 row 0", "reported"}));
}

TEST_F(RetrieveUpdateTest, TheDbErrorEventCanKeepTheErrorQuiet) {
  list.quiet = 1;
  sqldb::Database::AddFault({"FROM hl_vomrak_hz"});
  EXPECT_EQ(list.Retrieve(Value(7)), -1);
  EXPECT_EQ(list.events.back(), "dberror 900 row 0");
}

// While the CaughtDbError lives, the dberror event still fires but ReportDbError is not called,
// and the guard holds the error's text and row. The failed Update leaves row 1 modified, so the
// second Update repeats the statement without a new SetItem.
TEST_F(RetrieveUpdateTest, ACaughtErrorReachesTheEventAndIsKeptInsteadOfReported) {
  ASSERT_EQ(list.Retrieve(Value(7)), 2);
  ASSERT_EQ(list.SetItem(1, "xm", Value("李四四")), 1);
  list.events.clear();
  {
    const rt::CaughtDbError caught(list);
    sqldb::Database::AddFault({"UPDATE hl_vomrak_hz", 1400, "ORA-01400: cannot insert NULL into (\"XM\")"});
    EXPECT_EQ(list.Update(), -1);
    EXPECT_EQ(list.events, std::vector<std::string>{"dberror 1400 row 1"});
    ASSERT_TRUE(caught.error());
    EXPECT_EQ(caught.error()->text, "ORA-01400: cannot insert NULL into (\"XM\")");
    EXPECT_EQ(caught.error()->row, 1);
  }
  // Once the guard is gone the errors are reported again.
  list.events.clear();
  sqldb::Database::AddFault({"UPDATE hl_vomrak_hz"});
  EXPECT_EQ(list.Update(), -1);
  EXPECT_EQ(list.events, (std::vector<std::string>{"dberror 900 row 1", "reported"}));
}

std::vector<std::string> reported_errors;

void RecordReport(const rt::DataWindowBase& source, const rt::DbErrorInfo& error) {
  reported_errors.push_back(source.DataObject() + ": " + error.text);
}

TEST_F(RetrieveUpdateTest, ADatastoreReportsThroughTheProcessReporter) {
  reported_errors.clear();
  rt::SetDbErrorReporter(&RecordReport);
  rt::DataStore plain("d_vomrak_hzxx");
  plain.SetTransObject(sqlca);
  sqldb::Database::AddFault({"FROM hl_vomrak_hz", 942, "ORA-00942: table or view does not exist"});
  EXPECT_EQ(plain.Retrieve(Value(7)), -1);
  // The reporter is process-wide and would stay installed for later tests. The check above has to
  // stay an EXPECT: a failing ASSERT would return before this line.
  rt::SetDbErrorReporter(nullptr);
  EXPECT_EQ(reported_errors,
            std::vector<std::string>{"d_vomrak_hzxx: ORA-00942: table or view does not exist"});
}

// SetUp had already bound list to sqlca, where this retrieval yields two rows. The -1 shows that a
// refused SetTransObject does not leave the list working on the earlier connection.
TEST_F(RetrieveUpdateTest, ARetrievalWithoutConnectionIsReported) {
  rt::Transaction unconnected;
  EXPECT_EQ(list.SetTransObject(unconnected), -1);
  EXPECT_EQ(list.Retrieve(Value(7)), -1);
  EXPECT_EQ(list.events.back(), "reported");
}

TEST_F(RetrieveUpdateTest, MoreArgumentsThanDeclaredIsARunTimeError) {
  EXPECT_THROW(list.Retrieve(Value(7), Value(1)), rt::RuntimeError);
}

TEST_F(RetrieveUpdateTest, SetItemStoresAndMarksButRaisesNoEditEvent) {
  list.Retrieve(Value(7));
  list.events.clear();
  EXPECT_EQ(list.SetItem(1, "XM", Value("赵六")), 1);
  EXPECT_EQ(list.events, std::vector<std::string>{"set 1,2"});
  EXPECT_EQ(list.GetItemStatus(1, 0), ItemStatus::DataModified);
  EXPECT_EQ(list.GetItemStatus(1, "xm"), ItemStatus::DataModified);
  EXPECT_EQ(list.GetItemStatus(1, "bah"), ItemStatus::NotModified);
  EXPECT_EQ(list.GetItemStatus(2, 0), ItemStatus::NotModified);
  EXPECT_EQ(list.ModifiedCount(), 1);
}

// The calls fail for different reasons: row 0, row 3 of 2, an unknown column, five characters for
// char(4), text that is no number, and a number for a datetime. A refusal shows in the answer -1
// and raises no event.
TEST_F(RetrieveUpdateTest, SetItemThatCannotStoreChangesNothing) {
  list.Retrieve(Value(7));
  list.events.clear();
  EXPECT_EQ(list.SetItem(0, "xm", Value("x")), -1);
  EXPECT_EQ(list.SetItem(3, "xm", Value("x")), -1);
  EXPECT_EQ(list.SetItem(1, "nosuch", Value("x")), -1);
  EXPECT_EQ(list.SetItem(1, "xb", Value("12345")), -1);  // char(4)
  EXPECT_EQ(list.SetItem(1, "jlxh", Value("seven")), -1);
  EXPECT_EQ(list.SetItem(1, "csrq", Value(1)), -1);
  EXPECT_TRUE(list.events.empty());
  EXPECT_EQ(list.ModifiedCount(), 0);
  EXPECT_EQ(list.GetItem(1, "xb"), Value::Null(rt::Type::String));
}

TEST_F(RetrieveUpdateTest, GetItemOnAMissingRowOrColumnIsARunTimeError) {
  list.Retrieve(Value(7));
  EXPECT_THROW(list.GetItemString(0, "xm"), rt::RuntimeError);
  EXPECT_THROW(list.GetItemString(3, "xm"), rt::RuntimeError);
  EXPECT_THROW(list.GetItemString(1, "nosuch"), rt::RuntimeError);
  EXPECT_THROW(list.GetItemNumber(1, 9), rt::RuntimeError);
  EXPECT_THROW(list.GetItemNumber(1, "xm"), rt::RuntimeError);  // "张三" is no number
}

// The last argument of GetItemDateTime asks for the original value. A row from InsertRow has none,
// so the answer is null even after SetItem. ResetUpdate makes the current values the new
// originals: row 2 then answers 1981-01-02 instead of 1980-05-06.
TEST_F(RetrieveUpdateTest, OriginalValuesAreTheRetrievedOnesAndNullForNewRows) {
  list.Retrieve(Value(7));
  ASSERT_EQ(list.SetItem(2, "csrq", Moment(1981, 1, 2)), 1);
  EXPECT_EQ(list.GetItemDateTime(2, "csrq", DwBuffer::Primary, true), Moment(1980, 5, 6));
  EXPECT_EQ(list.GetItemDateTime(2, "csrq", DwBuffer::Primary, false), Moment(1981, 1, 2));

  long row = list.InsertRow(0);
  ASSERT_EQ(list.SetItem(row, "csrq", Value(*rt::Date::FromYmd(1990, 3, 4))), 1);
  EXPECT_EQ(list.GetItemDateTime(row, "csrq", DwBuffer::Primary, true),
            Value::Null(rt::Type::DateTime));
  EXPECT_EQ(list.GetItemDateTime(row, "csrq"), Moment(1990, 3, 4));

  list.ResetUpdate();
  EXPECT_EQ(list.GetItemDateTime(2, "csrq", DwBuffer::Primary, true), Moment(1981, 1, 2));
}

// The deleted row is written first, then the changed one, then the new one. The UPDATE sets xm
// alone, and the INSERT leaves out the unset xm, which the table then holds as NULL. The INSERT
// names its columns in the definition's order (bah, jlxh, pxxh), not in the order of the SetItem
// calls (jlxh, pxxh, bah).
TEST_F(RetrieveUpdateTest, UpdateWritesInsertsUpdatesAndDeletesByTheKey) {
  list.Retrieve(Value(7));
  list.SetItem(1, "xm", Value("张三丰"));            // B001, pxxh 2
  list.DeleteRow(2);                                  // B002, pxxh 1
  long row = list.InsertRow(0);
  EXPECT_EQ(list.GetItemStatus(row, 0), ItemStatus::New);
  list.SetItem(row, "jlxh", Value(7));
  list.SetItem(row, "pxxh", Value(3));
  list.SetItem(row, "bah", Value("B003"));
  EXPECT_EQ(list.GetItemStatus(row, 0), ItemStatus::NewModified);
  EXPECT_EQ(list.DeletedCount(), 1);

  StartLog();
  ASSERT_EQ(list.Update(), 1);
  EXPECT_EQ(Written(), (std::vector<std::string>{
                           "DELETE FROM hl_vomrak_hz WHERE jlxh = ? AND pxxh = ?",
                           "UPDATE hl_vomrak_hz SET xm = ? WHERE jlxh = ? AND pxxh = ?",
                           "INSERT INTO hl_vomrak_hz (bah, jlxh, pxxh) VALUES (?, ?, ?)"}));
  EXPECT_TRUE(sqlca.Session()->InTransaction());  // nothing committed
  EXPECT_EQ(Query("SELECT pxxh, bah, xm FROM hl_vomrak_hz WHERE jlxh = 7 ORDER BY pxxh"),
            (std::vector<std::vector<std::string>>{{"2", "B001", "张三丰"}, {"3", "B003", "NULL"}}));
  EXPECT_EQ(list.ModifiedCount(), 0);
  EXPECT_EQ(list.DeletedCount(), 0);

  StartLog();
  EXPECT_EQ(list.Update(), 1);
  EXPECT_TRUE(Written().empty());
}

// B001 has pxxh 2 in the table. The UPDATE must look for 2 while setting 5; with the current value
// in its WHERE it would meet no row and fail.
TEST_F(RetrieveUpdateTest, AChangedKeyIsFoundByItsOriginalValue) {
  list.Retrieve(Value(7));
  list.SetItem(1, "pxxh", Value(5));
  ASSERT_EQ(list.Update(), 1);
  EXPECT_EQ(Query("SELECT pxxh FROM hl_vomrak_hz WHERE bah = 'B001'"),
            std::vector<std::vector<std::string>>{{"5"}});
}

// The false keeps the rows at NewModified after a success, so the next Update repeats both
// INSERTs. Rows (9, 1) and (9, 2) must be deleted in between, or the primary key would refuse
// them. ResetUpdate is then what marks the rows as written.
TEST_F(RetrieveUpdateTest, UpdateKeepingStatusesWritesTheSameInsertsAgain) {
  for (int i = 1; i <= 2; ++i) {
    long row = list.InsertRow(0);
    list.SetItem(row, "jlxh", Value(9));
    list.SetItem(row, "pxxh", Value(i));
  }
  ASSERT_EQ(list.Update(true, false), 1);
  EXPECT_EQ(list.GetItemStatus(1, 0), ItemStatus::NewModified);
  Exec("DELETE FROM hl_vomrak_hz WHERE jlxh = 9");
  ASSERT_EQ(list.Update(true, false), 1);
  EXPECT_EQ(Query("SELECT count(*) FROM hl_vomrak_hz WHERE jlxh = 9"),
            std::vector<std::vector<std::string>>{{"2"}});

  list.ResetUpdate();
  StartLog();
  EXPECT_EQ(list.Update(), 1);
  EXPECT_TRUE(Written().empty());
}

// The change to row 1 is valid by itself, but the new row 3 takes the existing key (7, 1). Update
// fails as a whole, and neither row loses its pending status.
TEST_F(RetrieveUpdateTest, AFailedStatementIsReportedAndKeepsEveryStatus) {
  list.Retrieve(Value(7));
  list.SetItem(1, "xm", Value("x"));
  long row = list.InsertRow(0);
  list.SetItem(row, "jlxh", Value(7));
  list.SetItem(row, "pxxh", Value(1));  // the key of B002
  list.events.clear();
  EXPECT_EQ(list.Update(), -1);
  ASSERT_EQ(list.events.size(), 2u);
  EXPECT_EQ(list.events[0], "dberror 1 row 3");
  EXPECT_EQ(list.GetItemStatus(1, 0), ItemStatus::DataModified);
  EXPECT_EQ(list.GetItemStatus(row, 0), ItemStatus::NewModified);
}

// The row leaves the table after it was read, so the UPDATE finds nothing to change. Update counts
// that as a failure, and the row stays DataModified.
TEST_F(RetrieveUpdateTest, AnUpdateThatMeetsNoRowFails) {
  list.Retrieve(Value(7));
  Exec("DELETE FROM hl_vomrak_hz WHERE jlxh = 7 AND pxxh = 2");
  list.SetItem(1, "xm", Value("x"));
  EXPECT_EQ(list.Update(), -1);
  EXPECT_EQ(list.events.back(), "reported");
  EXPECT_EQ(list.GetItemStatus(1, 0), ItemStatus::DataModified);
}

TEST_F(RetrieveUpdateTest, ChangesWithoutAnUpdateTableAreReported) {
  Define(R"json({"name": "d_view", "processing": "grid", "select": "SELECT bah FROM hl_vomrak_hz",
                 "columns": [{"name": "bah", "type": "char(20)"}]})json");
  RecordingStore view;
  view.SetDataObject("d_view");
  view.SetTransObject(sqlca);
  ASSERT_EQ(view.Update(), 1);  // nothing to write
  view.InsertRow(0);
  view.SetItem(1, "bah", Value("x"));
  EXPECT_EQ(view.Update(), -1);
  EXPECT_EQ(view.events.back(), "reported");
}

// The object data covers the primary buffer: after DeleteRow(1) that is B002 and the added row (7,
// 3), while the deleted B001 stays behind. In the copy even the null ryzd counts as modified, and
// Update writes two new rows.
TEST_F(RetrieveUpdateTest, ObjectDataCopiesTheShownRowsAsNewRows) {
  list.Retrieve(Value(7));
  list.InsertRow(0);
  list.SetItem(3, "jlxh", Value(7));
  list.SetItem(3, "pxxh", Value(3));
  list.DeleteRow(1);
  // Frees the key (7, 1), with which the copy's INSERT of B002 would otherwise collide.
  Exec("DELETE FROM hl_vomrak_hz WHERE jlxh = 7");

  RecordingStore copy;
  copy.SetDataObject("d_vomrak_hzxx");
  copy.SetTransObject(sqlca);
  copy.SetObjectData(list.GetObjectData());
  ASSERT_EQ(copy.RowCount(), 2);
  EXPECT_EQ(copy.GetItemStatus(1, 0), ItemStatus::NewModified);
  EXPECT_EQ(copy.GetItemStatus(1, "ryzd"), ItemStatus::DataModified);
  EXPECT_TRUE(copy.events.empty());  // no item was set by script
  StartLog();
  ASSERT_EQ(copy.Update(true, false), 1);
  EXPECT_EQ(Written().size(), 2u);
  EXPECT_EQ(Query("SELECT pxxh, bah FROM hl_vomrak_hz WHERE jlxh = 7 ORDER BY pxxh"),
            (std::vector<std::vector<std::string>>{{"1", "B002"}, {"3", "NULL"}}));
}

// The first attempt puts eight characters into xb, a char(4); the second brings nine values for
// eight columns. A refused call must leave the row already there as it was.
TEST_F(RetrieveUpdateTest, ObjectDataThatDoesNotFitIsARunTimeError) {
  rt::DataStore copy("d_vomrak_hzxx");
  copy.InsertRow(0);
  EXPECT_THROW(copy.SetObjectData({{Value("B1"), Value("x"), Value("too long")}}), rt::RuntimeError);
  EXPECT_THROW(copy.SetObjectData({std::vector<Value>(9, Value("x"))}), rt::RuntimeError);
  EXPECT_EQ(copy.RowCount(), 1);
  EXPECT_EQ(copy.GetItemStatus(1, 0), ItemStatus::New);
}

TEST_F(RetrieveUpdateTest, RowsCopyMakesNewModifiedRowsInTheTarget) {
  list.Retrieve(Value(7));
  rt::DataStore target("d_vomrak_hzxx");
  ASSERT_EQ(list.RowsCopy(1, 2, DwBuffer::Primary, target, 1, DwBuffer::Primary), 1);
  EXPECT_EQ(target.RowCount(), 2);
  EXPECT_EQ(target.GetItem(2, "bah"), Value("B002"));
  EXPECT_EQ(target.GetItemStatus(1, 0), ItemStatus::NewModified);
  EXPECT_EQ(list.RowsCopy(2, 3, DwBuffer::Primary, target, 1, DwBuffer::Primary), -1);
  EXPECT_EQ(list.RowCount(), 2);
}

// One transition: a row in status from is asked to become to. The answer is what SetItemStatus
// returns, and result is the status found afterwards, which can differ from to even when the
// answer is 1.
struct StatusCase {
  ItemStatus from;
  ItemStatus to;
  int answer;
  ItemStatus result;
};

class RowStatusTest : public RetrieveUpdateTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RowStatusTest, FollowsThePlatformsRules) {
  list.Retrieve(Value(7));
  const StatusCase& c = GetParam();
  // Reset empties the list so that the inserted row becomes row 1, the one the rest of the test
  // works on; after the two retrieved rows it would be row 3.
  if (c.from == ItemStatus::New || c.from == ItemStatus::NewModified) {
    list.Reset();
    list.InsertRow(0);
  }
  if (c.from == ItemStatus::DataModified || c.from == ItemStatus::NewModified) {
    list.SetItem(1, "xm", Value("x"));
  }
  ASSERT_EQ(list.GetItemStatus(1, 0), c.from);
  EXPECT_EQ(list.SetItemStatus(1, 0, DwBuffer::Primary, c.to), c.answer);
  EXPECT_EQ(list.GetItemStatus(1, 0), c.result);
}

// Two accepted requests land elsewhere: DataModified asked to be New becomes NewModified, and
// NewModified asked to be NotModified becomes New. Two are refused and change nothing: New to
// NotModified, and NewModified to New. So the way from NewModified to New is to ask for
// NotModified.
INSTANTIATE_TEST_SUITE_P(
    Rules, RowStatusTest,
    ::testing::Values(
        StatusCase{ItemStatus::NotModified, ItemStatus::DataModified, 1, ItemStatus::DataModified},
        StatusCase{ItemStatus::NotModified, ItemStatus::NewModified, 1, ItemStatus::NewModified},
        StatusCase{ItemStatus::DataModified, ItemStatus::NotModified, 1, ItemStatus::NotModified},
        StatusCase{ItemStatus::DataModified, ItemStatus::New, 1, ItemStatus::NewModified},
        StatusCase{ItemStatus::New, ItemStatus::NotModified, -1, ItemStatus::New},
        StatusCase{ItemStatus::New, ItemStatus::NewModified, 1, ItemStatus::NewModified},
        StatusCase{ItemStatus::NewModified, ItemStatus::New, -1, ItemStatus::NewModified},
        StatusCase{ItemStatus::NewModified, ItemStatus::NotModified, 1, ItemStatus::New}));

// Marking the item marks its row as well. The UPDATE then writes the value the list still holds,
// 张三, over the 'other' stored meanwhile, because its WHERE tests the key and not the former value
// of xm.
TEST_F(RetrieveUpdateTest, AnItemSetModifiedIsWrittenByTheNextUpdate) {
  list.Retrieve(Value(7));
  Exec("UPDATE hl_vomrak_hz SET xm = 'other' WHERE pxxh = 2 AND jlxh = 7");
  ASSERT_EQ(list.SetItemStatus(1, "xm", DwBuffer::Primary, ItemStatus::DataModified), 1);
  EXPECT_EQ(list.GetItemStatus(1, 0), ItemStatus::DataModified);
  ASSERT_EQ(list.Update(), 1);
  EXPECT_EQ(Query("SELECT xm FROM hl_vomrak_hz WHERE pxxh = 2 AND jlxh = 7"),
            std::vector<std::vector<std::string>>{{"张三"}});
}

// InsertRow(1) puts the new row before B001 and makes three rows, so positions 5 and -1 are
// refused. DeleteRow(0) takes the current row 3, B002, and the current row falls back to the new
// last row, 2.
TEST_F(RetrieveUpdateTest, InsertAndDeleteKeepTheRowsInPlace) {
  list.Retrieve(Value(7));
  EXPECT_EQ(list.InsertRow(1), 1);
  EXPECT_EQ(list.GetItem(2, "bah"), Value("B001"));
  EXPECT_EQ(list.InsertRow(5), -1);
  EXPECT_EQ(list.InsertRow(-1), -1);
  EXPECT_EQ(list.DeleteRow(4), -1);
  list.ScrollToRow(3);
  EXPECT_EQ(list.DeleteRow(0), 1);  // the current row
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.GetRow(), 2);
  EXPECT_EQ(list.GetItem(1, "bah", DwBuffer::Delete), Value("B002"));
}

// In the definition kf declares the initial value "0" and bzf declares none, hence zero for one
// and null for the other.
TEST_F(RetrieveUpdateTest, InitialValuesFillANewRow) {
  Exec(dwtest::kDeductionTable);
  Define(dwtest::kDeductionList);
  rt::DataStore ds("d_vomrak_kfly");
  ds.InsertRow(0);
  EXPECT_EQ(ds.GetItemNumber(1, "kf"), Dec("0"));
  EXPECT_EQ(ds.GetItemNumber(1, "bzf"), Value::Null(rt::Type::Decimal));
}

}  // namespace
