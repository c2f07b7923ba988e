// Evaluation of DataWindow expressions against rows, retrieval arguments,
// Describe answers and page numbers, with the expressions of the report,
// evaluation and rectification forms, the lists and the sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "runtime/datawindow/expression.h"
#include "runtime/runtime_error.h"
#include "runtime/value.h"

namespace rt::dw {
namespace {

using Row = std::map<std::string, Value>;

// The cast to unsigned char matters: std::tolower has undefined behaviour for a negative value
// other than EOF, and where char is signed the bytes of Chinese UTF-8 text are negative.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The parse result is dereferenced unchecked, so the text must be a valid decimal number.
Value Dec(std::string_view text) { return Value(*Decimal::Parse(text)); }

// A DataWindow as the evaluator sees it: rows of named values, retrieval
// arguments, computed fields (expressions over the same rows), Describe
// answers and the page layout. Names are matched in any letter case.
class TableContext : public ExpressionContext {
 public:
  // Row n of the evaluator is rows[n - 1]. Lookups lower the name asked for but not the stored
  // keys, so a test must write the keys of rows, arguments, computes and properties in lower case;
  // a key such as "KF" would not be found.
  std::vector<Row> rows;
  Row arguments;
  std::map<std::string, std::string> computes;
  std::map<std::string, std::string> properties;
  // 0 means that no row is current, since rows count from 1.
  long current_row = 0;
  // Set apart from pages: nothing derives one from the other, so a test with several pages fills
  // in both.
  long page_count = 1;
  std::vector<long> pages;  // page of each row; page 1 when not listed

