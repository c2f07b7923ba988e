// The host's services: msg, the picture button's tag, the utility
// functions and the transaction class's commit and rollback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/host/u_ownbtn.h"
#include "runtime/builtins.h"
#include "runtime/scripted_frontend.h"

namespace {

using rt::Value;

class HostServiceTest : public ::testing::Test {
 protected:
  // Declared before the application, which takes it by reference when it is built.
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
};

// In these cases the first integer picks the icon, the second the buttons and the third the
// default button. For 2,2,2 that gives an information box with yes and no, and the second button
// as default, so a deletion is not confirmed by default. Values out of range fall back to a plain
// notice instead of failing.
TEST_F(HostServiceTest, MsgChoosesTheBoxByItsThreeIntegers) {
  struct Case {
    int a, b, c;
    rt::Icon icon;
    rt::Buttons buttons;
    int default_button;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, rt::Icon::StopSign, rt::Buttons::Ok, 1},        // error
      {2, 1, 1, rt::Icon::Information, rt::Buttons::Ok, 1},     // notice
      {2, 2, 1, rt::Icon::Information, rt::Buttons::YesNo, 1},  // question
      {2, 2, 2, rt::Icon::Information, rt::Buttons::YesNo, 2},  // delete confirmation
      {9, 9, 9, rt::Icon::Information, rt::Buttons::Ok, 1},     // out of range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b) + "," + std::to_string(c.c));
    rt::MessageBoxRequest request = host::MsgRequest("确认", "text", c.a, c.b, c.c);
    EXPECT_EQ(request.icon, c.icon);
    EXPECT_EQ(request.buttons, c.buttons);
    EXPECT_EQ(request.default_button, c.default_button);
  }
}

TEST_F(HostServiceTest, MsgAsksThroughTheFrontEndAndAnswersTheButton) {
  // Queues one answer, which the first call uses up.
  frontend.AnswerMessageBox(2);
  EXPECT_EQ(host::msg("确认", "您确认要退出vomrak吗？", 2, 2, 1), 2);
  // With no answer queued the default button answers.
  EXPECT_EQ(host::msg("提示", "\r\n 您确定要删除该记录吗？", 2, 2, 2), 2);
  // A null text still shows the box, and reaches the front end as an empty string.
  EXPECT_EQ(host::msg("错误", Value::Null(rt::Type::String), 1, 1, 1), 1);

  ASSERT_EQ(frontend.message_boxes().size(), 3u);
  EXPECT_EQ(frontend.message_boxes()[0].request.title, "确认");
  EXPECT_EQ(frontend.message_boxes()[0].request.text, "您确认要退出vomrak吗？");
  EXPECT_EQ(frontend.message_boxes()[0].answer, 2);
  EXPECT_EQ(frontend.message_boxes()[1].request.text, "\r\n 您确定要删除该记录吗？");
  EXPECT_EQ(frontend.message_boxes()[2].request.text, "");
}

