// Windows: create and destroy order, the control list, open and close by
// class name, closequery, response windows driven by the scripted front end,
// and the host's window and dialog base classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/host/w_dberror.h"
#include "module/host/u_ownbtn.h"
#include "module/host/w_base.h"
#include "module/host/w_dialog.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"

namespace {

using rt::EventCall;
using rt::EventResult;
using rt::Value;

// Everything the test windows do is written to one journal, while a test
// keeps one (the windows still open at a test's end close after it).
std::vector<std::string>* journal = nullptr;
// Does nothing when no journal is kept, so handlers can call it at any time, even while the
// fixture is being destroyed.
void Note(const std::string& entry) {
  if (journal != nullptr) journal->push_back(entry);
}

// Lets a handler write its entry and return in one expression, without setting a result for the
// event.
EventResult Noting(const std::string& entry) {
  Note(entry);
  return std::nullopt;
}

// A window class on w_base with one button of its own, as the module's
// windows are built: create appends the controls, destroy ends them.
class w_parent : public host::w_base {
 public:
  // Handlers of one event run in the order they were added. C++ runs this constructor before that
  // of w_child, so the ancestor's handlers come first for each event, destroy included.
  w_parent() {
    SetClassName("w_parent");
    ExtendEvent("create", [this](EventCall&) -> EventResult {
      cb_first = CreateControl<host::u_ownbtn>("cb_first");
      // Added after the control was created and still in time: the controls' constructor events
      // are fired once all create handlers of the window have run.
      cb_first->ExtendEvent("constructor", [](EventCall&) { return Noting("cb_first.constructor"); });
      return Noting("w_parent.create");
    });
    ExtendEvent("destroy", [this](EventCall&) -> EventResult {
      DestroyControl(cb_first);
      return Noting("w_parent.destroy");
    });
    ExtendEvent("open", [](EventCall&) { return Noting("w_parent.open"); });
    ExtendEvent("yrb_postopen", [](EventCall&) { return Noting("w_parent.yrb_postopen"); });
    ExtendEvent("close", [](EventCall&) { return Noting("w_parent.close"); });
  }
  rt::Ref<host::u_ownbtn> cb_first;
};

class w_child : public w_parent {
 public:
  w_child() {
    SetClassName("w_child");
    ExtendEvent("create", [this](EventCall&) -> EventResult {
      cb_second = CreateControl<host::u_ownbtn>("cb_second");
      cb_third = CreateControl<host::u_ownbtn>("cb_third");
      return Noting("w_child.create");
    });
    // The parameter given to OpenWithParm is already in the message object when the open event
    // runs.
    ExtendEvent("open", [](EventCall&) {
      Note("w_child.open sees " + host::message().stringparm.AsString());
      return EventResult();
    });
    // An answer of 1 refuses the close and 0 allows it. The entry is written either way, so a test
    // can see whether the question was asked.
    ExtendEvent("closequery", [this](EventCall&) -> EventResult {
      Note("w_child.closequery");
      return keep_open ? 1 : 0;
    });
    ExtendEvent("destroy", [this](EventCall&) -> EventResult {
      Note("w_child.destroy");
      DestroyControl(cb_second);
      DestroyControl(cb_third);
      return std::nullopt;
    });
  }
  rt::Ref<host::u_ownbtn> cb_second;
  rt::Ref<host::u_ownbtn> cb_third;
  bool keep_open = false;
};

// A response window: its OK button answers the text it was opened with,
// doubled; its cancel button answers "ESC".
class w_answer : public host::w_dialog {
 public:
  w_answer() {
    SetClassName("w_answer");
    // Copies the parameter into the window before anything else can replace it. The message object
    // is shared: a nested window's parameter and answer go through the same stringparm.
    ExtendEvent("yrb_preopen", [this](EventCall&) -> EventResult {
      parameter_ = host::message().stringparm.AsString();
      return Noting("w_answer.yrb_preopen " + parameter_);
    });
    // cb_ok and cb_cancel are made by w_dialog's own create handler, which runs before this one.
    // In the constructor they would not exist yet, so their click handlers have to be added here.
    ExtendEvent("create", [this](EventCall&) -> EventResult {
      cb_ok->ExtendEvent("clicked", [this](EventCall&) -> EventResult {
        // The answer travels back in the message object's stringparm: opened with "ab", the window
        // leaves "abab" there for its opener.
        rt::CloseWithReturn(*this, Value(parameter_ + parameter_));
        return std::nullopt;
      });
      cb_cancel->ExtendEvent("clicked", [this](EventCall&) -> EventResult {
        rt::CloseWithReturn(*this, Value("ESC"));
        return std::nullopt;
      });
      return std::nullopt;
    });
  }

