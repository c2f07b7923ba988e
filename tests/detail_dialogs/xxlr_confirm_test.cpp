// The detail dialog's OK and Cancel: what reaches the main window's
// datastores, its form and its save button, and what a refused list leaves.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "runtime/datawindow/datastore.h"
#include "sqldb/database.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAreArray;

// Presses OK and Cancel in the detail dialog and checks what arrives in the main window. A
// confirmed list passes through fixed steps: the pending edit is accepted, the list is checked,
// its rows go into a fresh datastore, the codec's summary is written to the form column, and
// cb_save is enabled if that summary differs from the old one. A refused or cancelled list must
// leave datastore, form and button alone. Expected summaries are built with the same codec, so the
// tests follow its format. The main window lives on between rounds, so loops reset cb_save
// themselves.
class DetailConfirmTest : public testing::DialogTest {
 protected:
  // The summary text the codec builds of `list`.
  static std::string Summary(rt::DataWindowBase& list) {
    nvo_vomrak_xxlr codec;
    std::string text;
    codec.uf_getvalue(list, text);
    return text;
  }

  // The summary text of the staff list `data_object` stored for `jlxh`.
  static std::string StoredSummary(const char* data_object, int32_t jlxh) {
    // Reads through the host's transaction into a datastore of its own, so the result reflects the
    // database and not what the main window currently holds.
    rt::DataStore stored(data_object);
    stored.SetTransObject(host::sqlca());
    // No rows is a valid answer; only a negative result counts as a failed retrieval.
    EXPECT_GE(stored.Retrieve(rt::Value(jlxh)), 0);
    return Summary(stored);
  }

  // Puts a record form that carries a deduction list into the main window:
  // its summary column kfly, the total deduction kf and the score df.
  void ShowDeductionForm() {
    AddDefinition(R"json({"name": "d_test_kfly_form", "processing": "freeform",
      "columns": [{"name": "kfly", "type": "char(0)"}, {"name": "kf", "type": "decimal(1)"},
                  {"name": "df", "type": "decimal(1)"}]})json");
    window->dw_1->SetDataObject("d_test_kfly_form");
    window->dw_1->InsertRow(0);
    // Starting totals that none of the expected results repeat, so a total left alone can be told
    // from one written anew.
    window->dw_1->SetItem(1, "kf", rt::Value(*rt::Decimal::Parse("-9")));
    window->dw_1->SetItem(1, "df", rt::Value(*rt::Decimal::Parse("91")));
    // Turned off last, so that finding it enabled later can only be the work of the dialog's OK.
    window->cb_save->enabled = false;
  }

  // Fills the deduction list of the open dialog with rows of reason, kf and
  // bzf, replacing what it showed.
  static void FillDeductions(w_vomrak_xxlr& dialog,
                             const std::vector<std::pair<const char*, const char*>>& kf_bzf) {
    dialog.dw_1->Reset();
    for (const auto& [kf, bzf] : kf_bzf) {
      const long row = dialog.dw_1->InsertRow(0);
      dialog.dw_1->SetItem(row, "kfly", rt::Value("理由"));
      dialog.dw_1->SetItem(row, "kf", rt::Value(*rt::Decimal::Parse(kf)));
      dialog.dw_1->SetItem(row, "bzf", rt::Value(*rt::Decimal::Parse(bzf)));
    }
    // Rows set by code are not a person's typing, so the button is enabled by hand to let the OK
    // run.
    dialog.cb_ok->enabled = true;
  }

  // The form's decimal in row 1 as text, compared exactly; "<null>" keeps a missing value apart
  // from a total of 0.
  std::string Decimal(const std::string& column) {
    rt::Value value = window->dw_1->GetItemDecimal(1, column);
    return value.IsNull() ? "<null>" : value.ToDecimal()->ToString();
  }
};

// One kind of list and the edit made in it. form_column belongs to the main form and column to the
// dialog's grid, even where both are called zgcs.
struct StoredBack {
  const char* key;
  int type;
  int32_t jlxh;
  const char* form_column;
  const char* column;  // the column the person edits on row 1
  const char* typed;   // left in the edit, not accepted yet
};