// The tag is split at its first ampersand, so a&b&c gives the picture a and the tooltip b&c. A tag
// without an ampersand is all picture, and one that starts with it has no picture.
TEST(PictureButtonTest, TagSplitsIntoPictureAndToolTip) {
  struct Case {
    std::string tag, picture, tooltip;
  };
  const std::vector<Case> cases = {
      {"pic\\ico\\save.ico&保存vomrak（快捷键：ALT+S）", "pic\\ico\\save.ico", "保存vomrak（快捷键：ALT+S）"},
      {"&查找定位记录", "", "查找定位记录"},
      {"pic\\ico\\ok.ico&", "pic\\ico\\ok.ico", ""},
      {"ok.ico", "ok.ico", ""},
      {"a&b&c", "a", "b&c"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    host::u_ownbtn button;
    button.tag = c.tag;
    EXPECT_EQ(button.PictureName(), c.picture);
    EXPECT_EQ(button.ToolTip(), c.tooltip);
  }
}

// The button's own text wins when it is set. Otherwise the caption depends on the picture and not
// on the tooltip: print.ico shows 打印 although the tooltip is 打印vomrak. Without a picture the
// caption is empty.
TEST(PictureButtonTest, ButtonWithoutTextShowsTheCaptionOfItsPicture) {
  host::u_ownbtn print;
  print.tag = "pic\\ico\\print.ico&打印vomrak";
  EXPECT_EQ(print.ShownText(), "打印");
  host::u_ownbtn remove;
  remove.tag = "pic\\ico\\recycle.ico&删除vomrak记录";
  EXPECT_EQ(remove.ShownText(), "删除");
  remove.text = "删除(&D)";
  EXPECT_EQ(remove.ShownText(), "删除(&D)");
  host::u_ownbtn find;
  find.tag = "&查找定位记录";
  EXPECT_EQ(find.ShownText(), "");
}

// Fields count from 1, so field 3 of 1234^FSZ^发 生 者 is 发 生 者, with its inner spaces kept. Field 0,
// a field past the last one and a null text all give an empty string, not null, so callers can
// compare the result directly.
TEST(PublicFunctionTest, GetParameterGivesTheFieldOrEmpty) {
  host::n_ccu_publicfunction inv_function;
  struct Case {
    Value text;
    int n;
    std::string field;
  };
  const std::vector<Case> cases = {
      {Value("1234^FSZ^发 生 者"), 1, "1234"},
      {Value("1234^FSZ^发 生 者"), 3, "发 生 者"},
      {Value("1234^FSZ^发 生 者"), 4, ""},
      {Value("0^PJZ^"), 3, ""},
      {Value("a = 1^说明"), 2, "说明"},
      {Value(""), 1, ""},
      {Value("abc"), 0, ""},
      {Value::Null(rt::Type::String), 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::DebugString(c.text) + " " + std::to_string(c.n));
    EXPECT_EQ(inv_function.uf_getparameter(c.text, Value::Long(c.n), "^"), Value(c.field));
  }
}

// The second argument chooses the time: 1 gives 00:00:00 and 2 gives 23:59:59, so the pair spans a
// whole day. Any failure gives null instead of an error: text that is no date, a day missing from
// the calendar such as 2024-02-30, a null text, or another mode such as 3.
TEST(PublicFunctionTest, StringToDateTimeGivesTheStartOrTheEndOfTheDay) {
  host::n_ccu_publicfunction inv_function;
  rt::Date day = *rt::Date::FromYmd(2024, 1, 1);
  EXPECT_EQ(inv_function.uf_stringtodatetime(Value("2024-01-01"), 1),
            Value(rt::DateTime{day, *rt::Time::FromHms(0, 0, 0)}));
  EXPECT_EQ(inv_function.uf_stringtodatetime(Value("2024-01-01"), 2),
            Value(rt::DateTime{day, *rt::Time::FromHms(23, 59, 59)}));
  EXPECT_TRUE(inv_function.uf_stringtodatetime(Value("2024-02-30"), 1).IsNull());
  EXPECT_TRUE(inv_function.uf_stringtodatetime(Value("abc"), 2).IsNull());
  EXPECT_TRUE(inv_function.uf_stringtodatetime(Value::Null(rt::Type::String), 1).IsNull());
  EXPECT_TRUE(inv_function.uf_stringtodatetime(Value("2024-01-01"), 3).IsNull());
}

TEST_F(HostServiceTest, BusyBoxShowsUntilRemoved) {
  host::n_ccu_publicfunction inv_function;
  // Of the two arguments, the second is the text the front end records.
  inv_function.openbox("setup.avi", "系统正在检索数据，请稍候......");
  EXPECT_TRUE(frontend.busy());
  inv_function.delbox();
  EXPECT_FALSE(frontend.busy());
  EXPECT_EQ(frontend.busy_texts(), std::vector<std::string>{"系统正在检索数据，请稍候......"});
}

// Uses no fixture, so no application exists while it runs. The access must throw, as a call
// through a null reference does, and FAIL is reached if it returns instead.
TEST(GlobalsTest, GlobalsWithoutAnApplicationAreANullObject) {
  try {
    host::login();
    FAIL() << "a global was reached without an application";
  } catch (const rt::RuntimeError& error) {
    EXPECT_EQ(error.kind(), rt::ErrorKind::NullObjectReference);
  }
}

TEST_F(HostServiceTest, LoginStartsWithTheTypesInitialValues) {
  // A fresh login holds the initial value of each type and not null: an empty string, zero, and
  // 1900-01-01 at midnight.
  EXPECT_EQ(host::login().userid, Value(""));
  EXPECT_EQ(host::login().yhzdj, Value(rt::Decimal(0)));
  EXPECT_EQ(host::login().today,
            Value(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), rt::Time()}));
  // The accessor returns a reference into the application's globals, so the assignment shows up in
  // app.globals().
  host::gl_fontcolor3() = 123;
  EXPECT_EQ(app.globals().gl_fontcolor3, 123);
}

}  // namespace
