// The handling-result dialog's commands: save into the main window, the
// roads of cancel, print while nothing is changed, and export.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/print/print_setup.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAreArray;

class HandlingCommandsTest : public testing::DialogTest {
 protected:
  // The defect report keeps only its two persons of the staff table, whose
  // rows the cases name; the person outside it has tests of its own.
  void SetUp() override {
    DialogTest::SetUp();
    Exec("DELETE FROM hl_vomrak_fsz WHERE id = '19999'");
  }
  void TearDown() override {
    rt::SetPrintFolder("");
    DialogTest::TearDown();
  }

  // The summary text of `rows` laid out as the list `data_object` shows
  // them.
  static std::string SummaryAs(const char* data_object, const rt::DataWindowBase& rows) {
    rt::DataStore view(data_object);
    if (rows.RowCount() > 0) view.SetObjectData(rows.GetObjectData());
    nvo_vomrak_xxlr codec;
    std::string text;
    codec.uf_getvalue(view, text);
    return text;
  }
};

struct Saved {
  const char* parameter;
  int type;
  int32_t jlxh;
  const char* column;      // the column the person types into on row 1
  const char* typed;       // left in the edit, not accepted yet
  const char* stored_as;   // the DataWindow object of the new datastore
  const char* shown_as;    // the grid's object, whose layout the summary takes
  const char* form_column;
};

TEST_F(HandlingCommandsTest, SaveHandsEveryRowToTheListsOwnDatastoreAndWritesTheSummary) {
  const std::vector<Saved> cases = {
      {"1001^KSRYDX^科室人员定性", 10, testing::kDefect, "ksdx", "严重缺陷", "D_VOMRAK_FSZ",
       "D_VOMRAK_KSRYDX_ALL", "ksrydx"},
      {"1001^CLRYDX^处理人员定性", 10, testing::kDefect, "cldx", "严重缺陷", "D_VOMRAK_FSZ",
       "D_VOMRAK_CLRYDX_ALL", "clrydx"},
      {"1003^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "yczg", "痊愈", "D_VOMRAK_YCPG",
       "D_VOMRAK_CLYCPG_ALL", "clycpg"},
  };
  for (const Saved& test : cases) {
    SCOPED_TRACE(test.parameter);
    LoadRecord(test.type, test.jlxh);
    ASSERT_FALSE(window->cb_save->enabled);
    rt::DataRows expected;
    InHandlingDialog(test.parameter, [&](w_vomrak_cljg& dialog) {
      if (std::string(test.column) == "yczg") {  // the second assessment's handling side
        dialog.dw_1->SetItem(2, "ycfq2", rt::Value("Ⅰ期"));
        dialog.dw_1->SetItem(2, "yczg", rt::Value("好转"));
      }
      expected = dialog.dw_1->GetObjectData();
      expected[0][dialog.dw_1->ColumnNumber(test.column) - 1] = rt::Value(test.typed);
      TypeInto(*dialog.dw_1, 1, test.column, test.typed);
      rt::PersonClick(dialog, "cb_save");
      EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
    });
    rt::Owner<rt::DataStore>& stored =
        std::string(test.stored_as) == "D_VOMRAK_FSZ" ? window->ids_fsz : window->ids_ycpg;
    ASSERT_TRUE(stored.IsValid());
    EXPECT_EQ(stored->DataObject(), test.stored_as);
    // Every row, column by column, with the value still being typed.
    EXPECT_TRUE(stored->GetObjectData() == expected);
    EXPECT_EQ(stored->GetItemStatus(1, 0), rt::ItemStatus::NewModified);
    EXPECT_EQ(FormText(test.form_column), SummaryAs(test.shown_as, *stored));
    EXPECT_TRUE(window->cb_save->enabled);
    window->cb_save->enabled = false;
    stored.Destroy();
  }
}

