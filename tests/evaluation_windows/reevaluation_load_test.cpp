// Opening the re-evaluation editor: its title, its lock by the user's level,
// and the two loads of a copy, from the main window's copy datastore and
// from the copy tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "sqldb/database.h"
#include "tests/evaluation_windows/reevaluation_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// Ties the evaluation, its copy, the item rows and the evaluator rows of a night test together.
constexpr int32_t kNight = 9001;
constexpr int32_t kInspection = 9002;
const std::string kChanged = std::to_string(255);  // gl_fontcolor3

class ReevaluationLoadTest : public ReevaluationTest {
 protected:
  // Faults are set on the Database class, not on one connection, so they would outlast the test.
  // They are cleared before the base TearDown so that its own work does not meet them.
  void TearDown() override {
    sqldb::Database::ClearFaults();
    ReevaluationTest::TearDown();
  }

  // Opens the editor with `parameter` and runs `look` on it, then leaves it.
  void Look(const std::string& parameter, std::function<void(w_hlzlpj_fp&)> look) {
    // The editor's answer is dropped here. A test that needs it, or that must click save before
    // leaving, calls OpenEditor itself.
    OpenEditor(parameter, [&](w_hlzlpj_fp& editor) {
      look(editor);
      Click(*editor.cb_exit);
    });
  }

  // A tab sequence of 0 keeps a column out of reach of the user. Columns are addressed by number,
  // from "#1" on, so new ones are covered without a change here. The first open column ends the
  // search, so false means at least one is open, not that all are.
  static bool AllLocked(w_hlzlpj_fp& editor) {
    for (int n = 1; n <= editor.dw_1->ColumnCount(); ++n) {
      if (editor.dw_1->Describe("#" + std::to_string(n) + ".tabsequence") != "0") return false;
    }
    return true;
  }
};

TEST_F(ReevaluationLoadTest, TitleAndHeadingShowTheThirdField) {
  AddNight(kNight, "0101");
  // The parameter is split at "^": 9001 becomes il_jlxh, the second field names the form, and the
  // third becomes both the window title and the heading inside the form.
  Look(std::to_string(kNight) + kNightParameter, [](w_hlzlpj_fp& editor) {
    EXPECT_EQ(editor.title, "夜间节假日护理质量评价（复评）");
    EXPECT_EQ(editor.dw_1->Describe("st_title.text"), "夜间节假日护理质量评价（复评）");
    EXPECT_EQ(editor.il_jlxh, kNight);
    EXPECT_FALSE(editor.cb_save->enabled);
  });
}

TEST_F(ReevaluationLoadTest, UsersAboveLevelOneOrWithoutALevelSeeEveryColumnLocked) {
  AddNight(kNight, "0101");
  struct Case {
    Value level;
    bool locked;
  };
  // The limit lies directly above 1: 1.1 locks just as 2 does, so the level must not be cut to a
  // whole number before the comparison. A null level locks too.
  const std::vector<Case> cases = {
      {Value(*rt::Decimal::Parse("1")), false},
      {Value(*rt::Decimal::Parse("2")), true},
      {Value(*rt::Decimal::Parse("1.1")), true},
      {Value::Null(rt::Type::Decimal), true},
  };
  for (const Case& c : cases) {
    // Set before the editor opens, since the lock is decided while it opens.
    app->login().yhzdj = c.level;
    Look(std::to_string(kNight) + kNightParameter, [&](w_hlzlpj_fp& editor) {
      EXPECT_EQ(AllLocked(editor), c.locked) << Text(rt::String(c.level));
      EXPECT_TRUE(editor.dw_1->visible);
      if (!c.locked) {
        // An unlocked form keeps its own tab order and not merely some value other than 0.
        EXPECT_EQ(editor.dw_1->Describe("pbmc.tabsequence"), "20");
      }
    });
  }
}

