// Editing a copy in the re-evaluation editor: change marking, the code
// look-up from a key or a picture button, the staff picker, the date
// window and the signature's re-log-on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_date.h"
#include "module/host/w_hlryxz.h"
#include "module/host/w_login.h"
#include "module/host/w_select.h"
#include "tests/evaluation_windows/reevaluation_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// Record number shared by the evaluation, its stored copy and the evaluator rows, which is how the
// editor finds them together.
constexpr int32_t kNight = 9001;
// Describe answers in text, so the colour number is kept as text for direct comparison.
const std::string kChanged = std::to_string(255);  // gl_fontcolor3

// Each test starts with the main window open for user 10001 of department 0900 at level 1, and
// with a night evaluation and its copy already stored. The inherited TearDown fails a test that
// leaves a scripted window unopened, so every InModal here needs an action that opens that window.
class ReevaluationEditingTest : public ReevaluationTest {
 protected:
  void SetUp() override {
    ReevaluationTest::SetUp();
    AddNight(kNight, "0101");
    AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
  }

  // Opens the editor on the night copy; `act` edits, then the editor is left.
  void Edit(std::function<void(w_hlzlpj_fp&)> act) {
    // The editor runs modally: OpenEditor returns only after the exit click has closed it.
    // Capturing `act` and a test's locals by reference therefore works, and checks placed after
    // Edit see the state once the editor is gone.
    OpenEditor(std::to_string(kNight) + kNightParameter, [&](w_hlzlpj_fp& editor) {
      act(editor);
      Click(*editor.cb_exit);
    });
  }

  // The texts of the shown column `column` ("c1", "c2") of the pick list.
  static std::vector<std::string> Offered(host::w_select& list, const char* column) {
    // A null cell becomes "<null>" through Text, so a missing name shows up in the comparison
    // instead of shortening the list.
    std::vector<std::string> texts;
    for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
      texts.push_back(Text(list.dw_1->GetItemString(row, column)));
    }
    return texts;
  }

  // Raises the event directly with row 1 and the button's name as the third argument. The editor
  // tells its buttons apart by that name.
  static void PressButton(w_hlzlpj_fp& editor, const std::string& button) {
    editor.dw_1->TriggerEvent("buttonclicked", {Value(1), Value(0), Value(button)});
  }

  // Counts since the start of the test, not since the last check, so a number tested midway
  // includes earlier openings.
  size_t TimesOpened(const char* window_class) const {
    return static_cast<size_t>(std::count(person.opened().begin(), person.opened().end(), window_class));
  }
};

TEST_F(ReevaluationEditingTest, KeystrokesMarkTheColumnAndAcceptedValuesOnlyTheCopy) {
  Edit([](w_hlzlpj_fp& editor) {
    // Raises the accepted-value event alone, with no keystroke before it. It enables saving but
    // leaves the column's colour, which separates the two kinds of marking.
    editor.dw_1->TriggerEvent("itemchanged", {Value(1), Value("a019"), Value("x")});
    EXPECT_TRUE(editor.cb_save->enabled);
    EXPECT_NE(editor.dw_1->Describe("a019.color"), kChanged);
    editor.dw_1->SetColumn("a019");
    editor.dw_1->PersonType("理由");
    EXPECT_EQ(editor.dw_1->Describe("a019.color"), kChanged);
  });
}