TEST_F(HandlingCommandsTest, TheTwoDeterminationsTravelTogetherInThePersonsRows) {
  LoadRecord(10, testing::kDefect);
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    TypeInto(*dialog.dw_1, 2, "ksdx", "严重缺陷");
    rt::PersonClick(dialog, "cb_save");
  });
  // The handling determination is recorded on the rows the department's
  // determination left: the main window's datastore, not the database.
  InHandlingDialog("1001^CLRYDX^处理人员定性", [&](w_vomrak_cljg& dialog) {
    EXPECT_EQ(dialog.dw_1->DataObject(), "D_VOMRAK_CLRYDX");
    TypeInto(*dialog.dw_1, 2, "cldx", "不构成缺陷");
    rt::PersonClick(dialog, "cb_save");
  });
  ASSERT_TRUE(window->ids_fsz.IsValid());
  EXPECT_THAT(Texts(*window->ids_fsz, "ksdx"), ElementsAreArray({"一般缺陷", "严重缺陷"}));
  EXPECT_THAT(Texts(*window->ids_fsz, "cldx"), ElementsAreArray({"一般缺陷", "不构成缺陷"}));
}

TEST_F(HandlingCommandsTest, AMissingRequiredValueStopsTheSaveBeforeAnythingIsStored) {
  LoadRecord(45, testing::kPressureUlcer);
  const std::string clycpg = FormText("clycpg");
  InHandlingDialog("1003^CLYCPG^压疮评估", [&](w_vomrak_cljg& dialog) {
    TypeInto(*dialog.dw_1, 1, "yczg", "痊愈");  // row 2 still has neither stage nor outcome
    rt::PersonClick(dialog, "cb_save");
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    EXPECT_EQ(person.message_boxes().back().request.title, "提示");
    EXPECT_EQ(dialog.dw_1->GetRow(), 2);
    EXPECT_TRUE(dialog.cb_save->enabled);
    person.AnswerMessageBox(2);
    rt::PersonPressEscape(dialog);
  });
  EXPECT_FALSE(window->ids_ycpg.IsValid());
  EXPECT_EQ(FormText("clycpg"), clycpg);
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(HandlingCommandsTest, AnUnchangedSummaryStillHandsTheRowsOverWithoutMarkingTheRecord) {
  LoadRecord(10, testing::kDefect);
  // Emptied, the list's text changes from the loaded determinations to "".
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    dialog.dw_1->Reset();
    dialog.cb_save->enabled = true;
    rt::PersonClick(dialog, "cb_save");
  });
  ASSERT_TRUE(window->ids_fsz.IsValid());
  EXPECT_EQ(window->ids_fsz->DataObject(), "D_VOMRAK_FSZ");
  EXPECT_EQ(window->ids_fsz->RowCount(), 0);
  EXPECT_EQ(FormText("ksrydx"), "");
  EXPECT_TRUE(window->cb_save->enabled);

  // Saved again as it is, the text stays "": the rows are handed over all
  // the same, and the record is not marked.
  window->cb_save->enabled = false;
  rt::Ref<rt::DataStore> previous = window->ids_fsz.ref();
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    dialog.cb_save->enabled = true;
    rt::PersonClick(dialog, "cb_save");
  });
  EXPECT_FALSE(previous.IsValid());
  EXPECT_TRUE(window->ids_fsz.IsValid());
  EXPECT_FALSE(window->cb_save->enabled);
}

struct Leaving {
  const char* name;
  bool change;
  int answer;        // to the question; 0: no question
  bool fill_row_2;   // the change passes the required-value check
  bool stays_open;
  bool stored;
};

