// The staff picker w_hlryxz opened as the staff buttons open it, over a
// window that keeps staff lists the way the main window does, a person's
// part played by the scripted front end.

#include "module/host/w_hlryxz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_base.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow_control.h"
#include "runtime/names.h"
#include "runtime/object.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/support/module_fixture.h"

namespace {

using host::w_hlryxz;
using rt::Value;

// A window that keeps one staff list per key, as the main window does, and
// hands it to the picker and takes it back.
class w_owner : public host::w_base {
 public:
  // Both events get the list's key as their first argument and a DataWindow control as the second.
  // yrb_getstaff fills the picker's control from `kept`; yrb_setstaff copies the control's rows
  // back into `kept`. Each handler also records the key, so a test can tell whether and how often
  // it was called.
  w_owner() {
    SetClassName("w_owner");
    ExtendEvent("yrb_getstaff", [this](rt::EventCall& call) -> rt::EventResult {
      asked.push_back(call.args().String(0));
      auto target = call.args().Object(1).As<rt::DataWindowControl>();
      // Before a list has been kept there is no store at all, and an empty store has no rows from
      // 1 on to copy. In both cases the picker's control is left as it came.
      if (kept.IsValid() && kept->RowCount() > 0) {
        kept->RowsCopy(1, kept->RowCount(), rt::DwBuffer::Primary, *target, 1,
                       rt::DwBuffer::Primary);
      }
      return std::nullopt;
    });
    ExtendEvent("yrb_setstaff", [this](rt::EventCall& call) -> rt::EventResult {
      taken.push_back(call.args().String(0));
      auto source = call.args().Object(1).As<rt::DataWindowControl>();
      // A new store with the source's own data object gives the copy the same columns and replaces
      // the earlier list instead of adding to it.
      kept.Create(source->DataObject());
      // With no rows chosen the new store stays empty, so handing back an empty choice clears the
      // kept list.
      if (source->RowCount() > 0) {
        source->RowsCopy(1, source->RowCount(), rt::DwBuffer::Primary, *kept, 1,
                         rt::DwBuffer::Primary);
      }
      return std::nullopt;
    });
  }
  // Holds one list, whatever the key: the handlers record the key but do not choose a store by it.
  // A test that needs the contents should work with one key. It is unset until a test or
  // yrb_setstaff creates it.
  rt::Owner<rt::DataStore> kept;
  // The keys in the order of the calls; `taken` staying empty is how a test sees that nothing was
  // handed back.
  std::vector<std::string> asked;
  std::vector<std::string> taken;
};

// A window that keeps no staff lists.
class w_plain : public host::w_base {
 public:
  w_plain() { SetClassName("w_plain"); }
};

// Logs on staff member 10007 of department 0101 and makes the two openers known by name. A test
// opens an opener first, then the picker over it with OpenPicker, and looks at the opener's lists
// after the picker has gone.
class WHlryxzTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The picker starts its search in the department given here, so the rows that the tests
    // address by number depend on it.
    LogOn("10007", "0101", "2");
    app->environment().registry().Register<w_owner>("w_owner");
    app->environment().registry().Register<w_plain>("w_plain");
  }

  // The parameter has three parts divided by ^: record number, list key and the words for the
  // title, as in "1234^FSZ^发 生 者". The title part may be empty.
  void OpenPicker(const std::string& parameter, std::function<void(w_hlryxz&)> act) {
    person.InModal("w_hlryxz", [act](rt::Window& window) { act(dynamic_cast<w_hlryxz&>(window)); });
    rt::OpenWithParm("w_hlryxz", parameter);
  }

  // The texts of column `column` of the grid's rows.
  static std::vector<std::string> Column(rt::DataWindowBase& dw, const char* column) {
    std::vector<std::string> texts;
    // DataWindow rows count from 1, unlike the vector returned, so row 2 is found at index 1.
    for (long row = 1; row <= dw.RowCount(); ++row) {
      Value text = dw.GetItemString(row, column);
      // A null is written out as a word to keep it apart from an empty text.
      texts.push_back(text.IsNull() ? "<null>" : text.AsString());
    }
    return texts;
  }

  // Keeps staff member 10015 as the window's list of persons involved, with
  // a department determination of its own.
  rt::Ref<w_owner> OpenOwnerKeeping10015() {
    auto owner = rt::Open("w_owner").As<w_owner>();
    owner->kept.Create("d_vomrak_fsz");
    // InsertRow(0) appends a row and returns its number, which the SetItem calls need.
    const long row = owner->kept->InsertRow(0);
    owner->kept->SetItem(row, "id", Value("10015"));
    owner->kept->SetItem(row, "xm", Value("李婷"));
    // This value exists only in the kept row, so finding it again after a round trip shows that
    // the row was carried along and not read anew. No order or record number is set, so those must
    // come from the picker.
    owner->kept->SetItem(row, "ksdx", Value("一般缺陷"));
    return owner;
  }
};

