// How a form column becomes an item value row: by the kind its type text
// names, a value is written, updated, deleted or left alone.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "module/evaluation_records/item_kind.h"
#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using evaluation::ItemKind;
using evaluation::KindOfType;
using testing::At;
using testing::Dec;

// Only the first four letters decide, so "decimal(1)" is read as DECI and its scale plays no part.
// "num" has just three letters and matches no kind, and "long" has four that name none. Both give
// None, as the empty text does.
TEST(ItemKindTest, FirstFourLettersUpperCasedChooseTheValueColumn) {
  struct Case {
    const char* cslx;
    ItemKind kind;
  };
  for (const Case& c : {Case{"number", ItemKind::Number}, Case{"decimal(1)", ItemKind::Number},
                        Case{"NUMB", ItemKind::Number}, Case{"char(1000)", ItemKind::Text},
                        Case{"char", ItemKind::Text}, Case{"datetime", ItemKind::Date},
                        Case{"Date", ItemKind::Date}, Case{"long", ItemKind::None},
                        Case{"num", ItemKind::None}, Case{"", ItemKind::None}}) {
    EXPECT_EQ(KindOfType(std::string_view(c.cslx)), c.kind) << c.cslx;
  }
  // A null type text goes in as a value instead of a string view, and gives None like the empty
  // one.
  EXPECT_EQ(KindOfType(rt::Value::Null(rt::Type::String)), ItemKind::None);
}

// A night-and-holiday header with one item column of each kind, one item
// out of the tab order and one number column that is no item.
constexpr std::string_view kItemsForm = R"json({"name": "d_test_items", "processing": "freeform",
  "columns": [
    {"name": "jlxh", "type": "number", "tabsequence": 10},
    {"name": "ksdm", "type": "char(10)"}, {"name": "pbmc", "type": "char(50)"},
    {"name": "pjrq", "type": "datetime"}, {"name": "zgksrq", "type": "datetime"},
    {"name": "zgjsrq", "type": "datetime"}, {"name": "hszqm", "type": "char(20)"},
    {"name": "hszqmrq", "type": "datetime"},
    {"name": "a011", "dbname": "db_a011", "type": "number", "tabsequence": 20},
    {"name": "a021", "dbname": "db_a021", "type": "decimal(1)", "tabsequence": 30},
    {"name": "a019", "dbname": "db_a019", "type": "char(1000)", "tabsequence": 40},
    {"name": "a018", "dbname": "db_a018", "type": "datetime", "tabsequence": 50},
    {"name": "a017", "dbname": "db_a017", "type": "date", "tabsequence": 60},
    {"name": "b011", "dbname": "db_b011", "type": "number", "tabsequence": 0},
    {"name": "b021", "dbname": "b021", "type": "number", "tabsequence": 70},
    {"name": "flag", "type": "number", "initial": "0"}]})json";