TEST_F(ReevaluationEditingTest, EnterInTheShiftListsItsCodesByTheTypedPrefix) {
  // Scripted before the editor opens, because the list appears inside the PersonKey call and its
  // action must be waiting by then.
  person.InModal("w_select", [](rt::Window& window) {
    auto& list = dynamic_cast<host::w_select&>(window);
    EXPECT_EQ(Offered(list, "c2"), (std::vector<std::string>{"节假日白班", "节假日夜班"}));
    // Row 2 of the two offered is 节假日夜班, the text the shift column must show after the list
    // closes.
    list.PickRow(2);
    list.Confirm();
  });
  Edit([](w_hlzlpj_fp& editor) {
    editor.dw_1->SetColumn("pbmc");
    // The blanks around the prefix must not spoil the match: " jj " still finds both holiday
    // shifts.
    editor.dw_1->PersonType(" jj ");
    editor.dw_1->PersonKey(rt::KeyCode::Enter);
    EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "pbmc")), "节假日夜班");
    EXPECT_TRUE(editor.cb_save->enabled);
    EXPECT_EQ(editor.dw_1->Describe("pbmc.color"), kChanged);
    EXPECT_FALSE(editor.ib_picbutton);
  });
  rt::Value sycs = Value::Null(rt::Type::Decimal);
  host::sqlca().SelectInto("SELECT sycs FROM gydmb WHERE dmlb = 'PBMC' AND dmmc = '节假日夜班'", {}, {sycs});
  EXPECT_TRUE(sycs.IsNull());
}

TEST_F(ReevaluationEditingTest, ANameInTheCellOpensNoListButItsButtonListsEveryCode) {
  person.InModal("w_select", [](rt::Window& window) {
    auto& list = dynamic_cast<host::w_select&>(window);
    // All three shift codes are listed although the cell holds 夜班: the button does not use the
    // cell's text as a filter.
    EXPECT_EQ(list.StatementRowCount(), 3);
    list.Cancel();
  });
  Edit([&](w_hlzlpj_fp& editor) {
    editor.dw_1->SetColumn("pbmc");
    // The cell still holds the stored name 夜班, not a typed code, so Enter opens nothing. The
    // scripted action stays queued for the button below, and the counts 0 and then 1 show which of
    // the two opened the list.
    editor.dw_1->PersonKey(rt::KeyCode::Enter);
    EXPECT_EQ(TimesOpened("w_select"), 0u);
    PressButton(editor, "cb_pbmc");
    EXPECT_EQ(TimesOpened("w_select"), 1u);
    // Nothing picked: the form stays as it was.
    EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "pbmc")), "夜班");
    EXPECT_FALSE(editor.cb_save->enabled);
  });
}

TEST_F(ReevaluationEditingTest, ATypedQuoteIsSearchedForAsTyped) {
  person.InModal("w_select", [](rt::Window& window) {
    auto& list = dynamic_cast<host::w_select&>(window);
    // If the typed quote ended the SQL literal, the OR part would be true for every row and all
    // codes would be listed. Zero rows shows that the whole text was compared as a prefix.
    EXPECT_EQ(list.StatementRowCount(), 0);
    list.Cancel();
  });
  Edit([](w_hlzlpj_fp& editor) {
    editor.dw_1->SetColumn("pbmc");
    editor.dw_1->PersonType("y' OR 'a'='a");
    editor.dw_1->PersonKey(rt::KeyCode::Enter);
  });
  // The list opens even when nothing matches, and the statement with the quote in it raises no
  // database error.
  EXPECT_EQ(TimesOpened("w_select"), 1u);
  EXPECT_TRUE(person.database_errors().empty());
}

