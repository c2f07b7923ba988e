// Reading definition files and the library, and column types.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/datawindow/column_type.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/definition.h"
#include "runtime/datawindow/library.h"
#include "tests/datawindow/engine_fixture.h"
#include "tests/datawindow/test_definitions.h"

namespace {

using rt::Value;
using rt::dw::ColumnType;
using rt::dw::Definition;

// Checks how definition JSON becomes a Definition, how a library serves such files by name, and
// how column types are spelled and convert values. The parsing tests call Definition::Parse
// directly and read the reason for a refusal from its error string. The library tests write files
// into a temporary folder, load it and ask by name: a fault of the folder or of the file names
// shows in Load, a fault inside a file only in Find. One test installs its library for the whole
// process and has to take it out again at its end. The type tests need neither files nor a
// library.
TEST(DefinitionTest, ReadsEveryPartOfAFile) {
  std::string error;
  auto d = Definition::Parse(dwtest::kReportForm, &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->name, "d_hlycsb");
  EXPECT_EQ(d->processing, rt::dw::Processing::FreeForm);
  ASSERT_EQ(d->arguments.size(), 3u);
  EXPECT_EQ(d->arguments[1].name, "ai_yhzdj");
  EXPECT_EQ(d->arguments[1].type, rt::Type::Decimal);
  EXPECT_EQ(d->arguments[2].type, rt::Type::String);
  ASSERT_EQ(d->columns.size(), 9u);
  EXPECT_EQ(d->columns[1].width, rt::dw::WidthUnit::Bytes);
  ASSERT_TRUE(d->update);
  // The key is held as column positions and not as names, so reordering the form's columns changes
  // this number.
  EXPECT_EQ(d->update->key, std::vector<int>{7});
  EXPECT_EQ(d->update->updatable.size(), 8u);
  // Objects of every kind sit in one list in a fixed order, and the property is found although its
  // name is asked for in capitals. The name check that follows stops the test if another object
  // has moved into this place.
  const rt::dw::PropertyValue* visible = d->objects[12].properties.Find("VISIBLE");
  ASSERT_EQ(d->objects[12].name, "bb_hszqm");
  ASSERT_TRUE(visible && visible->HasExpression());
  // A property with an expression still carries a constant beside it, and Constant answers that
  // part without evaluating anything.
  EXPECT_EQ(visible->Constant(), "1");
}

// The line break goes between the entries only: three entries give two breaks, and none follows
// the last one. Passing nullptr for the error text shows that a caller may do without the reason.
TEST(DefinitionTest, JoinsSelectLinesWithCarriageReturnLineFeed) {
  auto d = Definition::Parse(R"json({"name": "d_x", "processing": "grid",
      "select": ["SELECT a", "FROM t", "ORDER BY a"],
      "columns": [{"name": "a", "type": "number"}]})json",
                             nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(*d->select, "SELECT a\r\nFROM t\r\nORDER BY a");
}

struct RefusedCase {
  // Also becomes the test's name, so it has to stay unique among the cases after its other
  // characters are turned into underscores.
  const char* what;
  const char* json;
  const char* fault;  // part of the error text
};

class RefusedDefinitionTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDefinitionTest, NamesTheFault) {
  std::string error;
  EXPECT_FALSE(Definition::Parse(GetParam().json, &error));
  // The fault may stand anywhere in the message, so the text around it can change without breaking
  // the case.
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

// Each case should hold one fault only, or another check may answer first. That is why the key
// case has a SELECT: an update block without one is refused as an external source, as a later case
// shows. The case for a name used twice pairs a column "a" with a text "A", which shows that names
// are compared across kinds of object and without regard to letter case.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedDefinitionTest,
    ::testing::Values(
        RefusedCase{"json", R"json({"name": "d_x",)json", "not valid JSON"},
        RefusedCase{"no columns", R"json({"name": "d_x", "processing": "grid"})json", "missing \"columns\""},
        RefusedCase{"processing", R"json({"name": "d_x", "processing": "list", "columns": []})json",
                    "unknown processing"},
        RefusedCase{"type",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "varchar(2)"}]})json",
                    "columns[0].type: unknown column type"},
        RefusedCase{"property",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "number", "colour": 1}]})json",
                    "columns[0].colour: unknown property"},
        RefusedCase{"derived property",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "number", "coltype": "x"}]})json",
                    "unknown property"},
        RefusedCase{"expression",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "number", "visible": {"expression": "if(a >"}}]})json",
                    "expression does not parse"},
        RefusedCase{"key",
                    R"json({"name": "d_x", "processing": "grid", "select": "SELECT a FROM t", "update": {"table": "t", "key": ["b"], "updatable": ["a"]}, "columns": [{"name": "a", "type": "number"}]})json",
                    "update.key[0]: no column \"b\""},
        RefusedCase{"twice",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "number"}], "texts": [{"name": "A", "text": ""}]})json",
                    "name \"a\" used twice"},
        RefusedCase{"initial",
                    R"json({"name": "d_x", "processing": "grid", "columns": [{"name": "a", "type": "number", "initial": "x"}]})json",
                    "initial value does not fit"},
        RefusedCase{"external update",
                    R"json({"name": "d_x", "processing": "freeform", "update": {"table": "t", "key": ["a"], "updatable": ["a"]}, "columns": [{"name": "a", "type": "number"}]})json",
                    "external source has no update table"},
        RefusedCase{"sort",
                    R"json({"name": "d_x", "processing": "grid", "sort": "a A, ksmc D", "columns": [{"name": "a", "type": "number"}]})json",
                    "sort: no column \"ksmc\""},
        RefusedCase{"filter",
                    R"json({"name": "d_x", "processing": "grid", "filter": "a >", "columns": [{"name": "a", "type": "number"}]})json",
                    "filter: expression does not parse"},
        RefusedCase{"crosstab block",
                    R"json({"name": "d_x", "processing": "crosstab", "select": "SELECT a FROM t", "columns": [{"name": "a", "type": "number"}]})json",
                    "needs its crosstab block"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Google Test accepts only letters, digits and underscores in such a name, so "no columns"
      // becomes "no_columns". The cast is needed because isalnum is undefined for a negative char.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(LibraryTest, FindsObjectsWithoutRegardToCase) {
  dwtest::TempFolder folder;
  folder.Write("d_vomrak_hzxx.json", dwtest::kPatientList);
  folder.Write("notes.txt", "not a definition");
  std::string error;
  auto library = rt::dw::Library::Load(folder.path().string(), &error);
  ASSERT_TRUE(library) << error;
  // The text file is passed over without an error, and the object's name is the file name without
  // its extension.
  EXPECT_EQ(library->Names(), std::vector<std::string>{"d_vomrak_hzxx"});
  EXPECT_TRUE(library->Find("D_VOMRAK_HZXX"));
  // The whole name has to match; a known name with something added to it finds nothing.
  EXPECT_FALSE(library->Find("d_vomrak_hzxx_all"));
}

