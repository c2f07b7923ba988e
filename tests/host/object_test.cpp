// Objects and events: addressing by name, default results, ancestor
// chaining, posting, references and the dispatcher's error report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/environment.h"
#include "runtime/object.h"
#include "runtime/runtime_error.h"
#include "runtime/scripted_frontend.h"

namespace {

using rt::EventCall;
using rt::EventResult;
using rt::Value;

// A two-level class: the ancestor's script and the descendant's script of
// "ue_run" record the order they ran in and what they saw.
class Ancestor : public rt::PowerObject {
 public:
  // The script logs before it throws, so a failing run still leaves its entry. The result 7
  // differs from every default the tests set, which shows whose result came back.
  Ancestor() {
    SetClassName("ancestor");
    ExtendEvent("ue_run", [this](EventCall& call) -> EventResult {
      log.push_back("ancestor " + call.args().String(0));
      if (fail_in_ancestor) throw rt::RuntimeError(rt::ErrorKind::DivisionByZero, "in ancestor");
      return 7;
    });
  }
  std::vector<std::string> log;
  // Read at each run of the script, so a test can switch the failure on after the object has been
  // built.
  bool fail_in_ancestor = false;
};

class Descendant : public Ancestor {
 public:
  // Runs after the ancestor's constructor and so replaces the class name set there. The class adds
  // no script itself: the tests add theirs to the object, below the inherited one.
  Descendant() { SetClassName("descendant"); }
};

class EventTest : public ::testing::Test {
 protected:
  // Comes first because the environment is built with a reference to it. Objects made while the
  // environment exists use its message and its dispatcher without being given them.
  rt::ScriptedFrontEnd frontend;
  rt::Environment env{frontend};
};

// The script was added as ue_run, and both TriggerEvent and HasScript find it under other
// spellings.
TEST_F(EventTest, EventNamesMatchWithoutRegardToCase) {
  Ancestor object;
  EXPECT_EQ(object.TriggerEvent("UE_Run", {Value("x")}), 7);
  EXPECT_TRUE(object.HasScript("UE_RUN"));
  EXPECT_EQ(object.log, std::vector<std::string>{"ancestor x"});
}

TEST_F(EventTest, EventWithoutScriptAnswersTheMessageReturnValue) {
  Ancestor object;
  // The default result is read from the message, so a value other than zero shows that it really
  // comes from there.
  env.message().returnvalue = 42;
  EXPECT_FALSE(object.HasScript("yrb_finddlg"));
  EXPECT_EQ(object.TriggerEvent("yrb_finddlg"), 42);
}

TEST_F(EventTest, ScriptWithoutResultAnswersTheDefault) {
  Ancestor object;
  // Returning nullopt means that no result was set, which is different from returning 0. The
  // answer is then the same default as for an event without a script.
  object.ExtendEvent("clicked", [](EventCall&) -> EventResult { return std::nullopt; });
  env.message().returnvalue = -3;
  EXPECT_EQ(object.TriggerEvent("clicked"), -3);
}

TEST_F(EventTest, PlainScriptRunsAfterTheAncestorAndAnswersTheDefault) {
  Ancestor object;
  // A script may also be a callable without parameter or result. The ancestor's 7 does not show
  // through: the last script sets no result, so the answer is the default -3.
  object.ExtendEvent("ue_run", [&object] { object.log.push_back("plain"); });
  env.message().returnvalue = -3;
  EXPECT_EQ(object.TriggerEvent("ue_run", {Value("x")}), -3);
  EXPECT_EQ(object.log, (std::vector<std::string>{"ancestor x", "plain"}));
}

// Uses no fixture, so there is no message to read a default from, and the answer is 0.
TEST(EventWithoutEnvironmentTest, DefaultResultIsZero) {
  Ancestor object;
  EXPECT_EQ(object.TriggerEvent("closequery"), 0);
}

TEST_F(EventTest, ExtendingScriptRunsAfterTheAncestorWithTheSameArguments) {
  Descendant object;
  int32_t seen_ancestor_result = 0;
  object.ExtendEvent("ue_run", [&](EventCall& call) -> EventResult {
    object.log.push_back("descendant " + call.args().String(0));
    // The ancestor's result is handed to the descendant's script but is not passed on by itself.
    // The script sees 7, sets no result, and the event answers the default 5.
    seen_ancestor_result = call.ancestor_return_value;
    return std::nullopt;
  });
  env.message().returnvalue = 5;
  EXPECT_EQ(object.TriggerEvent("ue_run", {Value("a")}), 5);
  EXPECT_EQ(object.log, (std::vector<std::string>{"ancestor a", "descendant a"}));
  EXPECT_EQ(seen_ancestor_result, 7);
}

TEST_F(EventTest, FailingAncestorEndsTheEvent) {
  Descendant object;
  object.fail_in_ancestor = true;
  object.ExtendEvent("ue_run", [&](EventCall&) -> EventResult {
    object.log.push_back("descendant");
    return 1;
  });
  // The error leaves TriggerEvent instead of being reported, since no dispatcher is involved. The
  // descendant's script never starts, and the one entry was written before the throw.
  EXPECT_THROW(object.TriggerEvent("ue_run", {Value("a")}), rt::RuntimeError);
  EXPECT_EQ(object.log, std::vector<std::string>{"ancestor a"});
}

TEST_F(EventTest, OverridingScriptReplacesTheAncestorUnlessItCallsIt) {
  Descendant object;
  bool call_ancestor = false;
  object.OverrideEvent("ue_run", [&](EventCall& call) -> EventResult {
    object.log.push_back("override");
    // CallAncestor runs the replaced script with the arguments of this call and returns its
    // result, so the event answers 7 + 1 = 8. Without this call the ancestor does not run at all.
    if (call_ancestor) return call.CallAncestor() + 1;
    return 2;
  });
  EXPECT_EQ(object.TriggerEvent("ue_run", {Value("a")}), 2);
  EXPECT_EQ(object.log, std::vector<std::string>{"override"});

  object.log.clear();
  call_ancestor = true;
  EXPECT_EQ(object.TriggerEvent("ue_run", {Value("b")}), 8);
  EXPECT_EQ(object.log, (std::vector<std::string>{"override", "ancestor b"}));
}

TEST_F(EventTest, ThreeLevelsRunTopDown) {
  Descendant object;
  // Each ExtendEvent on the same object adds one more level below those already there, so the
  // order of these two calls decides the order of running.
  object.ExtendEvent("ue_run", [&](EventCall&) -> EventResult {
    object.log.push_back("middle");
    return std::nullopt;
  });
  object.ExtendEvent("ue_run", [&](EventCall& call) -> EventResult {
    object.log.push_back("bottom");
    return call.ancestor_return_value;
  });
  // The middle level sets no result, so the chain below it sees the default.
  env.message().returnvalue = 9;
  EXPECT_EQ(object.TriggerEvent("ue_run", {Value("z")}), 9);
  EXPECT_EQ(object.log, (std::vector<std::string>{"ancestor z", "middle", "bottom"}));
}

TEST_F(EventTest, ArgumentsOfTheWrongKindFailLoudly) {
  Ancestor object;
  // The script reads argument 0 as a string. A missing argument and a long both throw there,
  // instead of being turned into an empty or converted text.
  EXPECT_THROW(object.TriggerEvent("ue_run"), rt::RuntimeError);
  EXPECT_THROW(object.TriggerEvent("ue_run", {Value::Long(1)}), rt::RuntimeError);
}

TEST_F(EventTest, PostedEventsRunAfterTheDispatchedEventInOrder) {
  Ancestor object;
  std::vector<std::string> order;
  object.ExtendEvent("ue_first", [&](EventCall&) -> EventResult {
    // Posting only queues the event, while TriggerEvent below runs its script before it returns.
    // Hence triggered is logged before first ends, although both posts were made earlier.
    object.PostEvent("ue_posted", {Value("one")});
    object.PostEvent("ue_posted", {Value("two")});
    object.TriggerEvent("ue_triggered");
    order.push_back("first ends");
    return std::nullopt;
  });
  object.ExtendEvent("ue_triggered", [&](EventCall&) -> EventResult {
    order.push_back("triggered");
    return std::nullopt;
  });
  object.ExtendEvent("ue_posted", [&](EventCall& call) -> EventResult {
    order.push_back("posted " + call.args().String(0));
    return std::nullopt;
  });
  // Dispatch runs the event and then empties the queue in posting order, so nothing is pending
  // when it returns.
  env.dispatcher().Dispatch(object, "ue_first");
  EXPECT_EQ(order, (std::vector<std::string>{"triggered", "first ends", "posted one", "posted two"}));
  EXPECT_EQ(env.dispatcher().PendingCount(), 0u);
}

TEST_F(EventTest, EventPostedToADestroyedObjectIsDropped) {
  rt::Owner<Ancestor> owner;
  owner.Create();
  int ran = 0;
  owner->ExtendEvent("ue_late", [&](EventCall&) -> EventResult {
    ++ran;
    return std::nullopt;
  });
  // The object is destroyed in the same run that posted to it, before the queue is worked off. The
  // post must be dropped silently: it neither runs nor counts as an error.
  env.dispatcher().Run("posting", [&] {
    owner->PostEvent("ue_late");
    owner.Destroy();
  });
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(frontend.runtime_errors().empty());
  EXPECT_EQ(env.dispatcher().PendingCount(), 0u);
}

TEST_F(EventTest, DispatcherReportsARuntimeErrorAndTheProgramGoesOn) {
  Ancestor object;
  std::vector<std::string> steps;
  object.ExtendEvent("clicked", [&](EventCall&) -> EventResult {
    steps.push_back("before");
    rt::Ref<Ancestor> none;
    none->TriggerEvent("ue_run");  // a call through a reference to no object
    steps.push_back("after");
    return 1;
  });
  // Dispatch catches the error, reports it to the front end and answers nullopt, where
  // TriggerEvent would let it pass. The report names the place as class name and event, and the
  // rest of the failing script is skipped.
  EXPECT_EQ(env.dispatcher().Dispatch(object, "clicked"), std::nullopt);
  ASSERT_EQ(frontend.runtime_errors().size(), 1u);
  EXPECT_EQ(frontend.runtime_errors()[0].kind, rt::ErrorKind::NullObjectReference);
  EXPECT_EQ(frontend.runtime_errors()[0].where, "ancestor.clicked");
  EXPECT_EQ(steps, std::vector<std::string>{"before"});

  // The next event runs as usual.
  EXPECT_EQ(env.dispatcher().Dispatch(object, "ue_run", {Value("next")}), 7);
}

TEST_F(EventTest, ErrorInAPostedEventIsReportedAndLaterPostsStillRun) {
  Ancestor object;
  object.fail_in_ancestor = true;
  int later = 0;
  object.ExtendEvent("ue_later", [&](EventCall&) -> EventResult {
    ++later;
    return std::nullopt;
  });
  // Each posted event fails on its own. The error of the first is reported once, and the second
  // still gets its turn.
  env.dispatcher().Run("posting", [&] {
    object.PostEvent("ue_run", {Value("p")});
    object.PostEvent("ue_later");
  });
  EXPECT_EQ(frontend.runtime_errors().size(), 1u);
  EXPECT_EQ(later, 1);
}

// Adds nothing to EventTest but a name for the tests on references and object lifetime.
class ReferenceTest : public EventTest {};

TEST_F(ReferenceTest, ReferenceToADestroyedObjectIsInvalid) {
  rt::Owner<Ancestor> owner;
  EXPECT_FALSE(rt::IsValid(owner));
  owner.Create();
  rt::Ref<Ancestor> ref = owner;
  // A reference to the base class follows the same object, so both references must turn invalid
  // when the owner destroys it.
  rt::Ref<rt::PowerObject> base = ref;
  EXPECT_TRUE(rt::IsValid(ref));
  EXPECT_TRUE(ref == base);

  owner.Destroy();
  EXPECT_FALSE(rt::IsValid(ref));
  EXPECT_FALSE(rt::IsValid(base));
  EXPECT_FALSE(rt::IsValid(owner));
  try {
    // Use of the stale reference has to throw the same kind of error as an empty one, and must not
    // touch freed memory.
    ref->TriggerEvent("ue_run");
    FAIL() << "a destroyed object was reached";
  } catch (const rt::RuntimeError& error) {
    EXPECT_EQ(error.kind(), rt::ErrorKind::NullObjectReference);
  }
}

TEST_F(ReferenceTest, DestroyRunsTheDestructorEvent) {
  rt::Owner<Ancestor> owner;
  owner.Create();
  int destructed = 0;
  owner->ExtendEvent("destructor", [&](EventCall&) -> EventResult {
    ++destructed;
    return std::nullopt;
  });
  // The destructor event has run by the time Destroy returns, not at some later point in the
  // dispatcher's queue.
  owner.Destroy();
  EXPECT_EQ(destructed, 1);
}

// The script is added in the C++ constructor and has still run once when Create returns. Create
// therefore raises the event after the object is fully built.
TEST_F(ReferenceTest, CreateRunsTheConstructorEventOfTheClass) {
  class Counted : public rt::PowerObject {
   public:
    Counted() {
      ExtendEvent("constructor", [this](EventCall&) -> EventResult {
        ++constructed;
        return std::nullopt;
      });
    }
    int constructed = 0;
  };
  rt::Owner<Counted> owner;
  EXPECT_EQ(owner.Create().constructed, 1);
}

TEST_F(ReferenceTest, ReplacingTheObjectOfAVariableReleasesTheOldOne) {
  rt::Owner<Ancestor> owner;
  owner.Create();
  rt::Ref<Ancestor> old = owner;
  // Creating into a variable that already holds an object destroys that object first, so
  // references to it become invalid while the variable stays valid.
  owner.Create();
  EXPECT_FALSE(rt::IsValid(old));
  EXPECT_TRUE(rt::IsValid(owner));
}

// An object that tells when its memory is freed.
class Watched : public rt::PowerObject {
 public:
  // Keeps a reference to the caller's flag, which must exist as long as the object because the
  // destructor writes to it.
  explicit Watched(bool& freed) : freed_(freed) {}
  ~Watched() override { freed_ = true; }

