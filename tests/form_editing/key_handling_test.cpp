// Enter in the record form: which columns look their code up, with what
// input code, and what the picture-button flag does.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

class KeyHandlingTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    NewForm("d_hlqxsb", 10);
  }

  // Presses Enter (with `keyflags`) in `column` holding `value`; the pick
  // list that opens, if any, is closed without a pick. When none opens, its
  // action is taken back: it would write into this call's `seen` later.
  std::optional<PickListSeen> EnterIn(const std::string& column, const Value& value,
                                      uint32_t keyflags = 0) {
    EXPECT_EQ(Grid().SetItem(1, column, value), 1);
    Grid().SetColumn(column);
    std::optional<PickListSeen> seen;
    PickNext(seen, "");
    Enter(keyflags);
    if (!seen.has_value()) {
      EXPECT_EQ(person.WithdrawModalActions("w_select"), 1u);
    }
    EXPECT_EQ(person.PendingModalActions(), 0u);
    return seen;
  }

  // The LIKE pattern of a statement's input code.
  static std::string Pattern(const PickListSeen& seen) {
    const size_t like = seen.sql.find("srm LIKE '");
    if (like == std::string::npos) return "<none>";
    const size_t start = like + 10;
    return seen.sql.substr(start, seen.sql.find("%'", start) - start);
  }
};

TEST_F(KeyHandlingTest, EnterLooksUpTheTypedCodeWhateverModifiersAreHeld) {
  for (uint32_t keyflags : {0u, 1u, 2u}) {
    std::optional<PickListSeen> seen = EnterIn("qxfl", Value(" ab "), keyflags);
    ASSERT_TRUE(seen.has_value()) << keyflags;
    EXPECT_EQ(Pattern(*seen), "AB");
    EXPECT_EQ(seen->title, " 输入码, 缺陷分类");
  }
}

TEST_F(KeyHandlingTest, AnEmptyColumnListsEveryCode) {
  std::optional<PickListSeen> seen = EnterIn("qxfl", Value::Null(rt::Type::String));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(Pattern(*seen), "");
}

// A column that holds a picked name opens nothing on Enter; its button still
// lists every code, and the flag is down again afterwards.
TEST_F(KeyHandlingTest, AColumnHoldingANameOpensNothingButItsButtonListsAll) {
  EXPECT_FALSE(EnterIn("qxfl", Value("给药缺陷")).has_value());
  EXPECT_FALSE(Opened("w_select"));

  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  Press("cb_qxfl");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(Pattern(*seen), "%");
  EXPECT_FALSE(window->ib_picbutton);
}

TEST_F(KeyHandlingTest, OtherColumnsAndKeysOpenNothing) {
  EXPECT_FALSE(EnterIn("fsjg", Value("经过")).has_value());
  Grid().SetColumn("qxfl");
  Grid().PersonKey(rt::KeyCode::Tab);
  EXPECT_FALSE(Opened("w_select"));
}

// A code button pressed while the pending edit is refused looks nothing up
// and leaves its flag raised: the next Enter in a code column lists every
// code even though the column holds a name.
TEST_F(KeyHandlingTest, ARefusedEditKeepsTheButtonsFlagForTheNextEnter) {
  Type("fssj", "不是日期");
  Press("cb_qxfl");
  EXPECT_FALSE(Opened("w_select"));
  EXPECT_TRUE(window->ib_picbutton);
  EXPECT_EQ(Grid().TriggerEvent("ue_keydown", {Value::Long(13), Value::Long(0)}), 1);

  // The person mends the date; the next Enter accepts it first.
  Grid().SetColumn("fssj");
  ASSERT_EQ(Grid().SetText("2026-12-01"), 1);
  std::optional<PickListSeen> seen = EnterIn("qxfl", Value("给药缺陷"));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(Pattern(*seen), "%");
  EXPECT_FALSE(window->ib_picbutton);
}

}  // namespace
}  // namespace kestrova::testing