  // Looks in the row first, then in the computed fields, then in the arguments, so a column hides
  // a computed field or argument of the same name. A column that holds null counts as found and
  // ends the search. With row 0, or a row past the end, the columns are skipped, but computed
  // fields and arguments still answer.
  std::optional<Value> Identifier(std::string_view name, long row) const override {
    std::string key = Lower(name);
    if (row >= 1 && row <= RowCount()) {
      const Row& values = rows[row - 1];
      if (auto it = values.find(key); it != values.end()) return it->second;
    }
    if (auto it = computes.find(key); it != computes.end()) {
      // Evaluates with this same context and row, so a computed field can name another one or hold
      // an aggregate. A field that names itself would recurse without end, and a text that does
      // not parse would dereference an empty optional.
      return Expression::Parse(it->second)->Evaluate(*this, row);
    }
    if (auto it = arguments.find(key); it != arguments.end()) return it->second;
    // An empty optional says that the name is unknown, which differs from a known name with a null
    // value. The expression sees null in both cases, as UnknownIdentifierIsNull expects.
    return std::nullopt;
  }
  long RowCount() const override { return static_cast<long>(rows.size()); }
  long CurrentRow() const override { return current_row; }
  std::string Describe(std::string_view property) const override {
    auto it = properties.find(Lower(property));
    // The answer "!" stands for a property that the test did not set;
    // DescribeAnswersTheCurrentTabOrder relies on it.
    return it == properties.end() ? "!" : it->second;
  }
  long Page(long row) const override {
    return row >= 1 && row <= static_cast<long>(pages.size()) ? pages[row - 1] : 1;
  }
  long PageCount() const override { return page_count; }
};

// Parses and evaluates in one step for the tests below. A text that does not parse is recorded as
// a failure at once, so a case that expects "null" cannot pass on the null value returned here.
// ADD_FAILURE is used because the fatal assertions need a function that returns void.
Value Evaluate(std::string_view text, const ExpressionContext& context, long row) {
  std::string error;
  std::optional<Expression> expression = Expression::Parse(text, &error);
  if (!expression) {
    ADD_FAILURE() << text << ": " << error;
    return Value();
  }
  return expression->Evaluate(context, row);
}

// The tables below fill this struct by position, so a new or moved field changes the meaning of
// every table entry.
struct Case {
  const char* name;
  std::string expression;
  std::vector<Row> rows;
  Row arguments;
  // Counted from 1; cases without rows pass 0.
  long row;
  std::string expected;  // DebugString of the value
};

// GoogleTest finds this overload through the namespace of Case and prints the name in its
// messages; without it, it would fall back to dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Five tables instantiate this suite: ReportForms, Forms, Aggregates, Find and Language. They
// share the one test body below, so a change to it affects all of them.
class ExpressionCase : public testing::TestWithParam<Case> {};

TEST_P(ExpressionCase, Evaluates) {
  const Case& c = GetParam();
  TableContext context;
  context.rows = c.rows;
  context.arguments = c.arguments;
  // Comparing the debug text checks the kind of value as well as its content: text appears in
  // single quotes and a number does not, so '5' and 5 differ, and null reads as null.
  EXPECT_EQ(DebugString(Evaluate(c.expression, context, c.row)), c.expected) << c.expression;
}

// Gives 0 for a level above 1 with a signature, else 1. The isnull test comes with the comparison
// because a null signature compared with "" is null; "true or null" is true, so not(...) becomes
// false and the result is 1. With a null level and a signature the condition is "null and true",
// which is null, and if() takes its else branch: again 1.
const char kSignatureButton[] = R"(if(ai_yhzdj > 1 and not(isnull(hszqm) or hszqm = ""),0,1))";
const char kReviewProtect[] = R"(if(ai_yhzdj < 2 and not(isnull(hszqm) or hszqm = ""),0,1))";
// Differs from kReviewProtect in the bound alone: "<= 1" against "< 2". The two agree on whole
// levels but part at 1.1, where the review expression gives 0 and this one gives 1; the cases for
// level 1.1 pin that down.
const char kHandlingProtect[] = R"(if(ai_yhzdj <= 1 and not(isnull(hszqm) or hszqm = ""),0,1))";
// Joined with "or", so a null level behaves differently here: "null or true" is true and gives 1
// when signed, while "null or false" is null and falls to 0 when unsigned.
const char kDepartmentLock[] = R"(if(ai_yhzdj > 1 or not(isnull(hszqm) or hszqm = ""),1,0))";
const char kRectificationVisible[] = R"(if( isnull(hszqm) or hszqm = "" ,1,0))";

// The level is a retrieval argument, the signature a column of the row.
std::vector<Case> ReportFormCases() {
  std::vector<Case> cases;
  // One line of the table below: what varies between the cases, without the nested braces that
  // rows and arguments need.
  struct Lock {
    const char* name;
    const char* expression;
    Value level;
    Value signature;
    const char* expected;
  };
  const Lock locks[] = {
      {"ButtonLevel1Signed", kSignatureButton, 1, "x", "1"},
      {"ButtonLevel2Signed", kSignatureButton, 2, "x", "0"},
      {"ButtonLevel2Empty", kSignatureButton, 2, "", "1"},
      {"ButtonLevel2Unsigned", kSignatureButton, 2, Value::Null(Type::String), "1"},
      {"ButtonNoLevelUnsigned", kSignatureButton, Value::Null(Type::Decimal),
       Value::Null(Type::String), "1"},
      {"ButtonNoLevelSigned", kSignatureButton, Value::Null(Type::Decimal), "张三", "1"},
      {"ReviewOpenAtLevel1_1", kReviewProtect, Dec("1.1"), "x", "0"},
      {"HandlingLockedAtLevel1_1", kHandlingProtect, Dec("1.1"), "x", "1"},
      {"HandlingOpenAtLevel1", kHandlingProtect, 1, "张三", "0"},
      {"HandlingLockedUnsigned", kHandlingProtect, 1, "", "1"},
      {"DepartmentOpenNoLevelUnsigned", kDepartmentLock, Value::Null(Type::Decimal),
       Value::Null(Type::String), "0"},
      {"DepartmentLockedNoLevelSigned", kDepartmentLock, Value::Null(Type::Decimal), "张三", "1"},
      {"DepartmentLockedLevel2", kDepartmentLock, 2, "", "1"},
      {"RectificationUnsigned", kRectificationVisible, 1, Value::Null(Type::String), "1"},
      {"RectificationEmpty", kRectificationVisible, 1, "", "1"},
      {"RectificationSigned", kRectificationVisible, 1, "张三", "0"},
  };
  for (const Lock& lock : locks) {
    // Builds a single row with the signature as its column, passes the level as an argument and
    // evaluates on row 1. The names can be kept as pointers because they are string literals,
    // which outlive the local table.
    cases.push_back({lock.name, lock.expression, {{{"hszqm", lock.signature}}},
                     {{"ai_yhzdj", lock.level}}, 1, lock.expected});
  }
  return cases;
}

// The lambda turns each case's name into the test's name. GoogleTest accepts just letters, digits
// and underscores there and refuses duplicates within one instantiation, so new cases need names
// of that form.
INSTANTIATE_TEST_SUITE_P(ReportForms, ExpressionCase, testing::ValuesIn(ReportFormCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes one row for each value, with kf as its single column. A null still makes a row, which lets
// the aggregate cases tell a skipped null from a missing row.
std::vector<Row> Deductions(std::initializer_list<Value> kf) {
  std::vector<Row> rows;
  for (const Value& v : kf) rows.push_back({{"kf", v}});
  return rows;
}

// Plain additions without isnull guards, so one null item makes the whole subtotal null. With all
// items given, the case adds -1, -0.5, -2 and -1 to zeros and gets -4.5.
const char kYjjjrSubtotal[] =
    "a011 + b011 + b021 + b031 + c011 + c021 + c031 + c041 + d011 + d021 + d031";
const char kBljcTotal[] = "100 + a011 + b011 + c011 + d011 + e011";
// Each item is guarded, so a null counts as 0. The case that uses it gives a011 as null and c011
// as -3 and leaves the other names out; unknown names are null too, so the result is -3.
const char kHlzljcSubtotal[] =
    "if( isnull(a011),0,a011 ) + if( isnull(b011),0,b011 ) + if( isnull(c011),0,c011 ) + "
    "if( isnull(d011),0,d011 ) + if( isnull(e011),0,e011 ) + if( isnull(f011),0,f011 ) + "
    "if( isnull(g011),0,g011 ) + if( isnull(h011),0,h011 ) + if( isnull(i011),0,i011 ) + "
    "if( isnull(j011),0,j011 )";
// The bounds are exclusive: 5 gives one digit place, 20 gives two, and 100 fails "100 < 100" and
// gives three.
const char kBzfFormat[] = "if(bzf_b < 10,'#分',if(bzf_b < 100,'##分','###分'))";
// rgb() packs its parts as red + 256 * green + 65536 * blue. An even row gives 236 + 256 * 242 +
// 65536 * 249 = 16380652, and an odd row gives 16777215.
const char kStripes[] = "If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))";

// Builds a row from name and value pairs; a name given twice keeps its last value. Names left out
// are unknown to the context and not stored as null.
Row Items(std::initializer_list<std::pair<const char*, Value>> items) {
  Row row;
  for (const auto& [name, value] : items) row[name] = value;
  return row;
}

// Must stay above the case tables that copy it: objects at namespace scope in one file are
// initialized in the order of their definitions, so a table placed earlier would copy a value not
// yet constructed.
const Value kNullDec = Value::Null(Type::Decimal);

// In the comparisons with null the condition is null and the else branch wins: bzf2 null gives
// '[general]' and not the blank, and 0 for "if(bzf2 = 0,1,0)". Cases with empty rows such as {{},
// {}} need nothing but the row number.
const Case kFormCases[] = {
    {"FpdfNull", "if( fpdf > 0 ,1,0)", {{{"fpdf", kNullDec}}}, {}, 1, "0"},
    {"FpdfZero", "if( fpdf > 0 ,1,0)", {{{"fpdf", Dec("0")}}}, {}, 1, "0"},
    {"FpdfNegative", "if( fpdf > 0 ,1,0)", {{{"fpdf", Dec("-1")}}}, {}, 1, "0"},
    {"FpdfScore", "if( fpdf > 0 ,1,0)", {{{"fpdf", Dec("92.5")}}}, {}, 1, "1"},
    {"BzfFormatOneDigit", kBzfFormat, {{{"bzf_b", Dec("5")}}}, {}, 1, "'#分'"},
    {"BzfFormatTwoDigits", kBzfFormat, {{{"bzf_b", Dec("20")}}}, {}, 1, "'##分'"},
    {"BzfFormatThreeDigits", kBzfFormat, {{{"bzf_b", Dec("100")}}}, {}, 1, "'###分'"},
    {"Bzf2FormatZero", "if(bzf2 = 0,' ','[general]')", {{{"bzf2", Dec("0")}}}, {}, 1, "' '"},
    {"Bzf2FormatNull", "if(bzf2 = 0,' ','[general]')", {{{"bzf2", kNullDec}}}, {}, 1,
     "'[general]'"},
    {"KfProtectNullBzf2", "if(bzf2 = 0,1,0)", {{{"bzf2", kNullDec}}}, {}, 1, "0"},
    {"KfProtectZeroBzf2", "if(bzf2 = 0,1,0)", {{{"bzf2", Dec("0")}}}, {}, 1, "1"},
    {"YjjjrSubtotalAllGiven", kYjjjrSubtotal,
     {Items({{"a011", Dec("-1")}, {"b011", Dec("-0.5")}, {"b021", Dec("0")}, {"b031", Dec("0")},
             {"c011", Dec("-2")}, {"c021", Dec("0")}, {"c031", Dec("0")}, {"c041", Dec("0")},
             {"d011", Dec("0")}, {"d021", Dec("0")}, {"d031", Dec("-1")}})},
     {}, 1, "-4.5"},
    {"YjjjrSubtotalNullItem", kYjjjrSubtotal,
     {Items({{"a011", Dec("-1")}, {"b011", kNullDec}, {"b021", Dec("0")}, {"b031", Dec("0")},
             {"c011", Dec("-2")}, {"c021", Dec("0")}, {"c031", Dec("0")}, {"c041", Dec("0")},
             {"d011", Dec("0")}, {"d021", Dec("0")}, {"d031", Dec("-1")}})},
     {}, 1, "null"},
    {"BljcTotalNullDeduction", kBljcTotal,
     {Items({{"a011", Dec("-2")}, {"b011", Dec("0")}, {"c011", Dec("0")}, {"d011", Dec("0")},
             {"e011", kNullDec}})},
     {}, 1, "null"},
    {"BljcTotal", kBljcTotal,
     {Items({{"a011", Dec("-2")}, {"b011", Dec("0")}, {"c011", Dec("-1.5")}, {"d011", Dec("0")},
             {"e011", Dec("0")}})},
     {}, 1, "96.5"},
    {"HlzljcSubtotalGuardsNulls", kHlzljcSubtotal,
     {Items({{"a011", kNullDec}, {"c011", Dec("-3")}})}, {}, 1, "-3"},
    {"StripeOddRow", kStripes, {{}, {}}, {}, 1, "16777215"},
    {"StripeEvenRow", kStripes, {{}, {}}, {}, 2, "16380652"},
    {"RgbOfTheSheet", "rgb(166,202,240)", {}, {}, 0, "15780518"},
    {"BarFirstRow", "IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))", {{}, {}}, {}, 1,
     "8421631"},
    {"BarOtherRow", "IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))", {{}, {}}, {}, 2,
     "12347757"},
    {"PrintedMark", "if(dycs > 0, '*', '')", {{{"dycs", Dec("2")}}}, {}, 1, "'*'"},
};

INSTANTIATE_TEST_SUITE_P(Forms, ExpressionCase, testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nulls are skipped, also in the divisor: the average of 1, null and 2 is 3 / 2 = 1.5. Without any
// value, sum and avg give null but count gives 0. The argument is evaluated anew on each row, so
// sum(getrow() for all) over three rows is 1 + 2 + 3 = 6. SheetScore adds 40 + 60 and then -2 - 3
// + 0, giving 95.
const Case kAggregateCases[] = {
    {"SumSkipsNulls", "sum(kf for all)", Deductions({Dec("-2"), Dec("-3"), kNullDec}), {}, 1,
     "-5"},
    {"SumOfNoRowsIsNull", "sum(kf for all)", {}, {}, 0, "null"},
    {"SumOfOnlyNullsIsNull", "sum(kf for all)", Deductions({kNullDec, kNullDec}), {}, 1, "null"},
    {"SumWithoutRangeTakesAllRows", "sum(kf)", Deductions({Dec("1.5"), Dec("2")}), {}, 2, "3.5"},
    {"SumOverCrosstabCell", "sum(kf for crosstab)", Deductions({Dec("-1"), Dec("-1")}), {}, 1,
     "-2"},
    {"SheetScore", "sum(zf) + sum(if(isnull(kf),0,kf) for all)",
     {Items({{"zf", Dec("40")}, {"kf", Dec("-2")}}), Items({{"zf", kNullDec}, {"kf", Dec("-3")}}),
      Items({{"zf", Dec("60")}, {"kf", kNullDec}})},
     {}, 3, "95"},
    {"CountSkipsNulls", "count(kf for all)", Deductions({Dec("1"), kNullDec, Dec("0")}), {}, 1,
     "2"},
    {"CountOfNoRowsIsZero", "count(id for all)", {}, {}, 0, "0"},
    {"CountWithoutRange", "count(jlxh)",
     {{{"jlxh", 7}}, {{"jlxh", 8}}, {{"jlxh", 9}}}, {}, 0, "3"},
    {"AvgSkipsNulls", "avg(kf for all)", Deductions({Dec("1"), kNullDec, Dec("2")}), {}, 1,
     "1.5"},
    {"AvgOfNoRowsIsNull", "avg(kf for all)", {}, {}, 0, "null"},
    {"MaxSkipsNulls", "max(kf for all)", Deductions({Dec("-2"), kNullDec, Dec("-3")}), {}, 1,
     "-2"},
    {"MinSkipsNulls", "min(kf for all)", Deductions({Dec("-2"), kNullDec, Dec("-3")}), {}, 1,
     "-3"},
    {"MaxOfText", "max(xm for all)", {{{"xm", "李"}}, {{"xm", "张"}}}, {}, 1, "'李'"},
    {"ArgumentSeesEachRow", "sum(getrow() for all)", {{}, {}, {}}, {}, 1, "6"},
    {"RowCount", "rowcount()", {{}, {}, {}}, {}, 2, "3"},
    {"RowCountOfNone", "rowcount()", {}, {}, 0, "0"},
};

INSTANTIATE_TEST_SUITE_P(Aggregates, ExpressionCase, testing::ValuesIn(kAggregateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 2 is the one that matches both 12 and 345. Rows 1 and 3 each differ in one key, and row 4
// has a null key, so the find cases pick their situation by row number.
std::vector<Row> Sheet() {
  return {{{"mbjlxh", 12}, {"jlxh", 344}}, {{"mbjlxh", 12}, {"jlxh", 345}},
          {{"mbjlxh", 13}, {"jlxh", 345}}, {{"mbjlxh", 12}, {"jlxh", Value::Null(Type::Long)}}};
}

// A null key follows three-valued logic. On row 4, "mbjlxh = 12" is true and "true and null" stays
// null, while "mbjlxh = 13" is false and "false and null" is false. A search has to treat both as
// no match.
const Case kFindCases[] = {
    {"BothKeysMatch", "mbjlxh = 12 and jlxh = 345", Sheet(), {}, 2, "true"},
    {"OneKeyDiffers", "mbjlxh = 12 and jlxh = 345", Sheet(), {}, 1, "false"},
    {"TemplateDiffers", "mbjlxh = 12 and jlxh = 345", Sheet(), {}, 3, "false"},
    {"NullKeyIsNoMatch", "mbjlxh = 12 and jlxh = 345", Sheet(), {}, 4, "null"},
    {"NullKeyAndFalseIsFalse", "mbjlxh = 13 and jlxh = 345", Sheet(), {}, 4, "false"},
    {"DecimalAgainstLong", "jlxh = 345", {{{"jlxh", Dec("345")}}}, {}, 1, "true"},
    {"BarIcon", "iconid = 5", {{{"iconid", 4}}, {{"iconid", 5}}}, {}, 2, "true"},
    {"NotEqual", "iconid <> 5", {{{"iconid", 4}}}, {}, 1, "true"},
};

INSTANTIATE_TEST_SUITE_P(Find, ExpressionCase, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// AndBeforeOr tells the two orders apart: with "and" first it is true or false, hence true, while
// strict left to right would end in false. Len, Mid, Left and Right count characters, not UTF-8
// bytes, and positions start at 1: mid('护理质量', 2, 2) is '理质'. A tilde escapes the next character,
// and "~t" is a tab.
const Case kLanguageCases[] = {
    {"Precedence", "1 + 2 * 3 - 4 / 2", {}, {}, 0, "5"},
    {"Parentheses", "(1 + 2) * 3", {}, {}, 0, "9"},
    {"UnaryMinus", "-2 + 5", {}, {}, 0, "3"},
    {"ExactDivision", "10 / 4", {}, {}, 0, "2.5"},
    {"DecimalLiteral", "1.1 + .9", {}, {}, 0, "2"},
    {"LiteralBeyondLong", "3000000000 + 1", {}, {}, 0, "3000000001"},
    {"TextConcatenation", "'ab' + \"cd\"", {}, {}, 0, "'abcd'"},
    {"NumberBecomesText", "'共 ' + 2 + ' 页'", {}, {}, 0, "'共 2 页'"},
    {"DecimalBecomesText", "1.5 + '分'", {}, {}, 0, "'1.5分'"},
    {"NullTextConcatenation", "xm + 'a'", {{{"xm", Value::Null(Type::String)}}}, {}, 1, "null"},
    {"TextComparisonIsExact", "'张三' = '张三 '", {}, {}, 0, "false"},
    {"TextComparisonKeepsCase", "'a' = 'A'", {}, {}, 0, "false"},
    {"TextEqual", "hszqm = '张三'", {{{"hszqm", "张三"}}}, {}, 1, "true"},
    {"TildeEscapes", "'a~'b' + \"~\"\" + 'x~ty'", {}, {}, 0, "'a'b\"x\ty'"},
    {"NotBindsLooserThanComparison", "not 1 = 2", {}, {}, 0, "true"},
    {"AndBeforeOr", "1 = 1 or 1 = 2 and 1 = 2", {}, {}, 0, "true"},
    {"NullOrTrue", "isnull(x) or x = 1", {{{"x", kNullDec}}}, {}, 1, "true"},
    {"NotOfNull", "not(x = 1)", {{{"x", kNullDec}}}, {}, 1, "null"},
    {"BooleanLiterals", "if(true and not false, 1, 0)", {}, {}, 0, "1"},
    {"UnknownIdentifierIsNull", "nosuch", {{}}, {}, 1, "null"},
    {"UnknownIdentifierInCondition", "if(nosuch = 1 or nosuch, 1, 0)", {{}}, {}, 1, "0"},
    {"UnknownFunctionIsNull", "nosuch(1, 'a') + 1", {}, {}, 0, "null"},
    {"IdentifiersInAnyCase", "HSZQM", {{{"hszqm", "x"}}}, {}, 1, "'x'"},
    {"FunctionsInAnyCase", "IsNull(X) AND ROWCOUNT() = 1 Or Not(GETROW() = 1)",
     {{{"x", kNullDec}}}, {}, 1, "true"},
    {"KeywordsInAnyCase", "SUM(KF For ALL)", Deductions({Dec("1"), Dec("2")}), {}, 1, "3"},
    {"NullConditionTakesElse", "if(x > 0, 'then', 'else')", {{{"x", kNullDec}}}, {}, 1,
     "'else'"},
    {"Mod", "mod(7, 3)", {}, {}, 0, "1"},
    {"Abs", "abs(-2.5)", {}, {}, 0, "2.5"},
    {"Round", "round(2.345, 2)", {}, {}, 0, "2.35"},
    {"Truncate", "truncate(2.349, 2)", {}, {}, 0, "2.34"},
    {"Len", "len('护理ab')", {}, {}, 0, "4"},
    {"Mid", "mid('护理质量', 2, 2)", {}, {}, 0, "'理质'"},
    {"MidToEnd", "mid('护理质量', 3)", {}, {}, 0, "'质量'"},
    {"Left", "left('护理质量', 2)", {}, {}, 0, "'护理'"},
    {"Right", "right('护理质量', 1)", {}, {}, 0, "'量'"},
    {"Trim", "trim('  a b  ')", {}, {}, 0, "'a b'"},
    {"Upper", "upper('ab1')", {}, {}, 0, "'AB1'"},
    {"Lower", "lower('AB1')", {}, {}, 0, "'ab1'"},
    {"Number", "number('12.5') + 1", {}, {}, 0, "13.5"},
    {"StringOfNumber", "string(12) + 'x'", {}, {}, 0, "'12x'"},
    {"StringNullIsNull", "string(x)", {{{"x", kNullDec}}}, {}, 1, "null"},
    {"RetrievalArgument", "adt_rq1", {}, {{"adt_rq1", 5}}, 0, "5"},
};

INSTANTIATE_TEST_SUITE_P(Language, ExpressionCase, testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows, pages and the control's state that the context, not the row, answers.
class ContextFunctions : public testing::Test {
 protected:
  TableContext context;
};

// The page count is the same from row 1 and row 3, while page() depends on the row: row 3 lies on
// page 2, so the last text is '2/2'. The numbers turn into text when joined with it.
TEST_F(ContextFunctions, PageCountJoinsTextOnEveryPage) {
  context.rows = {{}, {}, {}};
  context.pages = {1, 1, 2};
  context.page_count = 2;
  EXPECT_EQ(DebugString(Evaluate("'共 ' + pageCount() + ' 页'", context, 1)), "'共 2 页'");
  EXPECT_EQ(DebugString(Evaluate("'共 ' + pageCount() + ' 页'", context, 3)), "'共 2 页'");
  EXPECT_EQ(DebugString(Evaluate("page() + '/' + pageCount()", context, 3)), "'2/2'");
}

// getrow() is the row being evaluated and currentRow() comes from the context, so moving the
// current row from 1 to 3 swaps the two results without any change to the rows.
TEST_F(ContextFunctions, CurrentRowFollowsTheControl) {
  context.rows = {{}, {}, {}};
  const char* colour = "If( getrow()=currentRow(),111,222)";
  context.current_row = 1;
  EXPECT_EQ(DebugString(Evaluate(colour, context, 1)), "111");
  EXPECT_EQ(DebugString(Evaluate(colour, context, 3)), "222");
  context.current_row = 3;
  EXPECT_EQ(DebugString(Evaluate(colour, context, 1)), "222");
  EXPECT_EQ(DebugString(Evaluate(colour, context, 3)), "111");
}

// Describe is asked at each evaluation, so the changed property shows at once. Its answer is text,
// which is why the expression compares it with '0' in quotes.
TEST_F(ContextFunctions, DescribeAnswersTheCurrentTabOrder) {
  context.rows = {{}};
  const char* visible = R"(if( describe("ksmc.tabsequence") = '0',0,1))";
  context.properties["ksmc.tabsequence"] = "10";
  EXPECT_EQ(DebugString(Evaluate(visible, context, 1)), "1");
  context.properties["ksmc.tabsequence"] = "0";
  EXPECT_EQ(DebugString(Evaluate(visible, context, 1)), "0");
  EXPECT_EQ(DebugString(Evaluate(R"(describe("nosuch.x"))", context, 1)), "'!'");
}

// compute_xj is no column, so the context evaluates its text on the same row: -1 + 0 = -1. bzf_c
// exists nowhere, is therefore null and is guarded to 0. The total is 60 + 40 + 0 - 1 = 99.
TEST_F(ContextFunctions, ComputedFieldReferencesAnother) {
  context.rows = {Items({{"a011", Dec("-1")}, {"b011", kNullDec}, {"bzf_a", Dec("60")},
                         {"bzf_b", Dec("40")}})};
  context.computes["compute_xj"] = "if( isnull(a011),0,a011 ) + if( isnull(b011),0,b011 )";
  EXPECT_EQ(DebugString(Evaluate("if(isnull(bzf_a),0,bzf_a)+if(isnull(bzf_b),0,bzf_b)"
                                 "+if(isnull(bzf_c),0,bzf_c) + compute_xj",
                                 context, 1)),
            "99");
}

// Both fields sum over all rows, whichever row they are read on: 10 + 5 = 15 and -1.5 - 0.5 = -2,
// hence 13 on row 1 as on row 2.
TEST_F(ContextFunctions, SummaryFieldsReadOnAnyRow) {
  context.rows = {Items({{"kf", Dec("-1.5")}, {"bzf", Dec("10")}}),
                  Items({{"kf", Dec("-0.5")}, {"bzf", Dec("5")}})};
  context.computes["kf_hj"] = "sum(kf for all)";
  context.computes["bzf_hj"] = "sum(bzf for all)";
  for (long row : {1, 2}) {
    EXPECT_EQ(DebugString(Evaluate("bzf_hj + kf_hj", context, row)), "13");
  }
}

// Evaluated on row 0 without any rows, so the names can be answered by the arguments alone. In
// this format mm is the month, written with two digits, and the time of 8:30 does not appear.
TEST_F(ContextFunctions, DateFormatOfTheCrosstabHeader) {
  context.arguments["adt_rq1"] = DateTime{*Date::FromYmd(2026, 1, 2), *Time::FromHms(8, 30, 0)};
  context.arguments["adt_rq2"] = DateTime{*Date::FromYmd(2026, 3, 31), Time()};
  EXPECT_EQ(DebugString(Evaluate("string(adt_rq1, 'yyyy年mm月dd日') + ' 至 ' + "
                                 "string(adt_rq2, 'yyyy年mm月dd日')",
                                 context, 0)),
            "'2026年01月02日 至 2026年03月31日'");
}

// Aggregates run over the rows the DataWindow says they cover.
class GroupedContext : public TableContext {
 public:
  // Splits three rows into a group of rows 1 and 2 and a group of row 3. Both ends of a RowRange
  // belong to it, so {3, 3} is one row. Other ranges and group levels go to the inherited answer.
  RowRange AggregateRows(AggregateRange range, long group, long row) const override {
    if (range == AggregateRange::Group && group == 1) return row <= 2 ? RowRange{1, 2} : RowRange{3, 3};
    return TableContext::AggregateRows(range, group, row);
  }
};

// The same expression gives 1 + 2 = 3 on row 1 and 4 on row 3, because the row decides which group
// is summed; "for all" still gives 7 on row 3.
TEST(AggregateRanges, GroupRangeComesFromTheContext) {
  GroupedContext context;
  context.rows = Deductions({Dec("1"), Dec("2"), Dec("4")});
  EXPECT_EQ(DebugString(Evaluate("sum(kf for group 1)", context, 1)), "3");
  EXPECT_EQ(DebugString(Evaluate("sum(kf for group 1)", context, 3)), "4");
  EXPECT_EQ(DebugString(Evaluate("sum(kf for all)", context, 3)), "7");
}

TEST(ExpressionErrors, DivisionByZeroIsARuntimeError) {
  TableContext context;
  context.rows = {{{"x", 0}}};
  try {
    Evaluate("1 / x", context, 1);
    // Reached when nothing was thrown; without it the test would pass silently in that case. Only
    // a RuntimeError is caught below, so that its kind can be checked.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DivisionByZero);
  }
}

// Counterpart of the test above: a null divisor is not taken for zero, so it yields null and
// throws nothing.
TEST(ExpressionErrors, DivisionByNullIsNull) {
  TableContext context;
  context.rows = {{{"x", kNullDec}}};
  EXPECT_EQ(DebugString(Evaluate("1 / x", context, 1)), "null");
}

// An Expression made by its default constructor has no text and must still answer both calls. This
// differs from parsing "", which the parser refuses.
TEST(ExpressionErrors, EmptyExpressionEvaluatesToNull) {
  TableContext context;
  EXPECT_TRUE(Expression().Evaluate(context, 1).IsNull());
  EXPECT_FALSE(Expression().IsAggregate());
}

}  // namespace
}  // namespace rt::dw