// Runs the same confirmation for lists of different record types in one main window, so each round
// relies on the one before having left cb_save off.
TEST_F(DetailConfirmTest, OkStoresTheRowsAsNewRowsWritesTheSummaryAndMarksTheRecord) {
  const std::vector<StoredBack> lists = {
      {"YYFX", 10, testing::kDefect, "yyfx", "yysm", "新的说明"},
      {"ZGCS", 10, testing::kDefect, "zgcs", "zgcs", "新的措施"},
      {"TSZ", 40, testing::kComplaint, "tsz", "xm", "林建国"},
      {"YCPG", 45, testing::kPressureUlcer, "ycpg", "ycdx", "1cm×1cm"},
      {"DGXX", 20, testing::kExtubation, "dgxx", "dgsm", "鼻肠管"},
      {"HZPG", 20, testing::kExtubation, "hzpg", "pgz", "轻度躁动"},
  };
  for (const StoredBack& list : lists) {
    SCOPED_TRACE(list.key);
    LoadRecord(list.type, list.jlxh);
    ASSERT_FALSE(window->cb_save->enabled);
    long rows = 0;
    InDetailDialog(std::to_string(list.jlxh) + "^" + list.key + "^x", [&](w_vomrak_xxlr& dialog) {
      // Taken inside the dialog, since its grid can no longer be asked once the dialog has closed.
      rows = dialog.dw_1->RowCount();
      TypeInto(*dialog.dw_1, 1, list.column, list.typed);
      EXPECT_TRUE(rt::PersonClick(dialog, "cb_ok"));
    });
    EXPECT_TRUE(person.unanswered().empty());
    // Points to the owner, not to a datastore, so that its validity can be checked before it is
    // dereferenced.
    rt::Owner<rt::DataStore>* stored = nullptr;
    for (auto [key, datastore] : {std::pair{"YYFX", &window->ids_yyfx}, {"ZGCS", &window->ids_zgcs},
                                  {"TSZ", &window->ids_tsz}, {"YCPG", &window->ids_ycpg},
                                  {"DGXX", &window->ids_dgxx}, {"HZPG", &window->ids_hzpg}}) {
      if (std::string(key) == list.key) stored = datastore;
    }
    ASSERT_TRUE(stored->IsValid());
    rt::DataStore& datastore = **stored;
    EXPECT_EQ(datastore.DataObject(), std::string("D_VOMRAK_") + list.key);
    ASSERT_EQ(datastore.RowCount(), rows);
    // The value still being typed when OK was pressed is stored.
    EXPECT_EQ(datastore.GetItemString(1, list.column).AsString(), list.typed);
    for (long row = 1; row <= rows; ++row) {
      // Column 0 stands for the status of the row itself. NewModified makes a later update insert
      // the row, and this must hold for rows that were read from the database as well as for new
      // ones.
      EXPECT_EQ(datastore.GetItemStatus(row, 0), rt::ItemStatus::NewModified);
    }
    EXPECT_EQ(FormText(list.form_column), Summary(datastore));
    // The comparison above would also pass if the codec left the edited column out of both texts;
    // this makes sure the typed value is really in the summary.
    EXPECT_NE(FormText(list.form_column).find(list.typed), std::string::npos);
    EXPECT_EQ(window->dw_1->Describe(std::string(list.form_column) + ".color"),
              std::to_string(host::gl_fontcolor3()));
    EXPECT_TRUE(window->cb_save->enabled);
    window->cb_save->enabled = false;  // leave the record without its question
  }
}

// The dialog starts from the row already held and its OK replaces the datastore instead of
// changing it. The reference `first` is dead after that and must not be used.
TEST_F(DetailConfirmTest, EveryConfirmationPutsAFreshDatastoreAndReleasesTheOldOneUnwritten) {
  LoadRecord(10, testing::kDefect);
  rt::DataStore& first = window->ids_zgcs.Create();
  first.SetDataObject("D_VOMRAK_ZGCS");
  first.InsertRow(0);
  first.SetItem(1, "zgcs", rt::Value("旧措施"));
  // A non-owning reference that becomes invalid when the object is destroyed, which is how the
  // release is observed below.
  rt::Ref<rt::DataStore> old = window->ids_zgcs.ref();
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "zgcs", "新措施");
    rt::PersonClick(dialog, "cb_ok");
  });
  EXPECT_FALSE(old.IsValid());
  ASSERT_TRUE(window->ids_zgcs.IsValid());
  EXPECT_THAT(Texts(*window->ids_zgcs, "zgcs"), ElementsAreArray({"新措施"}));
}

