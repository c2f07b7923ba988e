// Saving the post assessment: the checks of the deductions, the header and
// item rows of a new and of a stored assessment, and a refused statement at
// each step of the save.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/evaluation_windows/post_assessment_fixture.h"

namespace kestrova::testing {
namespace {

// Fills the sheet, clicks save and compares the answer with the header and item rows read straight
// from the database. A save that succeeds closes the window and answers the sum of the deductions
// on the sheet; one that is stopped leaves it open, so a test then closes it with ESC or saves
// again. Header and items are written in one transaction, which is why the failing cases look for
// unchanged rows and not just for a message.
class PostAssessmentSaveTest : public PostAssessmentTest {
 protected:
  // Deduction 0 on every row that takes one, then `deductions` (row, value).
  static void Fill(w_hlzlpj& window, const std::vector<std::pair<long, std::string>>& deductions) {
    // The zeros go in first and the listed values overwrite them, because a row left empty would
    // stop the save.
    for (long row : {1, 2, 4, 5}) Pick(window, row, "0");
    for (const auto& [row, value] : deductions) Pick(window, row, value);
  }

  long Headers() { return std::stol(Query("SELECT COUNT(*) FROM hl_hlryjdkh")); }
};

struct CheckCase {
  const char* name;
  const char* setup;  // SQL run before the opening, or ""
  std::vector<std::pair<long, std::string>> deductions;
  const char* message;
  long row;  // where the cursor is left
};

class PostAssessmentCheckTest : public PostAssessmentSaveTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PostAssessmentCheckTest, StopsAtTheFirstFaultWithItsMessage) {
  const CheckCase& c = GetParam();
  if (*c.setup != '\0') Exec(c.setup);
  OpenAssessment(kAssessment, [&](w_hlzlpj& window) {
    if (c.deductions.empty()) {
      Pick(window, 1, "0");  // every other deduction left empty
    } else {
      Fill(window, c.deductions);
    }
    // Counted after the opening, which shows a box of its own.
    const size_t shown = person.message_boxes().size();
    Click(*window.cb_save);
    EXPECT_EQ(MessagesFrom(shown), std::vector<std::string>{c.message});
    EXPECT_EQ(window.dw_1->GetRow(), c.row);
    EXPECT_EQ(window.dw_1->GetColumnName(), "kf");
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
  EXPECT_EQ(Headers(), 0) << "nothing written";
}

// The score of the whole sheet is checked first: 1 + 1 - 3 = -1 is reported on row 1, although row
// 2 also exceeds its template. With a total of 5 the score is 5 + 60 - 6 = 59, so the template
// check speaks, ahead of the item check that -6 would fail too. With the total at 40 the same -6
// gets the item message. Of two faulty rows the upper one is reported, and an empty deduction
// stops at row 2.
INSTANTIATE_TEST_SUITE_P(
    Deductions, PostAssessmentCheckTest,
    ::testing::Values(
        CheckCase{"NegativeScore", "UPDATE ywbdmb SET bzf = 1 WHERE jlxh IN (1, 2)", {{2, "-3"}},
                  "得分小计值必须大于等于0，请输入准确的扣分值！", 1},
        CheckCase{"PositiveDeduction", "", {{5, "1"}}, "扣分值必须小于等于0，请输入准确的扣分值！", 5},
        CheckCase{"BeyondTheTemplateTotalFirst", "UPDATE ywbdmb SET bzf = 5 WHERE jlxh = 1", {{2, "-6"}},
                  "扣分值必须小于总分5.0，请输入准确的扣分值！", 2},
        CheckCase{"BeyondTheItemPoints", "", {{5, "-3"}}, "扣分值必须小于项目分2.0，请输入准确的扣分值！", 5},
        CheckCase{"OnlyTheFirstFaultyRow", "", {{2, "-6"}, {5, "-3"}}, "扣分值必须小于项目分5.0，请输入准确的扣分值！",
                  2},
        CheckCase{"AMissingDeduction", "", {}, "\r\n【扣分】不能为空，请输入！", 2}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The limits themselves are allowed: -10 on an item of 10 points in a template of 10, -2 on 2
// points in a template of 2, and a score of 10 + 2 - 12 = 0.
TEST_F(PostAssessmentSaveTest, DeductionsEqualToThePointsAndAScoreOfZeroPass) {
  Exec("UPDATE ywbdmb SET bzf = 10 WHERE jlxh = 1");
  Exec("UPDATE ywbdmb SET bzf = 2 WHERE jlxh = 2");
  const rt::Value answer = OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Fill(window, {{1, "-10"}, {5, "-2"}});
    EXPECT_EQ(rt::DebugString(window.dw_1->GetItemNumber(1, "compute_df")), "0");
    Click(*window.cb_save);
  });
  EXPECT_EQ(rt::DebugString(answer), "'-12'");
}

TEST_F(PostAssessmentSaveTest, ANewAssessmentStoresItsHeaderAndADeductedRowPerItem) {
  const rt::Value answer = OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Fill(window, {{1, "-2"}, {4, "-1"}});
    Click(*window.cb_save);
  });
  EXPECT_EQ(rt::DebugString(answer), "'-3'");
  ASSERT_EQ(Headers(), 1);
  const int jlxh = std::stoi(Query("SELECT jlxh FROM hl_hlryjdkh"));
  EXPECT_EQ(Query("SELECT id || '/' || ksdm || '/' || khnd || '/' || khjd || '/' || hsjb FROM hl_hlryjdkh"),
            "10015/0101/2026/3/N2");
  EXPECT_EQ(Query("SELECT NVL(pyjy, 'null') || NVL(hszqm, 'null') || NVL(hlbqm, 'null') || NVL(qkyy, 'null') "
                  "FROM hl_hlryjdkh"),
            "nullnullnullnull");
  // The dates of an unsigned header are stored as 1900-01-01 while the signature names are null,
  // so a null test on the date does not find an unsigned one.
  EXPECT_EQ(Query("SELECT TO_CHAR(hszqmrq, 'yyyy-mm-dd hh24:mi:ss') || ' ' || TO_CHAR(hlbqmrq, 'yyyy-mm-dd') "
                  "FROM hl_hlryjdkh"),
            "1900-01-01 00:00:00 1900-01-01");
  // Zero deductions are stored as rows of their own; item 13 gets no row because it has no points.
  EXPECT_EQ(StoredItems(jlxh), (std::vector<std::string>{"11:-2", "12:0", "21:-1", "22:0"}));
  EXPECT_EQ(Query("SELECT cslx || '/' || NVL(csz1, 'null') FROM hl_hlryjdkhmx_gzgw WHERE mbmxjlxh = 11"),
            "number/null");
}

TEST_F(PostAssessmentSaveTest, AStoredAssessmentIsUpdatedAndKeepsItsCommentsAndSignatures) {
  StoreHeader(700, "10015", 2026, 3);
  StoreItem(700, 1, 11, "-2");
  StoreItem(700, 1, 13, "-5");  // its item has no points now, and keeps what it had
  StoreItem(700, 9, 99, "-4");  // its item is no longer on the sheet
  const rt::Value answer = OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Fill(window, {{1, "-1"}, {5, "-2"}});
    Click(*window.cb_save);
  });
  // -1 - 5 - 2 = -8: the kept deduction of item 13 counts because its row is on the sheet, while
  // the -4 of item 99 does not.
  EXPECT_EQ(rt::DebugString(answer), "'-8'");
  EXPECT_EQ(Headers(), 1) << "never a second header";
  // StoreHeader wrote 0102 and N1, so 0101 and N2 show that department and grade are refreshed
  // from the nurse while the comments and the signature stay.
  EXPECT_EQ(Query("SELECT ksdm || '/' || hsjb || '/' || pyjy || '/' || hszqm || '/' || "
                  "TO_CHAR(hszqmrq, 'yyyy-mm-dd') || '/' || qkyy FROM hl_hlryjdkh WHERE jlxh = 700"),
            "0101/N2/表现良好/陈丽华/2026-10-08/无");
  EXPECT_EQ(StoredItems(700), (std::vector<std::string>{"11:-1", "12:0", "13:-5", "21:0", "22:-2", "99:-4"}));
}