TEST_F(ReevaluationEditingTest, DepartmentsOfferedFollowTheUsersScope) {
  struct Case {
    const char* level;
    const char* ksdm;
    std::vector<std::string> offered;
  };
  // Level 1 sees all six departments whatever its own is. Level 2 in 0102 sees two, its neighbour
  // 0101 among them. Level 2 with the shorter code 010 sees none, so a partial code does not widen
  // the scope.
  const std::vector<Case> cases = {
      {"1", "0900", {"护理部", "心内科病区", "呼吸内科病区", "普外科病区", "骨科病区", "重症医学科"}},
      {"2", "0102", {"心内科病区", "呼吸内科病区"}},
      {"2", "010", {}},
  };
  for (const Case& c : cases) {
    LogOn("10001", c.ksdm, c.level);
    person.InModal("w_select", [&](rt::Window& window) {
      auto& list = dynamic_cast<host::w_select&>(window);
      EXPECT_EQ(Offered(list, "c2"), c.offered) << c.ksdm;
      // PickRow answers the picked row, so anything but 1 means an empty list. It is then
      // cancelled, since there is nothing to confirm.
      if (list.PickRow(1) == 1) {
        list.Confirm();
      } else {
        list.Cancel();
      }
    });
    Edit([&](w_hlzlpj_fp& editor) {
      PressButton(editor, "cb_ksmc");
      if (c.offered.empty()) return;
      EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "ksmc")), c.offered.front());
      // The first offered row is taken. For level 2 that is 0101, not the user's own 0102, so the
      // code must come from the pick and not from the log-on.
      EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "ksdm")), c.level[0] == '1' ? "0900" : "0101");
      EXPECT_EQ(editor.dw_1->Describe("ksmc.color"), kChanged);
      EXPECT_TRUE(editor.cb_save->enabled);
    });
  }
}

TEST_F(ReevaluationEditingTest, ADepartmentGoneSinceTheListWasReadIsNotTaken) {
  person.InModal("w_select", [this](rt::Window& window) {
    auto& list = dynamic_cast<host::w_select&>(window);
    // The order matters: the row is picked while the department exists, the department is deleted
    // with the list still open, and only then is the pick confirmed. The form keeps 0101 and its
    // name, so the confirmed code is looked up again before it is taken.
    list.PickRow(4);
    Exec("DELETE FROM ksdmb WHERE ksdm = '0201'");
    list.Confirm();
  });
  Edit([](w_hlzlpj_fp& editor) {
    PressButton(editor, "cb_ksmc");
    EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "ksmc")), "心内科病区");
    EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "ksdm")), "0101");
    EXPECT_FALSE(editor.cb_save->enabled);
  });
}

TEST_F(ReevaluationEditingTest, PickListOpensBesideTheColumnOrAtTheTopWhenItLiesLower) {
  struct Case {
    int32_t height;
    bool at_top;
  };
  for (const Case& c : std::vector<Case>{{2300, false}, {10, true}}) {
    // Shared by both callbacks. The editor's callback must set it before the Enter key, because
    // the list's callback reads it while that key is still being handled. It stays 0 for the case
    // at the top.
    int32_t expected_y = 0;
    person.InModal("w_select", [&](rt::Window& window) {
      EXPECT_EQ(window.y, expected_y) << c.height;
      dynamic_cast<host::w_select&>(window).Cancel();
    });
    Edit([&](w_hlzlpj_fp& editor) {
      // Changed after the editor has opened: the position is worked out from the height at the
      // moment the list opens.
      editor.height = c.height;
      if (!c.at_top) {
        expected_y = editor.dw_1->y + std::stoi(editor.dw_1->Describe("datawindow.header.height"));
      }
      editor.dw_1->SetColumn("pbmc");
      editor.dw_1->PersonType("yb");
      editor.dw_1->PersonKey(rt::KeyCode::Enter);
    });
  }
}

TEST_F(ReevaluationEditingTest, StaffButtonPicksTheCopysEvaluators) {
  // Stored before the editor opens, so the picker starts with one chosen person.
  AddEvaluator("hl_vomrak_pjz_fp", kNight, 1, "10001");
  person.InModal("w_hlryxz", [](rt::Window& window) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(window);
    EXPECT_EQ(picker.Key(), "PJZ_FP");
    EXPECT_EQ(picker.RecordNumber(), kNight);
    // The stored evaluator is offered as chosen already.
    EXPECT_EQ(picker.dw_chosen->RowCount(), 1);
    // One stored evaluator plus the first hit of this search makes the two rows checked in ids_pjz
    // below.
    picker.Search("0900", "吴");
    picker.AddStaff(1);
    picker.Confirm();
  });
  Edit([](w_hlzlpj_fp& editor) {
    PressButton(editor, "TB_PJZ");
    // Both names must be in the one text of the column: confirming adds to the stored evaluator
    // and does not replace her.
    const std::string pjz = Text(editor.dw_1->GetItemString(1, "pjz"));
    EXPECT_NE(pjz.find("周雅琴"), std::string::npos);
    EXPECT_NE(pjz.find("吴晓梅"), std::string::npos);
    EXPECT_TRUE(editor.cb_save->enabled);
    ASSERT_TRUE(editor.ids_pjz.IsValid());
    EXPECT_EQ(editor.ids_pjz->RowCount(), 2);
  });
  // Left without confirming: the picks are not handed to the main window.
  EXPECT_FALSE(window->ids_pjz_fp.IsValid());
}