TEST_F(DetailConfirmTest, ConfirmingAnEmptiedListStoresAnEmptyDatastoreAndReopensEmpty) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    rt::PersonClick(dialog, "cb_delete");
    rt::PersonClick(dialog, "cb_delete");
    EXPECT_EQ(dialog.dw_1->RowCount(), 0);
    rt::PersonClick(dialog, "cb_ok");
  });
  // Valid but empty differs from absent: an absent datastore sends the dialog to the database,
  // while an empty one records that the person removed every row.
  ASSERT_TRUE(window->ids_zgcs.IsValid());
  EXPECT_EQ(window->ids_zgcs->DataObject(), "D_VOMRAK_ZGCS");
  EXPECT_EQ(window->ids_zgcs->RowCount(), 0);
  // The summary is an empty text, not null, which FormText would show as "<null>".
  EXPECT_EQ(FormText("zgcs"), "");
  EXPECT_TRUE(window->cb_save->enabled);
  // Until the save, the list stays empty however often it is opened again:
  // only the first new row is offered.
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    EXPECT_EQ(dialog.dw_1->RowCount(), 1);
    EXPECT_TRUE(dialog.dw_1->GetItemString(1, "zgcs").IsNull());
    rt::PersonPressEscape(dialog);
  });
}

// Counts the rows whose yydj is 首要原因: two are refused with one message, none with another, and a
// single one passes wherever it stands, as in the second of three rows. A list without rows is
// refused too, unlike the measures, which may be confirmed empty.
TEST_F(DetailConfirmTest, TheCauseAnalysisNeedsExactlyOnePrimaryCause) {
  struct Causes {
    std::vector<const char*> levels;
    const char* refusal;  // nullptr: confirmed
  };
  const std::vector<Causes> cases = {
      {{"首要原因", "首要原因"}, "\r\n您只能输入一条首要原因，请仔细核对！"},
      {{"次要原因", "次要原因"}, "\r\n您必须输入一条首要原因，请仔细核对！"},
      {{}, "\r\n您必须输入一条首要原因，请仔细核对！"},
      {{"次要原因", "首要原因", "次要原因"}, nullptr},
  };
  LoadRecord(10, testing::kDefect);
  for (const Causes& causes : cases) {
    SCOPED_TRACE(causes.levels.size());
    // Removes what an earlier round handed over, so that a valid ids_yyfx afterwards can only come
    // from this round.
    if (window->ids_yyfx.IsValid()) window->ids_yyfx.Destroy();
    window->cb_save->enabled = false;
    const size_t boxes = person.message_boxes().size();
    InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
      dialog.dw_1->Reset();
      for (const char* level : causes.levels) {
        const long row = dialog.dw_1->InsertRow(0);
        dialog.dw_1->SetItem(row, "yydj", rt::Value(level));
        dialog.dw_1->SetItem(row, "yydx", rt::Value("护士"));
      }
      dialog.cb_ok->enabled = true;
      rt::PersonClick(dialog, "cb_ok");
      EXPECT_EQ(dialog.state() == rt::Window::State::Open, causes.refusal != nullptr);
      // A confirmed dialog has already closed itself; only a refused one still has to be left.
      if (dialog.state() == rt::Window::State::Open) rt::PersonPressEscape(dialog);
    });
    if (causes.refusal == nullptr) {
      EXPECT_EQ(person.message_boxes().size(), boxes);
      ASSERT_TRUE(window->ids_yyfx.IsValid());
      EXPECT_EQ(window->ids_yyfx->RowCount(), 3);
      EXPECT_TRUE(window->cb_save->enabled);
    } else {
      // Counted after Escape as well, so the refusal is the only message: leaving this dialog
      // afterwards asks nothing.
      ASSERT_EQ(person.message_boxes().size(), boxes + 1);
      EXPECT_EQ(person.message_boxes().back().request.title, "错误");
      EXPECT_EQ(person.message_boxes().back().request.text, causes.refusal);
      EXPECT_FALSE(window->ids_yyfx.IsValid());
      EXPECT_FALSE(window->cb_save->enabled);
    }
  }
}