TEST_F(ReevaluationLoadTest, AnotherFormNameLoadsNothingAndShowsABlankRow) {
  AddNight(kNight, "0101");
  AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
  // The first name differs from the night form's only in case, so the comparison is
  // case-sensitive. The copy stored above has department 0101, so a null department shows that it
  // was not loaded.
  for (const std::string form : {"D_HLZLPJ_YJJJR", "d_hlzlpj_bljc"}) {
    Look(std::to_string(kNight) + "^" + form + "^标题", [&](w_hlzlpj_fp& editor) {
      ASSERT_EQ(editor.dw_1->RowCount(), 1) << form;
      EXPECT_TRUE(editor.dw_1->GetItemString(1, "ksdm").IsNull()) << form;
    });
  }
}

TEST_F(ReevaluationLoadTest, NightCopyNotYetStoredStartsFromTheEvaluationsDepartment) {
  AddNight(kNight, "0101");
  Look(std::to_string(kNight) + kNightParameter, [](w_hlzlpj_fp& editor) {
    host::u_vst_dw& dw = *editor.dw_1;
    ASSERT_EQ(dw.RowCount(), 1);
    EXPECT_EQ(Text(dw.GetItemString(1, "ksdm")), "0101");
    EXPECT_EQ(Text(dw.GetItemString(1, "ksmc")), "心内科病区");
    // The evaluation has shift 夜班 and a date of its own, but a new copy takes over only the
    // department. Shift and date start empty, to be filled in for the re-evaluation.
    EXPECT_EQ(Text(dw.GetItemString(1, "pbmc")), "");
    EXPECT_TRUE(dw.GetItemDateTime(1, "pjrq").IsNull());
    // 0 tells that no copy is stored yet; a stored one loads with 1.
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "flag"))), "0");
    EXPECT_EQ(Text(dw.GetItemString(1, "pjz")), "<null>");
    EXPECT_NE(dw.Describe("pjz.color"), kChanged);
    EXPECT_EQ(dw.Describe("ksmc.tabsequence"), "0");
  });
}

TEST_F(ReevaluationLoadTest, StoredNightCopyBringsItsHeaderItemsAndStaff) {
  AddNight(kNight, "0102");
  // The evaluation now says 9999 while its copy says 0101. Finding 9999 in the form shows that the
  // department is read from the evaluation and not from the copy.
  Exec("UPDATE hl_hlzlpj_yjjjr SET ksdm = '9999' WHERE jlxh = " + std::to_string(kNight));
  AddNightCopy(kNight, "节假日夜班", "2026-03-21 08:00:00");
  const std::string table = "hl_hlzlpj_yjjjrmx_fp";
  // The type decides which value column is read: csz1 for text, csz2 for numbers, csz3 for dates.
  AddItem(table, kNight, "a011", "number", "NULL, -2, NULL");
  AddItem(table, kNight, "a019", "char(1000)", "'走廊杂物', NULL, NULL");
  // A shortened type in capitals, like the one with a length below, must still be read as a
  // number.
  AddItem(table, kNight, "b011", "NUMB", "NULL, -1, NULL");
  AddItem(table, kNight, "b021", "Decimal(1)", "NULL, -3, NULL");
  // This type is not among those read, so neither the text nor the -9 reaches the form.
  AddItem(table, kNight, "b029", "long", "'不读', -9, NULL");
  // The empty type is stored as NULL. The item is skipped and c011 stays at 0.
  AddItem(table, kNight, "c011", "", "NULL, -9, NULL");
  AddItem(table, kNight, "zz99", "number", "NULL, -9, NULL");
  AddItem(table, kNight, "zgksrq", "datetime",
          "NULL, NULL, TO_DATE('1900-01-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss')");
  AddEvaluator("hl_vomrak_pjz_fp", kNight, 1, "10001");
  AddEvaluator("hl_vomrak_zbhs_fp", kNight, 1, "10015");
  Look(std::to_string(kNight) + kNightParameter, [](w_hlzlpj_fp& editor) {
    host::u_vst_dw& dw = *editor.dw_1;
    ASSERT_EQ(dw.RowCount(), 1);
    // A department code without a department row keeps the code.
    EXPECT_EQ(Text(dw.GetItemString(1, "ksdm")), "9999");
    EXPECT_EQ(Text(dw.GetItemString(1, "ksmc")), "");
    EXPECT_EQ(Text(dw.GetItemString(1, "pbmc")), "节假日夜班");
    EXPECT_EQ(Text(rt::String(dw.GetItemDateTime(1, "pjrq"), Value("yyyy-mm-dd hh:mm"))), "2026-03-21 08:00");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "flag"))), "1");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "a011"))), "-2");
    EXPECT_EQ(Text(dw.GetItemString(1, "a019")), "走廊杂物");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "b011"))), "-1");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "b021"))), "-3");
    EXPECT_EQ(Text(dw.GetItemString(1, "b029")), "<null>");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "c011"))), "0");
    // Only the header date turns the empty date into none.
    EXPECT_EQ(Text(rt::String(dw.GetItemDateTime(1, "zgksrq"), Value("yyyy-mm-dd"))), "1900-01-01");
    EXPECT_NE(Text(dw.GetItemString(1, "pjz")).find("周雅琴"), std::string::npos);
    EXPECT_NE(Text(dw.GetItemString(1, "zbhs")).find("李婷"), std::string::npos);
    EXPECT_EQ(dw.Describe("pjz.color"), kChanged);
    // 100 - 2 - 1 - 3 = 94. The -9 of the skipped items must not count: c011 alone would bring the
    // score down to 85.
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "compute_df"))), "94");
  });
}