TEST_F(HandlingCommandsTest, CancelAsksOnlyWhenSomethingChangedAndSavesOnYes) {
  const std::vector<Leaving> cases = {
      {"unchanged", false, 0, false, false, false},
      {"changed, no", true, 2, false, false, false},
      {"changed, yes", true, 1, true, false, true},
      {"changed, yes, refused", true, 1, false, true, false},
  };
  LoadRecord(45, testing::kPressureUlcer);
  for (const Leaving& test : cases) {
    SCOPED_TRACE(test.name);
    if (window->ids_ycpg.IsValid()) window->ids_ycpg.Destroy();
    const size_t boxes = person.message_boxes().size();
    host::message().doubleparm = rt::Value(7.0);
    InHandlingDialog("1003^CLYCPG^压疮评估", [&](w_vomrak_cljg& dialog) {
      if (test.change) TypeInto(*dialog.dw_1, 1, "yczg", "痊愈");
      if (test.fill_row_2) {
        dialog.dw_1->SetItem(2, "ycfq2", rt::Value("Ⅰ期"));
        dialog.dw_1->SetItem(2, "yczg", rt::Value("好转"));
      }
      if (test.answer != 0) person.AnswerMessageBox(test.answer);
      rt::PersonPressEscape(dialog);
      EXPECT_EQ(dialog.state() == rt::Window::State::Open, test.stays_open);
      if (dialog.state() == rt::Window::State::Open) {
        person.AnswerMessageBox(2);
        rt::PersonClick(dialog, "cb_cancel");
      }
    });
    if (test.answer == 0) {
      EXPECT_EQ(person.message_boxes().size(), boxes);
      EXPECT_EQ(host::message().doubleparm, rt::Value(0.0));
    } else {
      ASSERT_GT(person.message_boxes().size(), boxes);
      const rt::MessageBoxRequest& question = person.message_boxes()[boxes].request;
      EXPECT_EQ(question.title, "确认");
      EXPECT_EQ(question.text, "您对护理人员技术档案所做的改动尚未保存!\r\n请问是否要保存？");
    }
    EXPECT_EQ(window->ids_ycpg.IsValid(), test.stored);
  }
}

TEST_F(HandlingCommandsTest, PrintWaitsForTheSaveAndFollowsThePrinterSetUp) {
  LoadRecord(45, testing::kPressureUlcer);
  rt::SetPrintFolder((directory / "prints").string());
  InHandlingDialog("1003^CLYCPG^压疮评估", [&](w_vomrak_cljg& dialog) {
    person.AnswerPrintSetup(false);
    rt::PersonClick(dialog, "cb_print");
    EXPECT_EQ(person.print_setups().size(), 1u);
    EXPECT_EQ(dialog.dw_1->PrintedFile(), "");

    person.AnswerPrintSetup(true);
    rt::PersonClick(dialog, "cb_print");
    EXPECT_NE(dialog.dw_1->PrintedFile(), "");
    EXPECT_TRUE(std::filesystem::exists(dialog.dw_1->PrintedFile()));

    TypeInto(*dialog.dw_1, 1, "yczg", "痊愈");
    rt::PersonClick(dialog, "cb_print");
    EXPECT_EQ(person.message_boxes().back().request.text, "请先保存再打印！");
    EXPECT_EQ(person.message_boxes().back().request.title, "提示");
    EXPECT_EQ(person.print_setups().size(), 2u);  // no set-up asked
    person.AnswerMessageBox(2);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(HandlingCommandsTest, ExportWritesTheGridAsEditedAndLeavesItsChangesPending) {
  LoadRecord(45, testing::kPressureUlcer);
  const std::filesystem::path file = directory / "压疮评估.xlsx";
  InHandlingDialog("1003^CLYCPG^压疮评估", [&](w_vomrak_cljg& dialog) {
    TypeInto(*dialog.dw_1, 1, "yczg", "痊愈");
    person.AnswerSaveFile(file.string());
    const std::filesystem::path folder = std::filesystem::current_path();
    rt::PersonClick(dialog, "cb_export1");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::current_path(), folder);  // no application folder set
    EXPECT_TRUE(dialog.cb_save->enabled);
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    person.AnswerMessageBox(2);
    rt::PersonPressEscape(dialog);
  });
  EXPECT_EQ(person.save_files().size(), 1u);
}

}  // namespace
}  // namespace kestrova
