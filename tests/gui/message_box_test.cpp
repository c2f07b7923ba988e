// The desktop's message boxes: each button set's captions in order, the
// number of the button clicked, and Esc answering the last button of a set
// with several.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {
namespace {

// A row ties a button set and one way of answering it to the number MessageBox must return. That
// number is the button's place in its set counted from 1, so 取消 in OkCancel gives 2 and 忽略 in
// AbortRetryIgnore gives 3.
struct BoxCase {
  const char* name;
  rt::Buttons buttons;
  QString clicked;  // "" presses Esc
  int answer;
};

// gtest picks this up by the argument's namespace and prints the row's name when a case fails.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

const BoxCase kBoxes[] = {
    {"LoneOk", rt::Buttons::Ok, "确定", 1},
    {"EscOnALoneButton", rt::Buttons::Ok, "", 1},
    {"Cancel", rt::Buttons::OkCancel, "取消", 2},
    {"Yes", rt::Buttons::YesNo, "是(&Y)", 1},
    {"EscIsNo", rt::Buttons::YesNo, "", 2},
    {"NoOfThree", rt::Buttons::YesNoCancel, "否(&N)", 2},
    {"EscIsCancelOfThree", rt::Buttons::YesNoCancel, "", 3},
    {"Retry", rt::Buttons::RetryCancel, "重试(&R)", 1},
    {"Ignore", rt::Buttons::AbortRetryIgnore, "忽略(&I)", 3},
};

class MessageBoxes : public GuiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, AnswerTheNumberOfTheButton) {
  const BoxCase& c = GetParam();
  QString title;
  // Set before MessageBox is called, because that call returns only once the box has been
  // answered.
  WhenModal([&](QWidget* box) {
    title = box->windowTitle();
    if (c.clicked.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      ClickBoxButton(box, c.clicked);
    }
  });
  const int answer = person->MessageBox({"提示", "是否保存？", rt::Icon::Question, c.buttons, 1});
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(title, "提示");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxes, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiTest, TheDefaultButtonAnswersEnter) {
  WhenModal([](QWidget* box) {
    Screenshot(*box, "message-box");
    QTest::keyClick(box, Qt::Key_Return);
  });
  // The last value makes the second button the default. Enter must therefore give 2 (否), not the
  // first button's 1.
  EXPECT_EQ(person->MessageBox({"提示", "记录已修改，是否保存？", rt::Icon::Question,
                                rt::Buttons::YesNoCancel, 2}),
            2);
}

TEST_F(GuiTest, PrintSetupAnswersConfirmAndCancel) {
  for (const auto& [caption, confirmed] : {std::pair{"确定", true}, std::pair{"取消", false}}) {
    // The caption is copied into a QString of the lambda's own, as C++17 lets no lambda capture a
    // structured binding by its bare name.
    WhenModal([caption = QString(caption)](QWidget* dialog) { ClickBoxButton(dialog, caption); });
    EXPECT_EQ(person->PrintSetup({"/tmp/prints"}), confirmed) << caption;
  }
}

}  // namespace
}  // namespace kestrova::gui_testing