TEST_F(ReevaluationLoadTest, StoredCopyWithTheEmptyDateShowsNoDateAndIsStillUpdated) {
  AddNight(kNight, "0101");
  // The time of 13:45 shows that only the date part decides whether the date counts as empty.
  AddNightCopy(kNight, "夜班", "1900-01-01 13:45:00");
  Look(std::to_string(kNight) + kNightParameter, [](w_hlzlpj_fp& editor) {
    EXPECT_TRUE(editor.dw_1->GetItemDateTime(1, "pjrq").IsNull());
    // The flag follows the stored row and not its date, so a copy without a date still counts as
    // stored.
    EXPECT_EQ(Text(rt::String(editor.dw_1->GetItemNumber(1, "flag"))), "1");
  });
}

TEST_F(ReevaluationLoadTest, HeldCopyOfTheRecordIsTakenWholeAndAnotherRecordsIsNot) {
  AddNight(kNight, "0101");
  AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
  struct Case {
    int32_t held_jlxh;
    std::string shift;
  };
  // Held under 9001, the main window's row wins over the stored copy. Held under 9101, it belongs
  // to another record and the stored 夜班 is loaded.
  for (const Case& c : std::vector<Case>{{kNight, "held shift"}, {kNight + 100, "夜班"}}) {
    // Created anew in each turn, so the row inserted next is row 1 both times.
    rt::DataStore& held = window->ids_hlzlpj_yjjjr_fp.Create("d_hlzlpj_yjjjr");
    held.InsertRow(0);
    held.SetItem(1, "jlxh", Value(c.held_jlxh));
    held.SetItem(1, "pbmc", Value("held shift"));
    held.SetItem(1, "flag", Value(1));
    Look(std::to_string(kNight) + kNightParameter, [&](w_hlzlpj_fp& editor) {
      ASSERT_EQ(editor.dw_1->RowCount(), 1);
      EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "pbmc")), c.shift) << c.held_jlxh;
    });
  }
}

