/*
 * Checks that the runtime's text functions count positions and lengths in characters from 1, not
 * in bytes. A cut that reaches past the end of a text gives what is there, a null argument gives a
 * null of the result's type, and a value of the wrong type or a number the function cannot use
 * throws RuntimeError. The tests call the functions directly and share no changing state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

const Value kNullText = Value::Null(Type::String);

TEST(TextFunctions, CountCharactersOfChineseText) {
  const Value name("发生者名单");
  // Each of these characters takes three bytes in UTF-8. A count of bytes would give 15 here, and
  // a cut at a byte offset could split a character.
  EXPECT_EQ(Len(name), Value::Long(5));
  EXPECT_EQ(Mid(name, Value(2), Value(2)), Value("生者"));
  EXPECT_EQ(Mid(name, Value(4)), Value("名单"));
  EXPECT_EQ(Left(name, Value(1)), Value("发"));
  EXPECT_EQ(Right(name, Value(2)), Value("名单"));
  EXPECT_EQ(Pos(name, Value("者")), Value::Long(3));
  // The third argument says where the search starts, but the answer still counts from the start of
  // the text: the match at 2 is passed over and the one at 5 is found.
  EXPECT_EQ(Pos(Value("有ab有ab"), Value("ab"), Value(3)), Value::Long(5));
  EXPECT_EQ(Len(Value("（）")), Value::Long(2));
  // A position found in an upper-case copy holds in the original.
  const Value select("select a from t where b = '有' and 1 = 1");
  // This works only while Upper keeps the number of characters. The match is at character 31,
  // though at byte 33, because 有 takes three bytes.
  const Value at = Pos(Upper(select), Value("AND 1 = 1"));
  EXPECT_EQ(Mid(select, at, Value(9)), Value("and 1 = 1"));
}

struct TextCase {
  Value result;
  Value expected;
};

TEST(TextFunctions, EdgesTheScriptsMeet) {
  // The calls run while the table is built, so one that throws ends the test before any row is
  // compared.
  const TextCase cases[] = {
      {Mid(Value("char(20)"), Value(1), Value(4)), Value("char")},
      {Mid(Value("ab_"), Value(1), Value(2)), Value("ab")},
      {Right(Value("ab_"), Value(1)), Value("_")},
      {Mid(Value("abc"), Value(4)), Value("")},
      {Mid(Value("abc"), Value(0)), Value("")},
      {Mid(Value("abc"), Value(2), Value(0)), Value("")},
      {Mid(Value("abc"), Value(2), Value(99)), Value("bc")},
      {Left(Value("abc"), Value(-1)), Value("")},
      {Right(Value("abc"), Value(9)), Value("abc")},
      {Pos(Value("|112|"), Value("12")), Value::Long(3)},
      {Pos(Value("|3|"), Value("12")), Value::Long(0)},
      {Pos(Value("abc"), Value("")), Value::Long(0)},
      {Pos(Value("abc"), Value("B")), Value::Long(0)},
      {Pos(Value("abab"), Value("ab"), Value(2)), Value::Long(3)},
      {Pos(Value("abab"), Value("ab"), Value(9)), Value::Long(0)},
      {Upper(Value("d_hlqxsb")), Value("D_HLQXSB")},
      {Upper(Value("d_护理a")), Value("D_护理A")},
      {Lower(Value("AbC")), Value("abc")},
      {Trim(Value("  发 生 者 ")), Value("发 生 者")},
      {LeftTrim(Value("  a ")), Value("a ")},
      {RightTrim(Value("  a ")), Value("  a")},
      {Trim(Value("   ")), Value("")},
      {Replace(Value("x AND 1 = 1 y"), Value(3), Value(9), Value("AND a = 1")),
       Value("x AND a = 1 y")},
      {Replace(Value("护理"), Value(3), Value(0), Value("单")), Value("护理单")},
      {Replace(Value("护理"), Value(9), Value(1), Value("单")), Value("护理单")},
      {Fill(Value("ab"), Value(5)), Value("ababa")},
      {Fill(Value("护"), Value(2)), Value("护护")},
      {Fill(Value(""), Value(3)), Value("")},
      {Space(Value(3)), Value("   ")},
      {Space(Value(-1)), Value("")},
      {Add(Char(Value(13)), Char(Value(10))), Value("\r\n")},
      {Char(Value(0xFF08)), Value("（")},
      {Asc(Value("A")), Value::Long(65)},
      {Asc(Value("护")), Value::Long(0x62A4)},
      {Asc(Value("")), Value::Long(0)},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.result, c.expected) << DebugString(c.expected);
}

TEST(TextFunctions, NullArgumentsGiveNull) {
  const Value results[] = {
      Mid(kNullText, Value(1)),      Mid(Value("a"), Value(), Value(1)),
      Left(kNullText, Value(1)),     Right(Value("a"), Value()),
      Upper(kNullText),              Lower(kNullText),
      Trim(kNullText),               Replace(Value("a"), Value(1), Value(1), kNullText),
      Fill(kNullText, Value(2)),     Space(Value()),
      Char(Value()),
  };
  for (const Value& r : results) EXPECT_EQ(r, kNullText);
  // The null has the type of the function's result, Long here, although the null argument is a
  // text.
  EXPECT_EQ(Len(kNullText), Value::Null(Type::Long));
  EXPECT_EQ(Pos(Value("a"), kNullText), Value::Null(Type::Long));
  EXPECT_EQ(Asc(kNullText), Value::Null(Type::Long));
}

TEST(TextFunctions, RefuseWhatIsNoText) {
  EXPECT_THROW(Len(Value(5)), RuntimeError);
  EXPECT_THROW(Upper(Value(true)), RuntimeError);
  // Replace is stricter than Mid, which answers a start of 0 with an empty text. A start past the
  // end is no error for either.
  EXPECT_THROW(Replace(Value("abc"), Value(0), Value(1), Value("x")), RuntimeError);
  EXPECT_THROW(Replace(Value("abc"), Value(1), Value(-1), Value("x")), RuntimeError);
  EXPECT_THROW(Char(Value(0)), RuntimeError);
  // 0xD800 is a surrogate, which has no valid UTF-8 form.
  EXPECT_THROW(Char(Value(0xD800)), RuntimeError);
}

TEST(TextFunctions, KeepBytesThatAreNoCharacters) {
  // A stray byte counts as one character and is never dropped by a cut.
  const Value broken(std::string("a\xFF" "b"));
  EXPECT_EQ(Len(broken), Value::Long(3));
  EXPECT_EQ(Mid(broken, Value(2), Value(1)), Value(std::string("\xFF")));
  EXPECT_EQ(Asc(Mid(broken, Value(2))), Value::Long(0xFF));
}

}  // namespace
}  // namespace rt