TEST_F(ReevaluationEditingTest, DateWindowFillsTheDateOrChangesNothing) {
  // The empty answer stands for cancelling the window, which must leave the copy's own date
  // 2026-03-21, its colour and the save button as they were.
  for (const std::string answer : {"", "2026-12-01"}) {
    person.InModal("w_date", [&](rt::Window& window) {
      auto& date = dynamic_cast<host::w_date&>(window);
      if (answer.empty()) {
        date.Cancel();
      } else {
        date.TypeDate(answer);
        date.Confirm();
      }
    });
    Edit([&](w_hlzlpj_fp& editor) {
      PressButton(editor, "calendar_pjrq");
      // Only the date part is compared; the copy's time of 08:00 is left out.
      const std::string shown =
          Text(rt::String(editor.dw_1->GetItemDateTime(1, "pjrq"), Value("yyyy-mm-dd")));
      EXPECT_EQ(shown, answer.empty() ? "2026-03-21" : answer);
      EXPECT_EQ(editor.cb_save->enabled, !answer.empty());
      EXPECT_EQ(editor.dw_1->Describe("pjrq.color") == kChanged, !answer.empty());
    });
  }
}

TEST_F(ReevaluationEditingTest, DateWindowOpensBelowTheHeaderOrHigherWhenRoomIsMissing) {
  int32_t base = 0;
  // A first opening only measures where the header ends. No window is scripted for it, and none
  // opens.
  Edit([&](w_hlzlpj_fp& editor) {
    base = editor.dw_1->y + std::stoi(editor.dw_1->Describe("datawindow.header.height"));
  });
  struct Case {
    int32_t height;
    int32_t y;
  };
  // The limit is tested on both sides. With 796 units below `base` the window opens at `base`;
  // with 795, one short, it moves up by 796. A height of 10 gives 0, so the position does not turn
  // negative.
  const std::vector<Case> cases = {{base + 796, base}, {base + 795, base - 796}, {10, 0}};
  for (const Case& c : cases) {
    person.InModal("w_date", [&](rt::Window& window) {
      EXPECT_EQ(window.y, c.y) << c.height;
      dynamic_cast<host::w_date&>(window).Cancel();
    });
    Edit([&](w_hlzlpj_fp& editor) {
      editor.height = c.height;
      PressButton(editor, "calendar_pjrq");
    });
  }
}

TEST_F(ReevaluationEditingTest, ARefusedRelogOnAndAnUnknownButtonChangeNothing) {
  person.InModal("w_login", [](rt::Window& window) { dynamic_cast<host::w_login&>(window).Cancel(); });
  Edit([](w_hlzlpj_fp& editor) {
    // This button asks for a log-on, which is cancelled, so the signature stays null. The next
    // name opens no window and changes nothing, which leaves the count of log-on windows at 1.
    PressButton(editor, "bb_hszqm");
    PressButton(editor, "ib_jcmc");
    EXPECT_TRUE(editor.dw_1->GetItemString(1, "hszqm").IsNull());
    EXPECT_FALSE(editor.cb_save->enabled);
  });
  EXPECT_EQ(TimesOpened("w_login"), 1u);
}

}  // namespace
}  // namespace kestrova::testing
