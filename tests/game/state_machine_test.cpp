/*
 * Drives a stack of states through push, pop, set, reset and update, and compares the Begin, End
 * and Update calls with the expected order. The recording states write into one journal, so calls
 * on different states keep their relative order. Tests empty that journal after their set-up
 * steps, which leaves just the calls under test to compare. Table tests build a separate machine
 * and log for each row. The last tests call back into the machine from inside Begin, End or
 * Update, to pin down which nested change wins and how long a state stays alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/state_machine.hpp"

namespace {

using Assets::Scripts::Core::StateMachine::IState;
using Assets::Scripts::Core::StateMachine::StateMachine;

// Records every call as "Name.Call" into a shared journal; hooks let a test
// call back into the machine from Begin or End.
class Recorder : public IState {
 public:
  // The journal is kept by reference, so it must outlive the state.
  Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

  bool IsInterruptable() const override { return interruptable; }
  void Update() override {
    journal_.push_back(name_ + ".Update");
    // Unlike the Begin and End hooks, this one stays in place and runs on each Update.
    if (onUpdate) onUpdate();
    ++callsDone;  // touches the state after the call back: a freed state shows up under ASan
  }
  void Begin() override {
    journal_.push_back(name_ + ".Begin");
    if (onBegin) {
      // The hook runs from a local, so it stays alive even if the call back assigns a new one to
      // the member.
      auto hook = std::move(onBegin);  // once
      hook();
    }
    ++callsDone;
  }
  void End() override {
    journal_.push_back(name_ + ".End");
    if (onEnd) {
      auto hook = std::move(onEnd);
      hook();
    }
    ++callsDone;
  }

  bool interruptable = true;
  int callsDone = 0;
  std::function<void()> onBegin, onEnd, onUpdate;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Separate types without behaviour of their own: the machine reports its stack as type indexes,
// and a shared type would make the states look alike there.
struct DefaultState : Recorder { using Recorder::Recorder; };
struct StateA : Recorder { using Recorder::Recorder; };
struct StateB : Recorder { using Recorder::Recorder; };
struct StateC : Recorder { using Recorder::Recorder; };

class StateMachineTest : public ::testing::Test {
 protected:
  // Declared before the states, which hold a reference to it, so it is built first and destroyed
  // last.
  std::vector<std::string> journal;
  // The fixture keeps its own share of these states, so dropping them from the machine does not
  // free them. Tests about lifetime create their own.
  std::shared_ptr<DefaultState> def = std::make_shared<DefaultState>("D", journal);
  std::shared_ptr<StateA> a = std::make_shared<StateA>("A", journal);
  std::shared_ptr<StateB> b = std::make_shared<StateB>("B", journal);
  std::shared_ptr<StateC> c = std::make_shared<StateC>("C", journal);
  StateMachine machine{def};

  // Top of the stack first, default state last.
  std::vector<std::type_index> Types() const { return machine.StackedStateTypes(); }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

using TypeList = std::vector<std::type_index>;
using Calls = std::vector<std::string>;

TEST_F(StateMachineTest, StartsWithTheDefaultStateAloneAndUnbegun) {
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.PeekState(), def);
  EXPECT_EQ(machine.PeekSeccondState(), nullptr);
  EXPECT_EQ(machine.TopStateType(), typeid(DefaultState));
  EXPECT_EQ(machine.SeccondStateType(), std::nullopt);
  EXPECT_EQ(Types(), (TypeList{typeid(DefaultState)}));
  // A machine cannot exist without a default state, as the stack must not run empty.
  EXPECT_THROW(StateMachine(nullptr), std::invalid_argument);
}

TEST_F(StateMachineTest, PushBeginsTheNewStateWithoutEndingTheCoveredOne) {
  machine.PushState(a);
  machine.PushState(b);
  EXPECT_EQ(TakeJournal(), (Calls{"A.Begin", "B.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateB), typeid(StateA), typeid(DefaultState)}));
  EXPECT_EQ(machine.PeekSeccondState(), a);
  EXPECT_EQ(machine.SeccondStateType(), typeid(StateA));
  // Only the top is updated; A and D stay on the stack but get no call.
  machine.Update();
  EXPECT_EQ(TakeJournal(), (Calls{"B.Update"}));
}

TEST_F(StateMachineTest, ABusyTopRefusesPushAndSetUnlessForced) {
  struct Case {
    const char* name;
    std::function<void(StateMachine&, std::shared_ptr<IState>, bool)> change;
    Calls forcedCalls;
    TypeList forcedTypes;
  };
  // Both rows start from A on D. A push keeps A below C and so never ends it, while a set takes A
  // off and calls its End.
  const std::vector<Case> cases = {
      {"push", [](StateMachine& m, std::shared_ptr<IState> s, bool f) { m.PushState(s, f); },
       {"C.Begin"}, {typeid(StateC), typeid(StateA), typeid(DefaultState)}},
      {"set", [](StateMachine& m, std::shared_ptr<IState> s, bool f) { m.SetState(s, f); },
       {"A.End", "C.Begin"}, {typeid(StateC), typeid(DefaultState)}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::vector<std::string> log;
    auto d = std::make_shared<DefaultState>("D", log);
    auto busy = std::make_shared<StateA>("A", log);
    auto next = std::make_shared<StateC>("C", log);
    StateMachine m(d);
    m.PushState(busy);
    busy->interruptable = false;
    // Drops the A.Begin of the set-up, so an empty log below means that the refused change called
    // nothing.
    log.clear();

    tc.change(m, next, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(m.PeekState(), busy);
    EXPECT_FALSE(m.isStateInterruptable());

    // The forced call runs on the same machine, so a trace of the refused one would show up as an
    // extra entry in the stack.
    tc.change(m, next, true);
    EXPECT_EQ(log, tc.forcedCalls);
    EXPECT_EQ(m.StackedStateTypes(), tc.forcedTypes);
  }
}

TEST_F(StateMachineTest, PopEndsTheTopAndBeginsTheUncoveredStateAgain) {
  machine.PushState(a);
  machine.PushState(b);
  TakeJournal();
  machine.PopState();
  EXPECT_EQ(TakeJournal(), (Calls{"B.End", "A.Begin"}));
  EXPECT_EQ(machine.PeekState(), a);
}

// D below is interruptable, yet the pop is refused: the flag of the top alone decides.
TEST_F(StateMachineTest, PopIsRefusedForABusyTopEvenWhenTheStateBelowWaits) {
  machine.PushState(a);
  a->interruptable = false;
  TakeJournal();
  machine.PopState();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.PeekState(), a);
}

TEST_F(StateMachineTest, PopNeverRemovesTheDefaultState) {
  machine.PopState();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.PeekState(), def);
  EXPECT_EQ(machine.Count(), 1u);
}

// The stack goes from B, A, D to C, D. A is dropped from the middle without an End, so a covered
// state cannot count on one.
TEST_F(StateMachineTest, SetEndsOnlyTheTopAndLeavesTheNewStateOnTheDefault) {
  machine.PushState(a);
  machine.PushState(b);
  TakeJournal();
  machine.SetState(c);
  EXPECT_EQ(TakeJournal(), (Calls{"B.End", "C.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateC), typeid(DefaultState)}));
}

// D hears End although it stays at the bottom of the stack, because it was the top when the set
// came.
TEST_F(StateMachineTest, SetOnTheLoneDefaultStateEndsItAndKeepsItBelow) {
  machine.SetState(a);
  EXPECT_EQ(TakeJournal(), (Calls{"D.End", "A.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateA), typeid(DefaultState)}));
}

// Reset needs no force flag to remove a busy top. It ends just the top, so with B, A, D the log
// holds B.End and D.Begin but nothing for A. A lone default state is ended and begun again.
TEST_F(StateMachineTest, ResetAlwaysReturnsToTheDefaultState) {
  struct Case {
    const char* name;
    int pushed;  // states above the default
    bool busyTop;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"lone default", 0, false, {"D.End", "D.Begin"}},
      {"lone busy default", 0, true, {"D.End", "D.Begin"}},
      {"two above", 2, false, {"B.End", "D.Begin"}},
      {"busy top", 2, true, {"B.End", "D.Begin"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::vector<std::string> log;
    auto d = std::make_shared<DefaultState>("D", log);
    StateMachine m(d);
    std::vector<std::shared_ptr<Recorder>> above = {std::make_shared<StateA>("A", log),
                                                    std::make_shared<StateB>("B", log)};
    for (int i = 0; i < tc.pushed; ++i) m.PushState(above[static_cast<std::size_t>(i)]);
    // With nothing pushed, the top made busy here is the default state itself.
    if (tc.busyTop) std::dynamic_pointer_cast<Recorder>(m.PeekState())->interruptable = false;
    log.clear();
    m.Reset();
    EXPECT_EQ(log, tc.calls);
    EXPECT_EQ(m.StackedStateTypes(), (TypeList{typeid(DefaultState)}));
  }
}

TEST_F(StateMachineTest, NullStatesAreRejected) {
  EXPECT_THROW(machine.PushState(nullptr), std::invalid_argument);
  EXPECT_THROW(machine.SetState(nullptr), std::invalid_argument);
  EXPECT_EQ(machine.Count(), 1u);
}

// Re-entrant calls: the states below are owned by the machine alone, so a
// machine that freed a state during its own Begin/End would show up under
// the address sanitizer.

TEST_F(StateMachineTest, AStatePoppingItselfInBeginStaysAliveUntilBeginReturns) {
  // The weak pointer sees the state without keeping it alive, and the hook captures only the
  // fixture, since a captured shared pointer would make the state own itself.
  std::weak_ptr<StateA> watch;
  {
    auto self = std::make_shared<StateA>("A", journal);
    watch = self;
    self->onBegin = [this] { machine.PopState(); };
    machine.PushState(std::move(self));
  }
  EXPECT_EQ(TakeJournal(), (Calls{"A.Begin", "A.End", "D.Begin"}));
  EXPECT_EQ(machine.PeekState(), def);
  EXPECT_TRUE(watch.expired());
}

// The nested set runs in full inside A.Begin, and the outer one adds no call after it.
TEST_F(StateMachineTest, AStateSettingAnotherInBeginHandsOver) {
  a->onBegin = [this] { machine.SetState(b); };
  machine.SetState(a);
  EXPECT_EQ(TakeJournal(), (Calls{"D.End", "A.Begin", "A.End", "B.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateB), typeid(DefaultState)}));
}

// A plain pop would go on from B.End to A.Begin. Here the hook has put C on top of A by then, so
// beginning A would start a state that is covered.
TEST_F(StateMachineTest, AStatePushingFromItsEndIsNotBegunTwice) {
  machine.PushState(a);
  machine.PushState(b);
  b->onEnd = [this] { machine.PushState(c); };
  TakeJournal();
  machine.PopState();
  // C took over inside End; A, covered again, is not begun.
  EXPECT_EQ(TakeJournal(), (Calls{"B.End", "C.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateC), typeid(StateA), typeid(DefaultState)}));
}

// A is already off the stack when its End runs. The nested reset therefore ends and begins D, and
// the outer set then adds B without ending D a second time.
TEST_F(StateMachineTest, ACallBackFromEndDuringSetOrResetCannotEndTheStateTwice) {
  machine.PushState(a);
  TakeJournal();
  a->onEnd = [this] { machine.Reset(); };
  machine.SetState(b);
  // The nested reset sees the default state on top, not A.
  EXPECT_EQ(TakeJournal(), (Calls{"A.End", "D.End", "D.Begin", "B.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(StateB), typeid(DefaultState)}));

  // C gets its Begin from the push but no End when the reset drops it.
  b->onEnd = [this] { machine.PushState(c); };
  machine.Reset();
  // What End pushed is dropped: reset ends on the default state.
  EXPECT_EQ(TakeJournal(), (Calls{"B.End", "C.Begin", "D.Begin"}));
  EXPECT_EQ(Types(), (TypeList{typeid(DefaultState)}));
}

// The machine holds the last share of A, so it must keep A alive until Update returns, as the
// recorder still writes to a member after the hook.
TEST_F(StateMachineTest, AStatePoppingItselfInUpdateIsNotFreedUnderIt) {
  auto self = std::make_shared<StateA>("A", journal);
  std::weak_ptr<StateA> watch = self;
  self->onUpdate = [this] { machine.PopState(); };
  machine.PushState(std::move(self));
  machine.Update();
  EXPECT_EQ(TakeJournal(), (Calls{"A.Begin", "A.Update", "A.End", "D.Begin"}));
  EXPECT_TRUE(watch.expired());
}

}  // namespace