// Each deduction must be zero or negative. The form's kf is the sum of the rows' kf, and df is the
// sum of bzf plus kf.
TEST_F(DetailConfirmTest, DeductionsWriteTheFormsTotalsAndAPositiveOneIsRefusedBeforeStoring) {
  LoadRecord(10, testing::kDefect);
  ShowDeductionForm();
  InDetailDialog("0^KFLY^扣分理由", [&](w_vomrak_xxlr& dialog) {
    // Rows 3 and 5 are both positive. The check stops at the first, so there is one message and
    // the cursor lands on row 3 in kf.
    FillDeductions(dialog, {{"-1", "10"}, {"-1", "5"}, {"2", "3"}, {"-1", "1"}, {"4", "1"}});
    const size_t boxes = person.message_boxes().size();
    // Triggered directly instead of clicked, to get at the handler's return value, -1 for a
    // refusal.
    EXPECT_EQ(dialog.cb_ok->TriggerEvent("clicked"), -1);
    ASSERT_EQ(person.message_boxes().size(), boxes + 1);  // once, for the first offending row
    EXPECT_EQ(person.message_boxes().back().request.text, "请输入准确的扣分值！");
    EXPECT_EQ(dialog.dw_1->GetRow(), 3);
    EXPECT_EQ(dialog.dw_1->GetColumnName(), "kf");
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    // The refused rows never reach the main window.
    EXPECT_FALSE(window->ids_kfly.IsValid());
    EXPECT_EQ(Decimal("kf"), "-9");
    EXPECT_EQ(Decimal("df"), "91");
    EXPECT_FALSE(window->cb_save->enabled);

    // Gives kf = -2.5 + 0 = -2.5 and df = (10 - 2.5) + (5 + 0) = 12.5. The zero in the second row
    // shows that the limit itself is allowed.
    FillDeductions(dialog, {{"-2.5", "10"}, {"0", "5"}});
    rt::PersonClick(dialog, "cb_ok");
    EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
  });
  ASSERT_TRUE(window->ids_kfly.IsValid());
  EXPECT_EQ(window->ids_kfly->RowCount(), 2);
  EXPECT_EQ(Decimal("kf"), "-2.5");
  EXPECT_EQ(Decimal("df"), "12.5");
  EXPECT_EQ(FormText("kfly"), Summary(*window->ids_kfly));
  EXPECT_TRUE(window->cb_save->enabled);

  // Record 0 has nothing to do with these rows: the dialog reopens on the two held in ids_kfly.
  // With both deleted, the totals must be written as 0 and not stay at -2.5 and 12.5.
  InDetailDialog("0^KFLY^扣分理由", [&](w_vomrak_xxlr& dialog) {
    rt::PersonClick(dialog, "cb_delete");
    rt::PersonClick(dialog, "cb_delete");
    rt::PersonClick(dialog, "cb_ok");
  });
  EXPECT_EQ(window->ids_kfly->RowCount(), 0);
  EXPECT_EQ(Decimal("kf"), "0");
  EXPECT_EQ(Decimal("df"), "0");
  EXPECT_EQ(FormText("kfly"), "");
}