// A file that gives no definition does not stop the library from being made:
// it is refused when its name is first asked for, naming the file.
struct BrokenFileCase {
  const char* what;
  // The name without its extension is also the object name the test asks for.
  const char* file;
  const char* text;     // the file's content when the library is made
  bool removed;         // the file is gone before its first use
  const char* fault;    // how the refusal's reason begins
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(BrokenFileTest, IsRefusedWhenFirstAskedForNamingTheFile) {
  const BrokenFileCase& c = GetParam();
  dwtest::TempFolder folder;
  folder.Write(c.file, c.text);
  std::string error;
  auto library = rt::dw::Library::Load(folder.path().string(), &error);
  ASSERT_TRUE(library) << error;
  // Removed only after Load, so the library already knows the name from the folder but has never
  // read the content.
  if (c.removed) std::filesystem::remove(folder.File(c.file));
  const std::string name = std::filesystem::path(c.file).stem().string();
  // Asked twice because a refusal must repeat: the second ask has to fail with the same file and
  // reason, not with an empty one.
  for (int ask = 1; ask <= 2; ++ask) {
    std::string fault;
    EXPECT_FALSE(library->Find(name, &fault)) << "ask " << ask;
    EXPECT_TRUE(fault.starts_with(folder.File(c.file) + "：" + c.fault)) << fault;
  }
}

// The first case holds a sound definition under the wrong file name: d_other.json defines
// d_vomrak_hzxx, so asking for d_other is refused. The last one also has sound content, and it
// fails only because its file is removed before the first use.
INSTANTIATE_TEST_SUITE_P(
    LibraryTest, BrokenFileTest,
    ::testing::Values(BrokenFileCase{"AnotherName", "d_other.json", dwtest::kPatientList, false,
                                     "定义的是“d_vomrak_hzxx”"},
                      BrokenFileCase{"NoDefinition", "d_bad.json", "{", false, "not valid JSON: "},
                      BrokenFileCase{"GoneBeforeUse", "d_vomrak_hzxx.json", dwtest::kPatientList,
                                     true, "无法读取"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LibraryTest, AMissingFolderIsRefusedWhenTheLibraryIsMade) {
  dwtest::TempFolder folder;
  std::string error;
  EXPECT_FALSE(rt::dw::Library::Load(folder.File("missing"), &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// Two files of one name in different letter cases are refused at once: the
// name alone shows it, and the library could not say which one is meant.
TEST(LibraryTest, TwoFilesOfOneNameAreRefusedWhenTheLibraryIsMade) {
  dwtest::TempFolder folder;
  folder.Write("d_vomrak_hzxx.json", dwtest::kPatientList);
  // This needs a file system that tells letter cases apart; elsewhere both writes reach the same
  // file and no second name exists.
  folder.Write("D_VOMRAK_HZXX.json", dwtest::kPatientList);
  std::string error;
  EXPECT_FALSE(rt::dw::Library::Load(folder.path().string(), &error));
  EXPECT_NE(error.find("“d_vomrak_hzxx”定义了两次"), std::string::npos) << error;
}

// The process's library over a folder with one broken file: the good
// objects serve, and the broken one takes the road of a name the library
// does not know, with its reason on standard error.
TEST(LibraryTest, ServesTheGoodObjectsBesideABrokenOne) {
  dwtest::TempFolder folder;
  folder.Write("d_vomrak_hzxx.json", dwtest::kPatientList);
  folder.Write("d_bad.json", R"json({"name": "d_bad", "processing": "sheet", "columns": []})json");
  std::string error;
  std::shared_ptr<rt::dw::Library> library = rt::dw::Library::Load(folder.path().string(), &error);
  ASSERT_TRUE(library) << error;
  // The broken object is listed too, since the names come from the folder and its content has not
  // been read yet.
  EXPECT_EQ(library->Names(), (std::vector<std::string>{"d_bad", "d_vomrak_hzxx"}));
  // From here on every DataStore in the process looks its objects up in this library. The checks
  // below are EXPECTs, which let the test run on after a failure, so the reset at the end is still
  // reached.
  rt::dw::SetDataWindowLibrary(library);

  EXPECT_EQ(rt::DataStore().SetDataObject("d_vomrak_hzxx"), 1);
  rt::DataStore broken;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(broken.SetDataObject("D_BAD"), -1);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(broken.Describe("DataWindow.Column.Count"), "!");
  // The message gives the name as the caller spelled it, D_BAD, and then the file's own path,
  // d_bad.json, before the reason.
  EXPECT_NE(told.find("数据窗口 D_BAD：" + folder.File("d_bad.json") + "："), std::string::npos)
      << told;
  EXPECT_NE(told.find("unknown processing"), std::string::npos) << told;
  // Without this, later tests in the same process would still be served by a library whose folder
  // belongs to this test.
  rt::dw::SetDataWindowLibrary(nullptr);
}

// A definition is read once: after its first use it serves without its file.
TEST(LibraryTest, KeepsADefinitionOnceRead) {
  dwtest::TempFolder folder;
  folder.Write("d_vomrak_hzxx.json", dwtest::kPatientList);
  std::string error;
  auto library = rt::dw::Library::Load(folder.path().string(), &error);
  ASSERT_TRUE(library) << error;
  std::shared_ptr<const Definition> first = library->Find("d_vomrak_hzxx");
  ASSERT_TRUE(first);
  std::filesystem::remove(folder.File("d_vomrak_hzxx.json"));
  // Comparing shared pointers compares addresses, so this asks for the very same object and not
  // for an equal one read again. The other letter case must lead to the same kept entry.
  EXPECT_EQ(library->Find("D_VOMRAK_HZXX"), first);
}

struct TypeCase {
  const char* spelling;
  const char* described;  // "" when refused
};

class ColumnTypeSpellingTest : public ::testing::TestWithParam<TypeCase> {};

// Parsing and spelling together bring a type into one form: "CHAR ( 4000 )" comes back as
// "char(4000)", in small letters and without blanks.
TEST_P(ColumnTypeSpellingTest, AnswersTheEnginesSpelling) {
  std::optional<ColumnType> type = ColumnType::Parse(GetParam().spelling);
  if (*GetParam().described == '\0') {
    EXPECT_FALSE(type);
  } else {
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Spelling(), GetParam().described);
  }
}

// A width may be left out for char, but it is refused where the type takes none, as in
// datetime(2). A width that is no number and a decimal with 30 places are refused as well.
INSTANTIATE_TEST_SUITE_P(Spellings, ColumnTypeSpellingTest,
                         ::testing::Values(TypeCase{"char(20)", "char(20)"},
                                           TypeCase{"CHAR ( 4000 )", "char(4000)"},
                                           TypeCase{"char", "char"}, TypeCase{"Number", "number"},
                                           TypeCase{"decimal(1)", "decimal(1)"},
                                           TypeCase{"datetime", "datetime"},
                                           TypeCase{"date", "date"}, TypeCase{"long", "long"},
                                           TypeCase{"time", "time"}, TypeCase{"char(x)", ""},
                                           TypeCase{"datetime(2)", ""}, TypeCase{"text", ""},
                                           TypeCase{"decimal(30)", ""}));

TEST(ColumnTypeTest, ConvertsWhatFitsAndRefusesTheRest) {
  // In bytes a Chinese character counts as two, not as the three it takes in UTF-8: "护理" is 2 + 2
  // = 4 and just fits, while one more letter makes 5 and is refused. Counted in characters, four
  // Chinese characters fit the same column.
  auto char4 = *ColumnType::Parse("char(4)");
  EXPECT_EQ(*char4.Convert(Value("护理"), rt::dw::WidthUnit::Bytes), Value("护理"));
  EXPECT_FALSE(char4.Convert(Value("护理a"), rt::dw::WidthUnit::Bytes));
  EXPECT_TRUE(char4.Convert(Value("护理事件"), rt::dw::WidthUnit::Characters));
  EXPECT_EQ(*char4.Convert(Value(12), rt::dw::WidthUnit::Characters), Value("12"));
  // A char without a width sets no limit that 5000 characters would reach.
  EXPECT_TRUE(ColumnType::Parse("char")->Convert(Value(std::string(5000, 'x')),
                                                  rt::dw::WidthUnit::Characters));

  auto number = *ColumnType::Parse("number");
  EXPECT_EQ(*number.Convert(Value("1.1"), rt::dw::WidthUnit::Characters),
            Value(*rt::Decimal::Parse("1.1")));
  EXPECT_FALSE(number.Convert(Value("x"), rt::dw::WidthUnit::Characters));
  // A null is never refused as an unreadable number; it turns into a null of the column's own
  // type.
  EXPECT_EQ(*number.Convert(Value::Null(rt::Type::String), rt::dw::WidthUnit::Characters),
            Value::Null(rt::Type::Decimal));

  auto decimal1 = *ColumnType::Parse("decimal(1)");
  // The value is rounded to the column's one decimal place: cutting 92.46 off would give 92.4,
  // rounding gives 92.5.
  EXPECT_EQ(*decimal1.Convert(Value(*rt::Decimal::Parse("92.46")), rt::dw::WidthUnit::Characters),
            Value(*rt::Decimal::Parse("92.5")));

  auto whole = *ColumnType::Parse("long");
  // A long column has the 32-bit range, whatever the width of long in C++: 3000000000 is above
  // 2147483647 and is refused rather than wrapped.
  EXPECT_FALSE(whole.Convert(Value(*rt::Decimal::Parse("3000000000")), rt::dw::WidthUnit::Characters));

  auto moment = *ColumnType::Parse("datetime");
  rt::Date day = *rt::Date::FromYmd(2026, 3, 5);
  // A plain date is accepted and takes the default time; a number or a text that is no date is
  // refused.
  EXPECT_EQ(*moment.Convert(Value(day), rt::dw::WidthUnit::Characters),
            Value(rt::DateTime{day, rt::Time()}));
  EXPECT_FALSE(moment.Convert(Value(7), rt::dw::WidthUnit::Characters));
  EXPECT_FALSE(moment.Convert(Value("no date"), rt::dw::WidthUnit::Characters));
}

}  // namespace