 private:
  std::string parameter_;
};

class WindowTest : public ::testing::Test {
 protected:
  // The journal is set before any window can open, and the classes are registered because rt::Open
  // finds them by name in this application's registry.
  WindowTest() {
    journal = &entries;
    registry().Register<w_parent>("w_parent");
    registry().Register<w_child>("w_child");
    registry().Register<w_answer>("w_answer");
  }
  // Runs before the members are destroyed. The application then closes windows a test left open,
  // and their handlers find no journal to write to.
  ~WindowTest() override { journal = nullptr; }
  rt::WindowRegistry& registry() { return app.environment().registry(); }

  // Declared before the application, so the entries still exist while it is being destroyed.
  std::vector<std::string> entries;
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
};

// Names in list order, with "-" for a control that no longer exists. Peek is asked first because
// going through an invalid reference raises a runtime error.
std::vector<std::string> ControlNames(const rt::Window& window) {
  std::vector<std::string> names;
  for (const auto& control : window.control()) names.push_back(control.Peek() ? control->name() : "-");
  return names;
}

TEST_F(WindowTest, OpenRunsCreateAncestorFirstThenConstructorsThenOpen) {
  // The upper-case name shows that class names are matched without regard to case; the window
  // still reports its registered name, w_child.
  rt::Ref<rt::Window> window = rt::OpenWithParm("W_CHILD", std::string("p"));
  ASSERT_TRUE(window.IsValid());
  EXPECT_EQ(window->ClassName(), "w_child");
  EXPECT_EQ(ControlNames(*window), (std::vector<std::string>{"cb_first", "cb_second", "cb_third"}));
  // Both create handlers run before the button's constructor event, and yrb_postopen waits until
  // the open handlers of both classes are done. Of the three buttons, cb_first alone has a
  // constructor handler that notes.
  EXPECT_EQ(entries, (std::vector<std::string>{"w_parent.create", "w_child.create",
                                               "cb_first.constructor", "w_parent.open",
                                               "w_child.open sees p", "w_parent.yrb_postopen"}));
  EXPECT_EQ(frontend.opened(), std::vector<std::string>{"w_child"});
}

TEST_F(WindowTest, CloseRunsCloseQueryThenCloseThenDestroyAncestorFirst) {
  rt::Ref<rt::Window> window = rt::Open("w_child");
  // Index 1 is cb_second. The reference is kept across the close to show that a control ends with
  // its window.
  rt::Ref<rt::Control> button = window->control()[1];
  // Drops the entries made while opening, so that the closing order stands alone below.
  entries.clear();
  EXPECT_EQ(rt::Close(*window), 1);
  EXPECT_EQ(entries, (std::vector<std::string>{"w_child.closequery", "w_parent.close",
                                               "w_parent.destroy", "w_child.destroy"}));
  EXPECT_FALSE(window.IsValid());
  EXPECT_FALSE(button.IsValid());
  EXPECT_EQ(frontend.closed(), std::vector<std::string>{"w_child"});
}

TEST_F(WindowTest, CloseQueryAnsweringOneKeepsTheWindowOpen) {
  rt::Ref<rt::Window> window = rt::Open("w_child");
  // Makes closequery answer 1. The refused close must leave the window fully open, so that the
  // second attempt, with the flag off, succeeds normally.
  window.As<w_child>()->keep_open = true;
  EXPECT_EQ(rt::Close(*window), -1);
  EXPECT_TRUE(window.IsValid());
  EXPECT_EQ(window->state(), rt::Window::State::Open);

  window.As<w_child>()->keep_open = false;
  EXPECT_EQ(rt::Close(*window), 1);
  EXPECT_FALSE(window.IsValid());
}

// A second Open of w_parent creates nothing and fires no event; it hands back the window that is
// already there.
TEST_F(WindowTest, OpeningAnOpenWindowClassGivesTheOpenWindow) {
  rt::Ref<rt::Window> first = rt::Open("w_parent");
  entries.clear();
  rt::Ref<rt::Window> second = rt::Open("w_parent");
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(rt::OpenWindowOf<w_parent>("w_parent") == first);
}

TEST_F(WindowTest, GlobalWindowVariableHoldsNoObjectOnceClosed) {
  // The returned reference is dropped at once and the window stays open: the application keeps it,
  // not the caller's reference.
  rt::Open("w_parent");
  rt::Ref<w_parent> global = rt::OpenWindowOf<w_parent>("w_parent");
  ASSERT_TRUE(global.IsValid());
  rt::Close(*global);
  EXPECT_FALSE(rt::OpenWindowOf<w_parent>("w_parent").IsValid());
  // The old reference must raise a runtime error here instead of reaching into a window that has
  // ended.
  EXPECT_THROW(global->cb_first, rt::RuntimeError);
}

TEST_F(WindowTest, OpeningAnUnknownClassIsARuntimeError) {
  // Written out instead of using EXPECT_THROW, because the kind of the error is checked as well.
  try {
    rt::Open("w_nowhere");
    FAIL() << "an unknown window opened";
  } catch (const rt::RuntimeError& error) {
    EXPECT_EQ(error.kind(), rt::ErrorKind::CallFailed);
  }
}

// The type of the parameter picks the message field: text goes to stringparm, a number to
// doubleparm, so Long 42 arrives as 42.0, and an object to powerobjectparm. Null text must arrive
// as null, not as an empty string.
TEST_F(WindowTest, OpenParametersReachTheMessageObject) {
  host::str_login& record = host::login();
  struct Case {
    std::string name;
    std::function<void()> open;
    std::function<void()> check;
  };
  std::vector<Case> cases = {
      {"text", [] { rt::OpenWithParm("w_parent", Value("abc")); },
       [] { EXPECT_EQ(host::message().stringparm, Value("abc")); }},
      {"null text", [] { rt::OpenWithParm("w_parent", Value::Null(rt::Type::String)); },
       [] { EXPECT_TRUE(host::message().stringparm.IsNull()); }},
      {"number", [] { rt::OpenWithParm("w_parent", Value::Long(42)); },
       [] { EXPECT_EQ(host::message().doubleparm, Value(42.0)); }},
      {"object", [&] { rt::OpenWithParm("w_parent", record); },
       [&] { EXPECT_TRUE(host::message().powerobjectparm == rt::Ref<rt::PowerObject>(record)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    c.check();
    // Each case needs a newly opened window, and an open w_parent would be reused by the next one.
    rt::Close(*rt::OpenWindowOf<rt::Window>("w_parent"));
  }
  // A date has no field in the message object, so the call fails instead of dropping the value.
  EXPECT_THROW(rt::OpenWithParm("w_parent", Value(rt::Date())), rt::RuntimeError);
}

TEST_F(WindowTest, ResponseWindowReturnsOnlyAfterItClosedWithItsAnswer) {
  // Has to be queued before the open: OpenWithParm does not return until the window has closed, so
  // nothing after it could answer the dialog. The journal proves this, with "person acts" ahead of
  // "opener goes on".
  frontend.InModal("w_answer", [&](rt::Window& window) {
    Note("person acts");
    EXPECT_TRUE(rt::PersonClick(window, "cb_ok"));
  });
  rt::Ref<rt::Window> window = rt::OpenWithParm("w_answer", std::string("ab"));
  Note("opener goes on");
  // The reference that comes back is already invalid, since the window closed during the call. The
  // answer has to be read from the message object.
  EXPECT_FALSE(window.IsValid());
  EXPECT_EQ(host::message().stringparm, Value("abab"));
  EXPECT_EQ(entries, (std::vector<std::string>{"w_answer.yrb_preopen ab", "person acts",
                                               "opener goes on"}));
  EXPECT_TRUE(frontend.unanswered().empty());
}

TEST_F(WindowTest, EscapeClicksTheDialogsCancelButton) {
  // Escape reaches the button whose cancel flag is set, here cb_cancel, and so runs the same
  // handler as a click on it would.
  frontend.InModal("w_answer", [](rt::Window& window) { EXPECT_TRUE(rt::PersonPressEscape(window)); });
  rt::OpenWithParm("w_answer", std::string("x"));
  EXPECT_EQ(host::message().stringparm, Value("ESC"));
}

TEST_F(WindowTest, UnansweredResponseWindowIsRecordedAndClosed) {
  // No action is queued, so nobody would ever close the window. The front end closes it itself and
  // records its class, which lets the call return and the test fail or pass instead of hanging.
  rt::Ref<rt::Window> window = rt::OpenWithParm("w_answer", std::string("x"));
  EXPECT_FALSE(window.IsValid());
  EXPECT_EQ(frontend.unanswered(), std::vector<std::string>{"w_answer"});
  // Nothing was answered: the parameter is still in the message object.
  EXPECT_EQ(host::message().stringparm, Value("x"));
}

// Actions taken back before their window opens never run; those of other
// classes stay queued.
TEST_F(WindowTest, WithdrawnModalActionsNeverRun) {
  bool ran = false;
  frontend.InModal("w_answer", [&](rt::Window&) { ran = true; });
  frontend.InModal("W_ANSWER", [&](rt::Window&) { ran = true; });
  frontend.InModal("w_other", [](rt::Window&) {});
  // Class names are compared without regard to case, so the actions queued under both spellings
  // are taken back: 2 now and 0 on the second call. The one for w_other is still pending.
  EXPECT_EQ(frontend.WithdrawModalActions("W_Answer"), 2u);
  EXPECT_EQ(frontend.WithdrawModalActions("w_answer"), 0u);
  EXPECT_EQ(frontend.PendingModalActions(), 1u);
  rt::OpenWithParm("w_answer", std::string("x"));
  EXPECT_FALSE(ran);
  EXPECT_EQ(frontend.unanswered(), std::vector<std::string>{"w_answer"});
}

TEST_F(WindowTest, RuntimeErrorInAModalActionIsReported) {
  frontend.InModal("w_answer", [](rt::Window&) {
    // A reference bound to no object; the assignment through it raises the error on purpose.
    rt::Ref<rt::Window> none;
    none->title = "x";
  });
  rt::OpenWithParm("w_answer", std::string("x"));
  // The error is caught by the front end and recorded, and does not travel out of OpenWithParm.
  // The action ended without answering, so the window also counts as unanswered.
  ASSERT_EQ(frontend.runtime_errors().size(), 1u);
  EXPECT_EQ(frontend.runtime_errors()[0].kind, rt::ErrorKind::NullObjectReference);
  EXPECT_EQ(frontend.unanswered(), std::vector<std::string>{"w_answer"});
}

TEST_F(WindowTest, ResponseWindowsNest) {
  frontend.InModal("w_answer", [&](rt::Window& outer) {
    // The outer action has already been taken from the queue when this one is added, so the next
    // w_answer to open gets it. Although a window of the same class is still open, a new one is
    // opened: response windows are not reused as w_parent is.
    frontend.InModal("w_answer", [](rt::Window& inner) { rt::PersonClick(inner, "cb_ok"); });
    rt::OpenWithParm("w_answer", std::string("in"));
    // Must be read before the outer window answers. The inner "in" comes back as "inin", and the
    // click on cancel then overwrites it with "ESC".
    Note("inner answered " + host::message().stringparm.AsString());
    rt::PersonClick(outer, "cb_cancel");
  });
  rt::OpenWithParm("w_answer", std::string("out"));
  EXPECT_EQ(host::message().stringparm, Value("ESC"));
  EXPECT_NE(std::find(entries.begin(), entries.end(), "inner answered inin"), entries.end());
}

TEST_F(WindowTest, DialogControlsHeadTheControlListAndItsButtonsDoNotClose) {
  frontend.InModal("w_answer", [&](rt::Window& window) {
    EXPECT_EQ(ControlNames(window),
              (std::vector<std::string>{"cb_ok", "cb_cancel", "cb_help", "p_sign"}));
    // The cast to a reference throws if the window is not a w_dialog, so no null check is needed.
    auto& dialog = dynamic_cast<host::w_dialog&>(window);
    EXPECT_FALSE(dialog.cb_help->visible);
    EXPECT_FALSE(dialog.p_sign->visible);
    EXPECT_TRUE(dialog.cb_cancel->cancel);
    // A person's click on a hidden button is refused, and PersonClick says so by answering false.
    // As neither OK nor cancel is clicked either, the front end closes the window.
    EXPECT_FALSE(rt::PersonClick(window, "cb_help"));  // hidden
  });
  rt::OpenWithParm("w_answer", std::string("x"));
}

// PersonClick respects the button's state, while TriggerEvent runs the handler whatever that state
// is. The count shows it: 0 after the refused click, 1 after the script's trigger, 2 once the
// button is enabled again.
TEST_F(WindowTest, PersonCannotClickADisabledButtonButAScriptCan) {
  rt::Ref<w_parent> window = rt::Open("w_parent").As<w_parent>();
  int clicks = 0;
  window->cb_first->ExtendEvent("clicked", [&](EventCall&) -> EventResult {
    ++clicks;
    return std::nullopt;
  });
  window->cb_first->enabled = false;
  EXPECT_FALSE(rt::PersonClick(*window, "cb_first"));
  EXPECT_EQ(clicks, 0);
  window->cb_first->TriggerEvent("clicked");
  EXPECT_EQ(clicks, 1);
  window->cb_first->enabled = true;
  EXPECT_TRUE(rt::PersonClick(*window, "cb_first"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, ButtonMayCloseItsOwnWindow) {
  rt::Ref<w_parent> window = rt::Open("w_parent").As<w_parent>();
  bool after_close = false;
  // Closing makes the window and the button invalid at once, but their memory has to last until
  // this handler returns, since the event call is still using the button.
  window->cb_first->ExtendEvent("clicked", [&](EventCall& call) -> EventResult {
    rt::Close(*window);
    // The window and the button are gone, but this script still runs to
    // its end.
    after_close = !rt::IsValid(window) && !call.target().Alive();
    return std::nullopt;
  });
  // Answers true although the window ends during the click: the click was delivered.
  EXPECT_TRUE(rt::PersonClick(*window, "cb_first"));
  EXPECT_TRUE(after_close);
  EXPECT_TRUE(app.environment().OpenWindows().empty());
}

TEST_F(WindowTest, ClosedWindowLivesOnWhileItsScriptRunsAModalWindow) {
  rt::Ref<w_parent> window = rt::Open("w_parent").As<w_parent>();
  // Starts as true, so that false at the end also proves that the handler got past the modal
  // window.
  bool alive_after_modal = true;
  window->cb_first->ExtendEvent("clicked", [&](EventCall& call) -> EventResult {
    rt::Close(*window);
    // The modal window's run must not free the closed window under this
    // script, which is still in its button's code.
    rt::OpenWithParm("w_answer", std::string("x"));
    // Asking the target anything requires its memory to be there still, even though the answer is
    // that it is no longer alive.
    alive_after_modal = call.target().Alive();
    return std::nullopt;
  });
  frontend.InModal("w_answer", [](rt::Window& modal) { rt::PersonClick(modal, "cb_ok"); });
  // Triggered by a script, outside any run of the dispatcher.
  window->cb_first->TriggerEvent("clicked");
  // The button had ended before the modal window opened, and the dialog still worked as usual: "x"
  // came back as "xx".
  EXPECT_FALSE(alive_after_modal);
  EXPECT_EQ(host::message().stringparm, Value("xx"));
}

TEST_F(WindowTest, FocusOnAControlRaisesLoseFocusAndGetFocus) {
  rt::Ref<w_child> window = rt::Open("w_child").As<w_child>();
  window->cb_second->ExtendEvent("losefocus", [](EventCall&) { return Noting("second loses"); });
  window->cb_third->ExtendEvent("getfocus", [](EventCall&) { return Noting("third gets"); });
  // Gives cb_second the focus first, so that there is a control to lose it. The entries are
  // cleared afterwards to leave just the two events of the change, losing before getting.
  window->cb_second->SetFocus();
  entries.clear();
  EXPECT_EQ(window->cb_third->SetFocus(), 1);
  EXPECT_EQ(entries, (std::vector<std::string>{"second loses", "third gets"}));
  EXPECT_TRUE(window->GetFocus() == window->cb_third);
}

TEST_F(WindowTest, EndOfTheApplicationClosesOpenWindowsWithoutAsking) {
  {
    // A second application inside the fixture's one, with its own front end and its own registry,
    // so w_child has to be registered again. Leaving the block ends it while the journal is still
    // kept.
    rt::ScriptedFrontEnd other;
    host::Application inner(other);
    inner.environment().registry().Register<w_child>("w_child");
    // With this flag a closequery would refuse the close. The end of the application must not
    // depend on that answer, so the event is not fired, while destroy still is.
    rt::Open("w_child").As<w_child>()->keep_open = true;
  }
  EXPECT_NE(std::find(entries.begin(), entries.end(), "w_child.destroy"), entries.end());
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "w_child.closequery"), entries.end());
  // Once the inner application has ended, the fixture's one is the current one again.
  EXPECT_EQ(host::Application::Current(), &app);
}

TEST_F(WindowTest, DatabaseErrorWindowShowsTheErrorUntilClosed) {
  // The window receives this record as its object parameter. The detail text joins the code and
  // the database's text with a line break, while the message is shown on its own.
  host::n_ccu_dberrorattrib lnv_dberr;
  lnv_dberr.il_sqldbcode = Value::Long(1);
  lnv_dberr.is_sqlerrtext = Value("ORA-00001: unique constraint violated");
  lnv_dberr.is_errormsg = Value("数据保存不成功！");
  std::vector<std::string> shown;
  frontend.InModal("w_dberror", [&](rt::Window& window) {
    auto& error = dynamic_cast<host::w_dberror&>(window);
    // The texts are copied out while the window is open, because its controls end with it and the
    // comparison comes after the close.
    shown = {error.st_message->text, error.st_detail->text};
    EXPECT_TRUE(rt::PersonClick(window, "cb_ok"));
  });
  rt::OpenWithParm("w_dberror", lnv_dberr);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "数据保存不成功！", "错误代码：1\r\nORA-00001: unique constraint violated"}));
  EXPECT_TRUE(frontend.unanswered().empty());
  EXPECT_TRUE(app.environment().OpenWindows().empty());
}

TEST_F(WindowTest, BaseWindowCentresAndShowsMicroHelp) {
  rt::Ref<host::w_base> window = rt::Open("w_parent").As<host::w_base>();
  // The size is set before centring because the position is worked out from it: half of what the
  // screen leaves beside a width of 1000 and a height of 600.
  window->width = 1000;
  window->height = 600;
  EXPECT_EQ(window->wf_setcenter(), 1);
  EXPECT_EQ(window->x, (host::w_base::kScreenWidth - 1000) / 2);
  EXPECT_EQ(window->y, (host::w_base::kScreenHeight - 600) / 2);
  window->wf_setmicrohelp(Value("版权所有"));
  EXPECT_EQ(window->microhelp(), "版权所有");
  // A null text clears the micro help to an empty string.
  window->wf_setmicrohelp(Value::Null(rt::Type::String));
  EXPECT_EQ(window->microhelp(), "");
}

}  // namespace