// The staff column joins two lists: the staff text comes first, then the text of the persons from
// outside. It is built anew from both at each OK and not extended from what the form shows.
TEST_F(DetailConfirmTest, OutsidePersonsFollowTheStaffTextInTheStaffColumn) {
  LoadRecord(10, testing::kDefect);
  const std::string staff = StoredSummary("D_VOMRAK_FSZ", testing::kDefect);
  // With an empty staff text the comparisons below could not show that it is kept in front.
  ASSERT_FALSE(staff.empty());
  // Without a staff datastore the staff text is read from the database and
  // the main window still holds none afterwards. Confirming twice does not
  // repeat the outside persons.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    window->cb_save->enabled = false;
    InDetailDialog("1001^FSZ_BWRY^发 生 者", [&](w_vomrak_xxlr& dialog) {
      // The second round types over the name held from the first, so an OK that appended to the
      // old column would leave both names in it.
      TypeInto(*dialog.dw_1, 1, "xm", round == 1 ? "田晓雨" : "田雨");
      rt::PersonClick(dialog, "cb_ok");
    });
    ASSERT_TRUE(window->ids_fsz_bwry.IsValid());
    EXPECT_FALSE(window->ids_fsz.IsValid());
    EXPECT_EQ(FormText("fsz"), staff + Summary(*window->ids_fsz_bwry));
    EXPECT_NE(FormText("fsz").find(round == 1 ? "田晓雨" : "田雨"), std::string::npos);
    EXPECT_TRUE(window->cb_save->enabled);
  }

  // With a staff datastore (persons picked, not saved yet) its rows give
  // the staff text, and it stays in place.
  rt::DataStore& held = window->ids_fsz.Create();
  // This one held row differs from the stored staff list, so the next summary shows which of the
  // two sources was used.
  held.SetDataObject("D_VOMRAK_FSZ");
  held.InsertRow(0);
  held.SetItem(1, "id", rt::Value("10063"));
  held.SetItem(1, "xm", rt::Value("何佳"));
  InDetailDialog("1001^FSZ_BWRY^发 生 者", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "xm", "田小雨");
    rt::PersonClick(dialog, "cb_ok");
  });
  // Compares addresses: the very same datastore must remain, not an equal copy, which also keeps
  // `held` usable in the next line.
  EXPECT_EQ(window->ids_fsz.Get(), &held);
  EXPECT_EQ(FormText("fsz"), Summary(held) + Summary(*window->ids_fsz_bwry));

  // The discoverers the same way, in their own column.
  InDetailDialog("1001^FXZ_BWRY^发 现 者", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "xm", "冯桂兰");
    rt::PersonClick(dialog, "cb_ok");
  });
  // The expected staff part is taken from the database here, as this test puts no discoverers into
  // the main window.
  EXPECT_EQ(FormText("fxz"), StoredSummary("D_VOMRAK_FXZ", testing::kDefect) +
                                 Summary(*window->ids_fxz_bwry));
}

// The staff text has to be read before the outside persons are handed over. In the other order a
// failed read would leave ids_fsz_bwry in place with a form column that does not match it.
TEST_F(DetailConfirmTest, AStaffListThatCannotBeReadStopsTheConfirmationBeforeAnythingIsStored) {
  LoadRecord(10, testing::kDefect);
  const std::string fsz = FormText("fsz");
  sqldb::Database::AddFault({.match = "FROM hl_vomrak_fsz"});
  InDetailDialog("1001^FSZ_BWRY^发 生 者", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "xm", "田晓雨");
    rt::PersonClick(dialog, "cb_ok");
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    rt::PersonPressEscape(dialog);
  });
  EXPECT_FALSE(person.database_errors().empty());
  EXPECT_FALSE(window->ids_fsz_bwry.IsValid());
  EXPECT_EQ(FormText("fsz"), fsz);
  EXPECT_FALSE(window->cb_save->enabled);
}

// What marks the record is the comparison of the old and new summary, not the fact that somebody
// typed: retyping the same measure closes the dialog normally and leaves cb_save off.
TEST_F(DetailConfirmTest, AnUnchangedSummaryClosesWithoutMarkingTheRecord) {
  LoadRecord(10, testing::kDefect);
  const std::string zgcs = FormText("zgcs");
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "zgcs", "组织全科学习查对制度并逐人考核");  // as it was
    rt::PersonClick(dialog, "cb_ok");
    EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
  });
  EXPECT_TRUE(window->ids_zgcs.IsValid());  // handed over all the same
  EXPECT_EQ(FormText("zgcs"), zgcs);
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(DetailConfirmTest, CancelAfterEditsLeavesTheMainWindowAsItWas) {
  LoadRecord(10, testing::kDefect);
  const std::string yyfx = FormText("yyfx");
  // Both ways out, the button and Escape, have to behave alike. The second round also depends on
  // the first having left nothing behind.
  for (const auto& leave : std::vector<std::function<void(w_vomrak_xxlr&)>>{
           [](w_vomrak_xxlr& dialog) { rt::PersonClick(dialog, "cb_cancel"); },
           [](w_vomrak_xxlr& dialog) { rt::PersonPressEscape(dialog); }}) {
    InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
      TypeInto(*dialog.dw_1, 1, "yysm", "改过的说明");
      rt::PersonClick(dialog, "cb_add");
      leave(dialog);
      // No answer is queued beforehand: this dialog drops the changed text and the added row
      // without asking.
      EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
    });
    EXPECT_FALSE(window->ids_yyfx.IsValid());
    EXPECT_EQ(FormText("yyfx"), yyfx);
    EXPECT_FALSE(window->cb_save->enabled);
  }
}

}  // namespace
}  // namespace kestrova