TEST_F(WHlryxzTest, ThePersonsChosenGoBackToTheOpenerNumberedAndWithTheRecordNumber) {
  auto owner = OpenOwnerKeeping10015();
  OpenPicker("1234^FSZ^发 生 者", [&](w_hlryxz& picker) {
    EXPECT_EQ(picker.title, "选择护理人员－发 生 者");
    EXPECT_EQ(picker.Key(), "FSZ");
    EXPECT_EQ(picker.RecordNumber(), 1234);
    EXPECT_EQ(picker.dw_chosen->DataObject(), "d_vomrak_fsz");
    EXPECT_EQ(Column(*picker.dw_chosen, "id"), std::vector<std::string>{"10015"});
    // The search starts in the user's own department.
    EXPECT_EQ(picker.sle_ks->text, "0101");
    EXPECT_EQ(Column(*picker.dw_staff, "id"),
              (std::vector<std::string>{"10007", "10015", "10022"}));
    // Row 3 is 10022, which is new. Row 2 is 10015, already chosen, and is refused with a notice.
    // Row 4 lies past the three rows found and is refused silently, which is why one notice is
    // expected at the end.
    EXPECT_EQ(picker.AddStaff(3), 1);
    EXPECT_EQ(picker.AddStaff(2), -1);
    EXPECT_EQ(picker.AddStaff(4), -1);
    EXPECT_TRUE(rt::PersonClick(picker, "cb_ok"));
  });
  EXPECT_EQ(owner->asked, std::vector<std::string>{"FSZ"});
  EXPECT_EQ(owner->taken, std::vector<std::string>{"FSZ"});
  rt::DataStore& kept = *owner->kept;
  EXPECT_EQ(Column(kept, "id"), (std::vector<std::string>{"10015", "10022"}));
  // The kept person's determination survives, while the person just added has none yet.
  EXPECT_EQ(Column(kept, "ksdx"), (std::vector<std::string>{"一般缺陷", "<null>"}));
  // Neither number was set on the kept row: the order numbers run from 1 and the record number
  // comes from the open parameter.
  EXPECT_EQ(Column(kept, "pxxh"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Column(kept, "jlxh"), (std::vector<std::string>{"1234", "1234"}));
  EXPECT_EQ(Column(kept, "xm"), (std::vector<std::string>{"李婷", "王芳"}));
  // Index 1 is the second row, the person added from the search, whose details came along from the
  // staff list.
  EXPECT_EQ(Column(kept, "ksmc2")[1], "心内科病区");
  EXPECT_EQ(Column(kept, "ksdm")[1], "0101");
  EXPECT_EQ(Column(kept, "hsjb")[1], "N1");
  EXPECT_EQ(Column(kept, "nj")[1], "2021");
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.text, "【李婷】已在所选人员中！");
}

TEST_F(WHlryxzTest, TheStaffAreSearchedByDepartmentAndName) {
  struct Case {
    const char* department;
    const char* name;
    std::vector<std::string> ids;
  };
  // A department may be given by its code or by part of its name, and blanks around it do not
  // count. Both conditions must hold, so 0101 with a name found elsewhere gives nobody. A quote or
  // a percent sign is plain text: it neither breaks the statement nor matches everybody.
  const std::vector<Case> cases = {
      {"0102", "", {"10031", "10036"}},
      {"呼吸", "", {"10031", "10036"}},
      {"", "李", {"10015"}},
      {" 0201 ", "孙", {"10045"}},
      {"0101", "张", {}},
      {"", "'", {}},
      {"%", "", {}},
  };
  auto owner = rt::Open("w_owner").As<w_owner>();
  OpenPicker("0^PJZ^", [&](w_hlryxz& picker) {
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(test.department) + "/" + test.name);
      EXPECT_EQ(picker.Search(test.department, test.name), static_cast<long>(test.ids.size()));
      EXPECT_EQ(Column(*picker.dw_staff, "id"), test.ids);
    }
    // Changing either field searches at once, without a call to Search. The department is emptied
    // first so that the name alone decides.
    EXPECT_TRUE(rt::PersonSetText(picker, "sle_ks", ""));
    EXPECT_TRUE(rt::PersonSetText(picker, "sle_xm", "杨"));
    EXPECT_EQ(Column(*picker.dw_staff, "id"), std::vector<std::string>{"10058"});
    picker.Cancel();
  });
  // Covers the quote case above: it found nobody because nothing matched, not because the
  // statement failed.
  EXPECT_TRUE(person.database_errors().empty());
}