 private:
  bool& freed_;
};

// Between the dispatcher's runs nothing can still be in a destroyed object's
// code: its memory goes at once, however many objects a caller replaces.
TEST_F(ReferenceTest, ObjectDestroyedBetweenRunsIsFreedAtOnce) {
  rt::Owner<Watched> owner;
  bool first_freed = false;
  bool second_freed = false;
  owner.Create(first_freed);
  // Replaces the first object outside any run, so its memory must be gone before the next line.
  owner.Create(second_freed);
  EXPECT_TRUE(first_freed);
  owner.Destroy();
  EXPECT_TRUE(second_freed);
}

// Inside a run the destroying script may still be in the object's code: its
// memory is kept until the outermost run has ended.
TEST_F(ReferenceTest, ObjectDestroyedInARunIsFreedWhenTheRunEnds) {
  rt::Owner<Watched> owner;
  bool freed = false;
  owner.Create(freed);
  // Starts as true so that the check below fails if the outer run never gets as far as copying the
  // flag.
  bool freed_after_inner_run = true;
  env.dispatcher().Run("outer", [&] {
    // The end of the inner run must not free the object, since code of the outer run could still
    // be inside it.
    env.dispatcher().Run("inner", [&] { owner.Destroy(); });
    freed_after_inner_run = freed;
  });
  EXPECT_FALSE(freed_after_inner_run);
  EXPECT_TRUE(freed);
}

// Destroying an empty variable has an error kind of its own, DestroyFailed, and not the
// NullObjectReference of a call through it.
TEST_F(ReferenceTest, DestroyOfAnEmptyVariableFails) {
  rt::Owner<Ancestor> owner;
  try {
    owner.Destroy();
    FAIL() << "an empty variable was destroyed";
  } catch (const rt::RuntimeError& error) {
    EXPECT_EQ(error.kind(), rt::ErrorKind::DestroyFailed);
  }
}

TEST_F(ReferenceTest, NullReferenceIsInvalidAndFailsOnUse) {
  rt::Ref<Ancestor> none;
  EXPECT_FALSE(rt::IsValid(none));
  // Peek gives a null pointer where Get throws, so Peek suits code that has to test first. Two
  // empty references compare equal even when their classes differ.
  EXPECT_EQ(none.Peek(), nullptr);
  EXPECT_THROW(none.Get(), rt::RuntimeError);
  EXPECT_TRUE(none == rt::Ref<rt::PowerObject>());
}

// As is a checked cast. An object of another class gives an empty reference and no error, so the
// caller must test the result before using it.
TEST_F(ReferenceTest, AsGivesTheDerivedClassOrNone) {
  Descendant descendant;
  Ancestor ancestor;
  EXPECT_TRUE(rt::Ref<rt::PowerObject>(descendant).As<Descendant>().IsValid());
  EXPECT_FALSE(rt::Ref<rt::PowerObject>(ancestor).As<Descendant>().IsValid());
}

}  // namespace