TEST_F(PostAssessmentSaveTest, AHeaderWithoutItemsIsCompletedNotDoubled) {
  StoreHeader(702, "10015", 2026, 3);
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Fill(window, {});
    Click(*window.cb_save);
  });
  EXPECT_EQ(Headers(), 1);
  EXPECT_EQ(StoredItems(702), (std::vector<std::string>{"11:0", "12:0", "21:0", "22:0"}));
}

struct FaultCase {
  const char* name;
  // A fragment of the statement as it is sent. If that statement is reworded the fault no longer
  // fires, the first save succeeds and closes the window, and the test fails.
  const char* match;
  bool stored;  // on a stored assessment (else a new one)
};

class PostAssessmentFaultTest : public PostAssessmentSaveTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PostAssessmentFaultTest, ARefusedStatementRollsTheWholeSaveBackAndKeepsTheWindowOpen) {
  const FaultCase& c = GetParam();
  if (c.stored) {
    StoreHeader(700, "10015", 2026, 3);
    StoreItem(700, 1, 11, "-2");
  }
  const std::vector<std::string> before = StoredItems(700);
  std::pair<std::string, std::string>& shown = WatchDbError();
  const rt::Value answer = OpenAssessment(kAssessment, [&](w_hlzlpj& window) {
    Fill(window, {{1, "-1"}});
    // Set after the opening and the filling, so that it can hit nothing but the save.
    sqldb::Database::AddFault({.match = c.match});
    Click(*window.cb_save);
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    EXPECT_EQ(shown.first, "数据保存不成功！");
    EXPECT_NE(shown.second.find("injected fault"), std::string::npos) << shown.second;
    EXPECT_FALSE(app->sqlca().Session()->InTransaction()) << "rolled back";
    EXPECT_EQ(Headers(), c.stored ? 1 : 0);
    EXPECT_EQ(StoredItems(700), before);
    sqldb::Database::ClearFaults();
    // The answer -1 below comes from this click, which shows that a failed save leaves the window
    // able to save.
    Click(*window.cb_save);  // the person tries again
  });
  EXPECT_EQ(rt::DebugString(answer), "'-1'");
  EXPECT_EQ(Headers(), 1) << "the second save stores the assessment once";
  const int jlxh = std::stoi(Query("SELECT jlxh FROM hl_hlryjdkh"));
  EXPECT_EQ(StoredItems(jlxh), (std::vector<std::string>{"11:-1", "12:0", "21:0", "22:0"}));
}

