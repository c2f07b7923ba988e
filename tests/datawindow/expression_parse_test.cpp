// Parsing of DataWindow expressions: what is refused and why, aggregates,
// and "default<TAB>expression" property values.
#include <gtest/gtest.h>

#include <string>

#include "runtime/datawindow/expression.h"

namespace rt::dw {
namespace {

// One text that must be refused, with the message that says why.
struct BadExpression {
  const char* name;
  const char* text;
  const char* error;  // expected in the message, position included
};

void PrintTo(const BadExpression& c, std::ostream* os) { *os << c.name; }

class ParseError : public testing::TestWithParam<BadExpression> {};

// Looks for the expected words anywhere in the message, so an entry may leave out the position, as
// the one for mid() does.
TEST_P(ParseError, IsRefusedWithAPosition) {
  const BadExpression& c = GetParam();
  std::string error;
  EXPECT_FALSE(Expression::Parse(c.text, &error).has_value());
  EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error;
}

// Positions count from 1. An early end is reported one past the last character, so "1 +" gives 4.
// An unterminated text or malformed number is reported where it starts: in "hszqm = '张三" that is
// the quote at 9. A wrong argument count points at the function's name, so "1 + getrow(1)" gives
// 5.
const BadExpression kBadExpressions[] = {
    {"Empty", "", "unexpected end of expression at position 1"},
    {"Blank", "   ", "unexpected end of expression at position 4"},
    {"DanglingOperator", "1 +", "unexpected end of expression at position 4"},
    {"DoubleComparison", "a <> >= b", "unexpected '>=' at position 6"},
    {"UnclosedParenthesis", "(1 + 2", "expected ')' instead of end of expression at position 7"},
    {"MissingOperator", "a b", "unexpected 'b' at position 3"},
    {"StrayCloser", "a)", "unexpected ')' at position 2"},
    {"UnterminatedText", "hszqm = '张三", "unterminated text at position 9"},
    {"TextEndingInTilde", "'abc~", "unterminated text at position 1"},
    {"UnknownCharacter", "a $ b", "unexpected character '$' at position 3"},
    {"MalformedNumber", "12abc", "malformed number at position 1"},
    {"TwoPoints", "1.2.3", "malformed number at position 1"},
    {"NumberBeyondDecimals", "1 + 99999999999999999999999999999999",
     "number 99999999999999999999999999999999 out of range at position 5"},
    {"IfWithTwoArguments", "if(x > 0, 1)", "wrong number of arguments to if() at position 1"},
    {"GetRowWithArgument", "1 + getrow(1)", "wrong number of arguments to getrow() at position 5"},
    {"MidWithOneArgument", "mid('abc')", "wrong number of arguments to mid()"},
    {"SumOfNothing", "sum()", "wrong number of arguments to sum()"},
    {"SumOfNothingForAll", "sum(for all)", "wrong number of arguments to sum()"},
    {"EmptyArgument", "rgb(1,,3)", "unexpected ',' at position 7"},
    {"UnknownRange", "sum(kf for everything)",
     "expected all, crosstab, page or group after 'for' at position 12"},
    {"GroupWithoutLevel", "sum(kf for group)", "expected a group level after 'for group'"},
    {"GroupLevelZero", "sum(kf for group 0)", "expected a group level after 'for group'"},
    {"RangeOutsideAggregate", "string(kf for all)", "'for' in string(), which is no aggregate"},
    {"KeywordAsOperand", "1 + and", "unexpected 'and' at position 5"},
    {"NotAfterOperator", "1 + not x", "unexpected 'not' at position 5"},
};

INSTANTIATE_TEST_SUITE_P(Expressions, ParseError, testing::ValuesIn(kBadExpressions),
                         [](const auto& info) { return std::string(info.param.name); });

// A filter typed by a person may be arbitrarily deep; it is refused before
// parsing or evaluating it could exhaust the stack.
TEST(ExpressionParse, RefusesTooDeepNesting) {
  const int kLevels = 100000;
  // Four shapes that grow deep in different ways: nested parentheses, repeated minus signs, a
  // chain of additions and repeated "not". The chain has no nesting in its text, yet it must be
  // refused as well, so the limit has to count more than parentheses.
  const std::string parentheses = std::string(kLevels, '(') + "1" + std::string(kLevels, ')');
  const std::string minus = std::string(kLevels, '-') + "1";
  std::string chain = "1";
  for (int i = 0; i < kLevels; ++i) chain += " + 1";
  std::string nots;
  for (int i = 0; i < kLevels; ++i) nots += "not ";
  nots += "true";
  for (const std::string& text : {parentheses, minus, chain, nots}) {
    std::string error;
    EXPECT_FALSE(Expression::Parse(text, &error).has_value());
    EXPECT_NE(error.find("expression nested too deeply"), std::string::npos) << error;
  }
}

// The other side of the depth limit: 300 additions inside 150 pairs of parentheses must still
// parse. Whoever changes the limit has to keep this accepted and the 100000 levels above refused.
TEST(ExpressionParse, AcceptsLongSums) {
  std::string chain = "a011";
  for (int i = 0; i < 300; ++i) chain += " + if( isnull(a011),0,a011 )";
  EXPECT_TRUE(Expression::Parse(std::string(150, '(') + chain + std::string(150, ')')));
}

TEST(ExpressionParse, KeepsTheText) {
  std::optional<Expression> e = Expression::Parse("sum(kf for all)");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Text(), "sum(kf for all)");
}

// An unknown function is no parse error, whatever its arguments, and even "for all" is let
// through, though string() refuses it. Such a call evaluates to null later.
TEST(ExpressionParse, AcceptsAFunctionItDoesNotHaveWithAnyArguments) {
  EXPECT_TRUE(Expression::Parse("lookupdisplay(ksmc) + cumulative(kf for all)").has_value());
}

// The error argument may be left out; a refused text must then give an empty result without
// writing a message.
TEST(ExpressionParse, ReportsNoErrorWhenAskedForNone) {
  EXPECT_FALSE(Expression::Parse("if(").has_value());
}

struct AggregateCase {
  const char* text;
  bool aggregate;
};

class AggregateDetection : public testing::TestWithParam<AggregateCase> {};

// The answer depends on the expression's own tree: an aggregate nested in if() counts, in any
// letter case. rowcount() is none, and neither is "bzf_hj + kf_hj", since names are not followed
// to what they stand for.
TEST_P(AggregateDetection, FindsAggregatesAnywhereInTheTree) {
  std::optional<Expression> e = Expression::Parse(GetParam().text);
  ASSERT_TRUE(e.has_value()) << GetParam().text;
  EXPECT_EQ(e->IsAggregate(), GetParam().aggregate) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, AggregateDetection,
    testing::Values(AggregateCase{"sum(kf for all)", true}, AggregateCase{"count(jlxh)", true},
                    AggregateCase{"sum(zf) + sum(if(isnull(kf),0,kf) for all)", true},
                    AggregateCase{"if(x > 0, 1, MAX(kf FOR CROSSTAB))", true},
                    AggregateCase{"bzf_hj + kf_hj", false}, AggregateCase{"rowcount()", false},
                    AggregateCase{"If( getrow()=currentRow(),111,222)", false}));

// The text of a property and the two parts it must split into; an empty string marks a part that
// is absent.
struct SplitCase {
  const char* text;
  const char* default_value;
  const char* expression;
};

class PropertySplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PropertySplit, SeparatesDefaultAndExpression) {
  PropertyExpression parts = SplitPropertyExpression(GetParam().text);
  EXPECT_EQ(parts.default_value, GetParam().default_value);
  EXPECT_EQ(parts.expression, GetParam().expression);
}