// With stored_cslx null nothing is stored beforehand and stored_value goes unused. An empty row
// means that the item must have no row after the save, whether it was deleted or never written.
struct EncodingCase {
  const char* name;
  const char* column;
  // A row stored before the save: its type text and csz1/csz2/csz3 literal.
  const char* stored_cslx;
  // Goes into SQL as a literal, so a text brings its own quotes and a date comes as a TO_DATE
  // call.
  const char* stored_value;
  rt::Value value;                 // what row 1 holds at the save
  std::optional<std::string> row;  // the item row afterwards
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, not the bytes
// of the struct.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class ItemEncodingTest : public testing::EvaluationTest,
                         public ::testing::WithParamInterface<EncodingCase> {};

// The header row is stored first and flag is set to 1, so the save takes its update path and only
// the item rows differ from case to case.
TEST_P(ItemEncodingTest, SaveLeavesTheRowItsKindAndValueCallFor) {
  const EncodingCase& c = GetParam();
  AddDefinition(kItemsForm);
  Exec("INSERT INTO hl_hlzlpj_yjjjr (jlxh) VALUES (7001)");
  if (c.stored_cslx != nullptr) {
    // The column for the old value follows from the old type text: "NUMB" is a number, so its -3
    // goes into csz2, where the save must replace it with -1.
    const std::string kind(evaluation::ValueColumn(KindOfType(std::string_view(c.stored_cslx))));
    StoreItem("hl_hlzlpj_yjjjrmx", 7001, c.column, c.stored_cslx, kind, c.stored_value);
  }
  rt::DataStore form("d_test_items");
  ASSERT_EQ(form.InsertRow(0), 1);
  form.SetItem(1, "jlxh", rt::Value(7001));
  form.SetItem(1, "flag", rt::Value(1));
  // A value that the column does not take stops the case here, before it could pass for a wrong
  // save.
  ASSERT_EQ(form.SetItem(1, c.column, c.value), 1);

  EXPECT_EQ(window->wf_update_yjjjr(form), 0);
  // The whole row is compared as type text, csz1, csz2 and csz3, so a value in the wrong column
  // fails, and so does a type text rewritten by an update.
  EXPECT_EQ(Item("hl_hlzlpj_yjjjrmx", 7001, c.column), c.row);
  EXPECT_TRUE(person.message_boxes().empty());
  EXPECT_TRUE(person.database_errors().empty());
}

// Each null carries the type of the columns it is set into, since a null value here is made for a
// type.
const rt::Value kNoNumber = rt::Value::Null(rt::Type::Decimal);
const rt::Value kNoText = rt::Value::Null(rt::Type::String);
const rt::Value kNoDate = rt::Value::Null(rt::Type::DateTime);

// A number keeps its row even when null, while an empty or null text and an empty date lose
// theirs. Only midnight of 1900-01-01 counts as the empty date here: 08:00 on that day is written.
// Blanks are not trimmed to empty. Tab order 0 shuts b011 out of both insert and update, so its
// stored -3 survives a form value of -1. b021 is in the tab order, but its dbname lacks the "db_"
// that the stored items have.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemEncodingTest,
    ::testing::Values(
        EncodingCase{"NumberWrittenWithItsTypeText", "a011", nullptr, nullptr, Dec("-2"),
                     "'number'|null|-2|null"},
        EncodingCase{"ZeroIsADeduction", "a011", nullptr, nullptr, Dec("0"),
                     "'number'|null|0|null"},
        EncodingCase{"NumberUpdatedKeepsTheTypeTextOfItsInsert", "a011", "NUMB", "-3", Dec("-1"),
                     "'NUMB'|null|-1|null"},
        EncodingCase{"EmptyNumberKeepsItsRow", "a011", "number", "-3", kNoNumber,
                     "'number'|null|null|null"},
        EncodingCase{"EmptyNumberIsStoredAtOnce", "a011", nullptr, nullptr, kNoNumber,
                     "'number'|null|null|null"},
        EncodingCase{"DecimalKeepsItsScaleInTheTypeText", "a021", nullptr, nullptr, Dec("-1.5"),
                     "'decimal(1)'|null|-1.5|null"},
        EncodingCase{"TextWritten", "a019", nullptr, nullptr, rt::Value("杂物未清理"),
                     "'char(1000)'|'杂物未清理'|null|null"},
        EncodingCase{"TextUpdated", "a019", "char(1000)", "'旧理由'", rt::Value("新理由"),
                     "'char(1000)'|'新理由'|null|null"},
        EncodingCase{"BlanksAreAValue", "a019", nullptr, nullptr, rt::Value("   "),
                     "'char(1000)'|'   '|null|null"},
        EncodingCase{"EmptyTextDeletes", "a019", "char(1000)", "'旧理由'", rt::Value(""),
                     std::nullopt},
        EncodingCase{"NullTextDeletes", "a019", "char(1000)", "'旧理由'", kNoText, std::nullopt},
        EncodingCase{"EmptyTextNeverStoredIsNoFailure", "a019", nullptr, nullptr, kNoText,
                     std::nullopt},
        EncodingCase{"DateWritten", "a018", nullptr, nullptr, rt::Value(At(1900, 1, 1, 8, 0)),
                     "'datetime'|null|null|1900-01-01 08:00:00"},
        EncodingCase{"EmptyDateDeletes", "a018", "datetime", "TO_DATE('2026-05-01', 'yyyy-mm-dd')",
                     rt::Value(At(1900, 1, 1)), std::nullopt},
        EncodingCase{"NullDateDeletes", "a018", "datetime", "TO_DATE('2026-05-01', 'yyyy-mm-dd')",
                     kNoDate, std::nullopt},
        EncodingCase{"DateColumnOfTypeDate", "a017", nullptr, nullptr,
                     rt::Value(*rt::Date::FromYmd(2026, 5, 1)),
                     "'date'|null|null|2026-05-01 00:00:00"},
        EncodingCase{"ColumnOutOfTheTabOrderKeepsItsRow", "b011", "number", "-3", Dec("-1"),
                     "'number'|null|-3|null"},
        EncodingCase{"ColumnOutOfTheTabOrderIsNotStored", "b011", nullptr, nullptr, Dec("-1"),
                     std::nullopt},
        EncodingCase{"ColumnWithoutItemNameIsNoItem", "b021", nullptr, nullptr, Dec("-1"),
                     std::nullopt}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
      // GoogleTest builds the test's name from this, so it must be unique within the suite and
      // hold only letters, digits and underscores.
      return std::string(info.param.name);
    });

// flag keeps its initial 0, so this save inserts the header itself and needs no row stored before.
TEST_F(ItemEncodingTest, HeaderColumnsAreNeverItems) {
  AddDefinition(kItemsForm);
  rt::DataStore form("d_test_items");
  ASSERT_EQ(form.InsertRow(0), 1);
  form.SetItem(1, "jlxh", rt::Value(7002));
  ASSERT_EQ(window->wf_update_yjjjr(form), 0);
  // jlxh shows that a place in the tab order does not make an item, as it has one but no "db_"
  // name. The two rows counted below are a011 and a021: b011 has tab order 0, and a019, a018 and
  // a017 are empty.
  EXPECT_EQ(Number(app->sqlca(),
                   "SELECT count(*) FROM hl_hlzlpj_yjjjrmx WHERE jlxh = 7002 AND csdm IN "
                   "('jlxh', 'ksdm', 'pjrq', 'flag', 'b021')"),
            0);
  // A number item is stored even when empty; the texts and dates are not.
  EXPECT_EQ(Number(app->sqlca(), "SELECT count(*) FROM hl_hlzlpj_yjjjrmx WHERE jlxh = 7002"), 2);
}

}  // namespace
}  // namespace kestrova