TEST_F(WHlryxzTest, DoubleClicksAddAndTakeOutPersons) {
  auto owner = rt::Open("w_owner").As<w_owner>();
  OpenPicker("0^ZBHS^", [&](w_hlryxz& picker) {
    EXPECT_EQ(picker.title, "选择护理人员");
    picker.dw_staff->PersonDoubleClick(1, "xm");
    picker.dw_staff->PersonDoubleClick(3, "xm");
    EXPECT_EQ(Column(*picker.dw_chosen, "id"), (std::vector<std::string>{"10007", "10022"}));
    picker.dw_chosen->PersonDoubleClick(1, "xm");
    EXPECT_EQ(Column(*picker.dw_chosen, "id"), std::vector<std::string>{"10022"});
    // Taking out row 1 moved 10022 up from row 2 to row 1, so there is no row 2 any more.
    EXPECT_EQ(picker.RemoveChosen(2), -1);
    picker.Confirm();
  });
  EXPECT_EQ(Column(*owner->kept, "id"), std::vector<std::string>{"10022"});
  // A record number of 0 is written into the rows as 0 and not left null.
  EXPECT_EQ(Column(*owner->kept, "jlxh"), std::vector<std::string>{"0"});
}

TEST_F(WHlryxzTest, ACancelHandsNothingBack) {
  auto owner = OpenOwnerKeeping10015();
  for (const std::function<void(w_hlryxz&)>& leave : std::vector<std::function<void(w_hlryxz&)>>{
           [](w_hlryxz& picker) { EXPECT_TRUE(rt::PersonPressEscape(picker)); },
           [](w_hlryxz& picker) { EXPECT_EQ(rt::Close(picker), 1); },
           [](w_hlryxz& picker) { picker.Cancel(); }}) {
    OpenPicker("1234^FSZ^发 生 者", [&](w_hlryxz& picker) {
      // Row 1 of the search, 10007, is not in the kept list, so there is a change that each way of
      // leaving has to drop.
      picker.AddStaff(1);
      leave(picker);
    });
  }
  EXPECT_TRUE(owner->taken.empty());
  EXPECT_EQ(Column(*owner->kept, "id"), std::vector<std::string>{"10015"});
}

TEST_F(WHlryxzTest, AnOpenerWithoutListsShowsTheStoredListAndCannotTakeThePersons) {
  Exec(
      "INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj) VALUES (1234, '0101', "
      "TO_DATE('2026-03-05', 'yyyy-mm-dd'))");
  // Only the number and department are stored, without a name. The name expected below therefore
  // has to be looked up when the list is read.
  Exec("INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdm) VALUES (1234, 1, '10022', '0101')");
  rt::Open("w_plain");
  OpenPicker("1234^FSZ^发 生 者", [&](w_hlryxz& picker) {
    EXPECT_EQ(Column(*picker.dw_chosen, "id"), std::vector<std::string>{"10022"});
    EXPECT_EQ(Column(*picker.dw_chosen, "xm"), std::vector<std::string>{"王芳"});
    // This opener does not take the persons, so the picker reports it and stays open with the
    // choice intact; it has to be cancelled to leave.
    EXPECT_EQ(picker.Confirm(), -1);
    EXPECT_EQ(picker.state(), rt::Window::State::Open);
    picker.Cancel();
  });
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.text, "当前窗口不能接收所选的护理人员！");
}

TEST_F(WHlryxzTest, EveryStaffListOfTheButtonsOpensAndNoOtherKey) {
  rt::Open("w_owner");
  // The key picks the data object by its lower-case name: PJZ_FP opens d_vomrak_pjz_fp. The last
  // entry shows that a key in small letters works too.
  for (const char* key : {"FSZ", "FXZ", "PJZ", "ZBHS", "PJZ_FP", "ZBHS_FP", "pjz"}) {
    SCOPED_TRACE(key);
    OpenPicker(std::string("0^") + key + "^", [&](w_hlryxz& picker) {
      EXPECT_EQ(picker.dw_chosen->DataObject(), "d_vomrak_" + rt::LowerName(key));
      picker.Cancel();
    });
  }
  // A key that is no staff list, an empty key, and a parameter with no key part. The opening
  // itself throws, so no person's part is scripted.
  for (const char* parameter : {"0^HZXX^", "0^^", "1234"}) {
    SCOPED_TRACE(parameter);
    EXPECT_THROW(rt::OpenWithParm("w_hlryxz", std::string(parameter)), rt::RuntimeError);
  }
}

}  // namespace