// The tab separates the parts. Without one the whole text is the default, and with a leading tab
// the default is empty. A pair of quotes around the whole text is removed, but quotes inside the
// expression stay: in the case with a = 'x' the inner ones survive. Blanks around a default are
// trimmed, so " 255 " gives "255".
INSTANTIATE_TEST_SUITE_P(
    Texts, PropertySplit,
    testing::Values(
        SplitCase{"0\tIf(getrow()=currentRow(),1,2)", "0", "If(getrow()=currentRow(),1,2)"},
        SplitCase{"'0\tIf( getrow()=currentRow(),111,222)'", "0",
                  "If( getrow()=currentRow(),111,222)"},
        SplitCase{"\"16777215\tif(x = 1, 255, 0)\"", "16777215", "if(x = 1, 255, 0)"},
        SplitCase{"0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))", "0",
                  "IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))"},
        SplitCase{"1", "1", ""}, SplitCase{"'NOTNULL'", "NOTNULL", ""},
        SplitCase{" 255 ", "255", ""}, SplitCase{"", "", ""},
        SplitCase{"'0\tif(a = 'x', 1, 0)'", "0", "if(a = 'x', 1, 0)"},
        SplitCase{"\tif(x, 1, 0)", "", "if(x, 1, 0)"}));

}  // namespace
}  // namespace rt::dw
