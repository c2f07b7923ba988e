// Change marking: edits turn the unsaved state on and mark their column, an
// edit of a report's determination or signature withdraws the signature and
// the handling result, and a retrieval turns the unsaved state off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// The signature and handling-result columns of the report forms.
const std::vector<std::string> kSignatureColumns = {"hszqm", "clbm", "clyj", "hszqmrq", "clrq"};

class ChangeMarkingTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
  }

  // A signed and handled report of form `form`.
  void SignedForm(const std::string& form, int type) {
    NewForm(form, type);
    const Value moment = Value(rt::DateTime{*rt::Date::FromYmd(2026, 12, 1), *rt::Time::FromHms(8, 0, 0)});
    for (const char* column : {"hszqm", "clbm", "clyj"}) ASSERT_EQ(Grid().SetItem(1, column, Value("x")), 1);
    ASSERT_EQ(Grid().SetItem(1, "hszqmrq", moment), 1);
    ASSERT_EQ(Grid().SetItem(1, "clrq", moment), 1);
    if (form == "d_hlqxsb") { ASSERT_EQ(Grid().SetItem(1, "cldx", Value("x")), 1); }
  }

  bool Withdrawn() {
    for (const std::string& column : kSignatureColumns) {
      if (Text(column) != "<null>") return false;
    }
    return true;
  }

  int32_t Edit(const std::string& event, const std::string& column, const std::string& data) {
    return Grid().TriggerEvent(event, {Value::Long(1), Value(column), Value(data)});
  }
};

TEST_F(ChangeMarkingTest, AKeystrokeTurnsTheUnsavedStateOnAndMarksTheColumnAtOnce) {
  NewForm("d_hlqxsb", 10);
  Type("fsjg", "患");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked("fsjg"));
  EXPECT_TRUE(Grid().EditPending());
  EXPECT_FALSE(Marked("qxfl"));
}

struct ClearingCase {
  std::string form;
  int type;
  std::string event;
  std::string column;
  bool withdraws;
};

void PrintTo(const ClearingCase& c, std::ostream* os) {
  *os << c.form << " " << c.event << " " << c.column;
}

class Clearing : public ChangeMarkingTest, public ::testing::WithParamInterface<ClearingCase> {};

// Only the department determination and the signature of a report form
// withdraw what depends on them, in either letter case, on a keystroke and
// on an accepted value alike.
TEST_P(Clearing, WithdrawsTheSignatureOnlyForItsColumns) {
  const ClearingCase& c = GetParam();
  SignedForm(c.form, c.type);
  Edit(c.event, c.column, "y");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(Withdrawn(), c.withdraws);
  if (c.form == "d_hlqxsb") { EXPECT_EQ(Text("cldx") == "<null>", c.withdraws); }
}

const ClearingCase kClearings[] = {
    {"d_hlqxsb", 10, "editchanged", "ksdx", true},
    {"d_hlqxsb", 10, "editchanged", "KSDX", true},
    {"d_hlqxsb", 10, "itemchanged", "hszqm", true},
    {"d_hlqxsb", 10, "editchanged", "qxfl", false},
    {"d_ddzcsb", 25, "editchanged", "hszqm", true},
    {"d_ddzcsb", 25, "itemchanged", "sjfl", false},
    {"d_hlycsb", 45, "itemchanged", "hszqm", true},
};

INSTANTIATE_TEST_SUITE_P(Columns, Clearing, ::testing::ValuesIn(kClearings));

// An accepted value turns the unsaved state on without colouring; a value
// the grid refuses changes neither.
TEST_F(ChangeMarkingTest, AnAcceptedValueCountsARefusedOneDoesNot) {
  NewForm("d_hlqxsb", 10);
  Type("fsjg", "经过");
  window->cb_save->enabled = false;
  ASSERT_EQ(Grid().AcceptText(), 1);
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(Text("fsjg"), "经过");

  Type("fssj", "不是日期");
  window->cb_save->enabled = false;
  EXPECT_EQ(Grid().AcceptText(), -1);
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(ChangeMarkingTest, EveryRetrievalEndsSaved) {
  NewForm("d_hlqxsb", 10);
  Type("fsjg", "经过");
  ASSERT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(Grid().Retrieve(Value(99999)), 0);
  EXPECT_FALSE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova::testing