// DELETE and COMMIT are listed for a new and for a stored assessment because both saves issue
// them; drawing a number and inserting the header belong to a new one, the update statements to a
// stored one.
INSTANTIATE_TEST_SUITE_P(
    EachStatement, PostAssessmentFaultTest,
    ::testing::Values(FaultCase{"NumberDrawn", "SEQ_HL_HLRYDA.nextval", false},
                      FaultCase{"HeaderInserted", "INSERT INTO hl_hlryjdkh (", false},
                      FaultCase{"ItemDeleted", "DELETE FROM hl_hlryjdkhmx_gzgw", false},
                      FaultCase{"ItemCounted", "SELECT NVL ( COUNT", false},
                      FaultCase{"ItemInserted", "INSERT INTO hl_hlryjdkhmx_gzgw", false},
                      FaultCase{"Committed", "COMMIT", false},
                      FaultCase{"HeaderUpdated", "update hl_hlryjdkh SET", true},
                      FaultCase{"ItemUpdated", "update hl_hlryjdkhmx_gzgw", true},
                      FaultCase{"StoredItemDeleted", "DELETE FROM hl_hlryjdkhmx_gzgw", true},
                      FaultCase{"StoredCommitted", "COMMIT", true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(PostAssessmentSaveTest, AStoredAssessmentThatIsGoneIsNotSavedAsNew) {
  StoreHeader(700, "10015", 2026, 3);
  StoreItem(700, 1, 11, "-2");
  std::pair<std::string, std::string>& shown = WatchDbError();
  OpenAssessment(kAssessment, [&](w_hlzlpj& window) {
    // The window still holds number 700 when its header disappears. The save then counts as failed
    // instead of adding a header, and the item row stays as it was.
    Exec("DELETE FROM hl_hlryjdkh WHERE jlxh = 700");
    Fill(window, {});
    Click(*window.cb_save);
    EXPECT_EQ(shown.first, "数据保存不成功！");
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
  EXPECT_EQ(Headers(), 0);
  EXPECT_EQ(StoredItems(700), std::vector<std::string>{"11:-2"});
}

TEST_F(PostAssessmentSaveTest, AStoredAssessmentThatCouldNotBeReadIsNotSaved) {
  StoreHeader(700, "10015", 2026, 3);
  StoreItem(700, 1, 11, "-2");
  // Makes the opening's search for a stored header fail. Taken for no stored assessment, that
  // would let the save add a second header for the same quarter, so the save is refused.
  sqldb::Database::AddFault({.match = "SELECT MIN ( a.jlxh ) FROM hl_hlryjdkh"});
  OpenAssessment(kAssessment, [&](w_hlzlpj& window) {
    EXPECT_EQ(person.database_errors().size(), 1u) << "the refused read is reported";
    Fill(window, {});
    const size_t shown = person.message_boxes().size();
    Click(*window.cb_save);
    EXPECT_EQ(MessagesFrom(shown), std::vector<std::string>{"考核数据读取不成功，不能保存！"});
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
  EXPECT_EQ(Headers(), 1);
  EXPECT_EQ(StoredItems(700), std::vector<std::string>{"11:-2"});
}

}  // namespace
}  // namespace kestrova::testing