TEST_F(ReevaluationLoadTest, InspectionCopyLaysTheTemplateBeforeItsStoredDeductions) {
  AddInspection(kInspection, "0202", "1");
  AddInspectionCopy(kInspection, "2026-08-20 09:00:00");
  // Template 1 has group b, while group d is missing from it, so the two items cover a stored
  // value with and without a matching group.
  AddItem("hl_hlzlpj_hlzljcmx_fp", kInspection, "b011", "number", "NULL, -4, NULL");
  AddItem("hl_hlzlpj_hlzljcmx_fp", kInspection, "d011", "number", "NULL, -1, NULL");
  AddEvaluator("hl_vomrak_pjz_fp", kInspection, 1, "10002");
  Look(std::to_string(kInspection) + kInspectionParameter, [](w_hlzlpj_fp& editor) {
    host::u_vst_dw& dw = *editor.dw_1;
    ASSERT_EQ(dw.RowCount(), 1);
    EXPECT_EQ(Text(dw.GetItemString(1, "ksmc")), "骨科病区");
    EXPECT_EQ(Text(dw.GetItemString(1, "jcmc")), "病区护理质量综合检查");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "mbjlxh"))), "1");
    EXPECT_EQ(Text(dw.GetItemString(1, "pjxm_b")), "基础护理");
    // No item is stored for a011, so it keeps the starting value of 0.
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "a011"))), "0");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "b011"))), "-4");
    // A group the template lacks is locked, and its stored value still set.
    EXPECT_EQ(dw.Describe("d011.tabsequence"), "0");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "d011"))), "-1");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "flag"))), "1");
    // 100 - 4 - 1 = 95: the deduction in the locked group d still counts.
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "compute_df"))), "95");
    EXPECT_NE(Text(dw.GetItemString(1, "pjz")).find("吴晓梅"), std::string::npos);
    EXPECT_EQ(dw.Describe("ib_jcmc.visible"), "0");
  });
}

TEST_F(ReevaluationLoadTest, InspectionWithoutTemplateOrCopyLocksEveryGroup) {
  AddInspection(kInspection, "0202", "NULL");
  Look(std::to_string(kInspection) + kInspectionParameter, [](w_hlzlpj_fp& editor) {
    host::u_vst_dw& dw = *editor.dw_1;
    // A missing template shows as 0, not as null.
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "mbjlxh"))), "0");
    EXPECT_EQ(Text(dw.GetItemString(1, "jcmc")), "");
    EXPECT_EQ(Text(rt::String(dw.GetItemNumber(1, "flag"))), "0");
    // Samples from groups a, e and j, with both the deduction and the text column of group a.
    for (const char* column : {"a011", "a019", "e011", "j019"}) {
      EXPECT_EQ(dw.Describe(std::string(column) + ".tabsequence"), "0") << column;
    }
  });
}

TEST_F(ReevaluationLoadTest, ARefusedReadIsReportedAndTheFormIsNotHandedBack) {
  AddNight(kNight, "0101");
  AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
  AddItem("hl_hlzlpj_yjjjrmx_fp", kNight, "a011", "number", "NULL, -2, NULL");
  AddEvaluator("hl_vomrak_pjz_fp", kNight, 1, "10001");
  AddEvaluator("hl_vomrak_zbhs_fp", kNight, 1, "10015");
  // Makes the joined read of header and items fail although all its rows exist, so the error
  // cannot come from missing data.
  sqldb::Database::AddFault({.match = "FROM hl_hlzlpj_yjjjr_fp a, hl_hlzlpj_yjjjrmx_fp b"});
  const Value answer = OpenEditor(std::to_string(kNight) + kNightParameter, [](w_hlzlpj_fp& editor) {
    EXPECT_TRUE(editor.ib_readfailed);
    // Click skips a disabled button, so save is enabled by force. That way the save code itself
    // has to refuse the half-read form.
    editor.cb_save->enabled = true;
    Click(*editor.cb_save);
    // The refused save leaves the editor open, so it is left by the exit button. The answer is
    // then "ESC" and the main window holds no copy.
    Click(*editor.cb_exit);
  });
  EXPECT_EQ(Text(answer), "ESC");
  EXPECT_FALSE(person.database_errors().empty());
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
}

}  // namespace
}  // namespace kestrova::testing
