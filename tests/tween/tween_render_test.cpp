// A tween's life on its ticker's clock: when it starts, what it writes at
// each pass, when it completes and in which order its callbacks run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "tween/easing/linear.hpp"
#include "tween/easing/quad.hpp"
#include "tween_test_support.hpp"

namespace tween_test {
namespace {

using ::testing::ElementsAre;
using engine::Value;
using engine::Vector2;
using engine::Vector3;
using Tweening::OptionList;
using Tweening::Tween;

// Follows tweens from start to completion on a clock the test moves by hand. Each
// clock->Advance(t) sets the time to t, an absolute value and not a step, and runs one update pass
// that captures start values where needed, writes members and runs callbacks. Tweens with no
// length and no delay finish inside Tween::to itself, before any pass. Other groups compare the
// fields-only path with the callback path bit by bit, and check that a bad value, a dead target or
// an unknown key does not disturb the tweens around it.
Value Linear() { return Value::Box(Tweening::Easing::Linear::ease()); }

TEST_F(TweenTest, MovesATransformWithTheDefaultCurveAndEndsExactlyOnItsEndValue) {
  auto& g = engine::Runtime::Instance().activeScene().CreateObject("Door");
  engine::Ref<engine::Transform> t = engine::RefTo(g.transform());
  Tween::to(t, 0.5, {{"localPosition", Vector3(10, 0, 0)}, {"onComplete", Record("done")}});
  clock->Advance(0.25);
  EXPECT_FLOAT_EQ(g.transform().localPosition().x, 7.5f);  // 1 - (1 - 0.5)^2
  clock->Advance(0.5);
  EXPECT_EQ(g.transform().localPosition(), Vector3(10, 0, 0));
  // One more pass after the end shows that onComplete is not run again.
  clock->Advance(0.75);
  EXPECT_THAT(calls, ElementsAre("done"));
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

// With neither length nor delay the whole life of the tween happens inside the call: write, kill
// callback, completion. A caller must expect its callbacks to run before it holds the returned
// handle.
TEST_F(TweenTest, ZeroLengthTweenCompletesBeforeToReturnsKillBeforeComplete) {
  auto p = NewProbe();
  auto tween = Tween::to(RefOf(p), 0, OptionList{{"pos", Vector3(1, 2, 3)}, {"onComplete", Record("complete")}},
                         RecordKill("kill"));
  EXPECT_EQ(p->pos, Vector3(1, 2, 3));
  EXPECT_THAT(calls, ElementsAre("kill", "complete"));
  EXPECT_TRUE(tween->gc());
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

struct DelayCase {
  const char* name;
  double delay;
  bool useFrames;
  std::vector<double> clockPerPass;  // the ticker's time at each pass
  int firesAtPass;                   // 0: before delayedCall returns
};

// Makes GoogleTest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayedCalls : public TweenTest, public ::testing::WithParamInterface<DelayCase> {};

// Passes are counted from 1 and the callback stores the current count, so 0 means it fired inside
// delayedCall and -1 that it did not fire. For DelayOneSecond the times 0.5 and 0.99 are too early
// and 1.0 is enough, which gives pass 3.
TEST_P(DelayedCalls, FireAtTheFirstPassAtOrAfterTheirDelay) {
  const DelayCase& c = GetParam();
  int pass = 0;
  int firedAt = -1;
  auto cb = engine::Callback::Make([&](const Value& v) {
    firedAt = pass;
    EXPECT_EQ(v, Value("param"));
  });
  Tween::delayedCall(c.delay, cb, Value("param"), {}, c.useFrames);
  for (double t : c.clockPerPass) {
    // Stops at the first firing, so the times after it in a case are spare.
    if (firedAt >= 0) break;
    ++pass;
    clock->Advance(t);
  }
  EXPECT_EQ(firedAt, c.firesAtPass);
}

// ThreePasses keeps the clock at 0 and still fires at pass 3, since with useFrames the delay of 3
// counts passes and not seconds. The lambda at the end turns the case names into test names, so
// they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DelayedCalls,
                         ::testing::Values(DelayCase{"DelayZero", 0, false, {0.1}, 0},
                                           DelayCase{"DelayOneSecond", 1, false, {0.5, 0.99, 1.0, 1.5}, 3},
                                           DelayCase{"DelayOneSecondLateFrame", 1, false, {0.5, 1.2}, 2},
                                           DelayCase{"ThreePasses", 3, true, {0, 0, 0, 0}, 3},
                                           DelayCase{"FramesDelayZero", 0, true, {0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A delay takes away the immediate finish of a zero-length tween. The pass at 0.1 is before the
// delay of 0.2 and writes nothing; the one at 0.25 is the first past it and writes the end value
// in one go.
TEST_F(TweenTest, ZeroLengthTweenWithADelaySetsItsEndValuesAtTheFirstPassAfterIt) {
  auto p = NewProbe();
  Tween::to(RefOf(p), 0, OptionList{{"amount", 5.0}, {"delay", 0.2}});
  EXPECT_EQ(p->amount, 0.0);
  clock->Advance(0.1);
  EXPECT_EQ(p->amount, 0.0);
  clock->Advance(0.25);
  EXPECT_EQ(p->amount, 5.0);
}

TEST_F(TweenTest, FrameCountedTweenAdvancesOncePerPass) {
  auto p = NewProbe();
  std::vector<double> ratios;
  Tweening::TweenPtr tween;
  // Reads the handle through a reference, which is set by the time of the first pass.
  auto onUpdate = engine::Callback::Make([&](const Value&) { ratios.push_back(tween->ratio()); });
  tween = Tween::to(RefOf(p), 10,
                    OptionList{{"progress", 10.0f}, {"useFrames", true}, {"ease", Linear()}, {"onUpdate", onUpdate},
                               {"onComplete", Record("done")}});
  for (int i = 0; i < 9; ++i) clock->Advance(0);  // the clock does not matter
  EXPECT_FLOAT_EQ(p->progress, 9.0f);
  EXPECT_TRUE(calls.empty());
  clock->Advance(0);
  EXPECT_EQ(p->progress, 10.0f);
  EXPECT_THAT(calls, ElementsAre("done"));
  // Ten passes give ten updates, the finishing one included, with ratios running from 1/10 up to
  // exactly 1.
  ASSERT_EQ(ratios.size(), 10u);
  EXPECT_DOUBLE_EQ(ratios[0], 0.1);
  EXPECT_EQ(ratios[9], 1.0);
}

// immediateRender works in both directions: true makes a delayed tween capture its start and run
// its update inside Tween::to, at ratio 0, while false makes a zero-length tween wait for the next
// pass instead of finishing in the call.
TEST_F(TweenTest, ImmediateRenderCapturesAtOnceAndFalseKeepsAZeroLengthTweenWaiting) {
  auto p = NewProbe();
  p->amount = 1;
  auto tween = Tween::to(RefOf(p), 1,
                         OptionList{{"amount", 3.0},
                                    {"delay", 5.0},
                                    {"immediateRender", true},
                                    {"startAt", Value(engine::ValueMap())},
                                    {"onUpdate", Record("update")}});
  EXPECT_TRUE(tween->initted());
  EXPECT_EQ(tween->ratio(), 0.0);
  EXPECT_THAT(calls, ElementsAre("update"));
  p->amount = 100;  // the start was captured already: the tween starts from 1
  clock->Advance(5.5);
  // The delay of 5 puts clock 5.5 halfway through, where the default curve gives 0.75, hence 2.5.
  // A start captured again after the delay would be 100 and give 27.25.
  EXPECT_DOUBLE_EQ(p->amount, 1 + 2 * 0.75);

  auto q = NewProbe();
  Tween::to(RefOf(q), 0, OptionList{{"amount", 7.0}, {"immediateRender", false}});
  EXPECT_EQ(q->amount, 0.0);
  clock->Advance(5.6);
  EXPECT_EQ(q->amount, 7.0);
}

TEST_F(TweenTest, StartAtIsAppliedBeforeTheStartValuesAreCaptured) {
  auto p = NewProbe();
  p->pos = Vector3(50, 50, 50);
  auto startAt = engine::ValueMap();
  startAt.Set("pos", Vector3(0, 0, 0));
  Tween::to(RefOf(p), 1, OptionList{{"pos", Vector3(10, 0, 0)}, {"ease", Linear()}, {"startAt", Value(startAt)}});
  EXPECT_EQ(p->pos, Vector3(50, 50, 50));  // nothing happens before the start
  clock->Advance(0.5);
  // With the start moved to the origin, half way is (5, 0, 0). Capturing before startAt was
  // applied would give (30, 25, 25).
  EXPECT_EQ(p->pos, Vector3(5, 0, 0));
}

// The end values are integers on purpose: they are converted to the type of each member, not the
// other way round. At times 1, 3 and 6 of 6 the count of 3 works out as 0.5, 1.5 and 3, which are
// stored as 0, 2 and 3.
TEST_F(TweenTest, MembersMoveInTheirOwnTypes) {
  auto p = NewProbe();
  std::vector<std::int32_t> counts;
  std::vector<float> progress;
  std::vector<float> nearest;
  Tweening::TweenPtr tween;
  auto onUpdate = engine::Callback::Make([&](const Value&) {
    counts.push_back(p->count);
    progress.push_back(p->progress);
    nearest.push_back(static_cast<float>(tween->ratio()));
  });
  tween = Tween::to(
      RefOf(p), 6,
      OptionList{{"count", 3}, {"progress", 1}, {"amount", 2}, {"ease", Linear()}, {"onUpdate", onUpdate}});
  for (double t : {1.0, 3.0, 6.0}) clock->Advance(t);
  EXPECT_THAT(counts, ElementsAre(0, 2, 3));  // 0.5 and 1.5 round half to even
  // Since progress runs from 0 to 1 its value is the ratio itself, so any extra rounding on the
  // way to the float would show here.
  EXPECT_EQ(progress, nearest);  // the float nearest to the ratio, exactly
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(p->amount, 2.0);  // a double member given an integer end value
}

// A tween that only writes fields takes the pass's short way (no callback
// to run); one with an update callback the long way. Both must write the
// same bits, member kind by member kind, pass by pass, and a target that
// dies part way is skipped on both.
TEST_F(TweenTest, FieldsOnlyTweensWriteWhatTweensWithCallbacksWrite) {
  auto quiet = NewProbe();
  auto loud = NewProbe();
  auto dying = NewProbe();
  // All three probes start from the same values, different from zero, so each member has a real
  // start and a real distance to cover, some of them downwards.
  for (auto* p : {quiet.get(), loud.get(), dying.get()}) {
    p->progress = 0.25f;
    p->amount = -3;
    p->count = 7;
    p->pos = Vector3(1, 2, 3);
    p->size = engine::Vector2(4, -2);
  }
  int updates = 0;
  const auto start = [&](const std::shared_ptr<Probe>& p, Value onUpdate) {
    Tween::to(RefOf(p), 2,
              OptionList{{"progress", 0.9f},
                         {"amount", 1e9},
                         {"count", -4},
                         {"pos", Vector3(-5, 0.5f, 9)},
                         {"size", engine::Vector2(0.3f, 7)},
                         {"ease", Value::Box(Tweening::Easing::Quad::easeOut())},
                         {"onUpdate", onUpdate}});
  };
  // An onUpdate that holds nothing is ignored when the options are parsed, so this tween has no
  // callback and stays on the short way.
  start(quiet, Value());
  start(dying, Value());
  // The callback does almost nothing; its presence is what sends this tween the long way.
  start(loud, Value(engine::Callback::Make([&](const Value&) { ++updates; })));
  // One field alone is kept beside the tween's clock: the same bits again.
  auto quietOne = NewProbe();
  auto loudOne = NewProbe();
  const auto startOne = [&](const std::shared_ptr<Probe>& p, Value onUpdate) {
    Tween::to(RefOf(p), 2,
              OptionList{{"amount", 0.3}, {"ease", Value::Box(Tweening::Easing::Quad::easeOut())}, {"onUpdate", onUpdate}});
  };
  startOne(quietOne, Value());
  startOne(loudOne, Value(engine::Callback::Make([](const Value&) {})));
  for (double t : {0.1, 0.37, 0.5, 1.0, 1.3, 1.99, 2.5}) {
    clock->Advance(t);
    // Reset after the pass at 0.5, so the four passes that follow meet a dead target between two
    // live ones.
    if (t == 0.5) dying.reset();
    SCOPED_TRACE(t);
    // Bits are compared because == would accept 0.0 and -0.0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(quiet->progress), std::bit_cast<std::uint32_t>(loud->progress));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(quiet->amount), std::bit_cast<std::uint64_t>(loud->amount));
    EXPECT_EQ(quiet->count, loud->count);
    EXPECT_EQ(quiet->pos, loud->pos);
    EXPECT_EQ(quiet->size, loud->size);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(quietOne->amount), std::bit_cast<std::uint64_t>(loudOne->amount));
  }
  // One update for each of the seven times, including 2.5, which is past the length of 2 and
  // finishes the tween.
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(quiet->progress, 0.9f);
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

// The short way writes the same bits as the held way, which a tween with
// a callback takes, for the curves the pass works out itself (the default
// and the quadratic ones) and for another (the straight one), asked as
// before.
TEST_F(TweenTest, CurvesTheShortWayWorksOutItselfGiveTheSameBits) {
  // The empty Value stands for giving no ease at all; the loop below then leaves the key out, so
  // that the default curve is used.
  const Value eases[] = {Value(), Value::Box(Tweening::Easing::Quad::easeOut()),
                         Value::Box(Tweening::Easing::Quad::easeIn()), Value::Box(Tweening::Easing::Quad::easeInOut()),
                         Linear()};
  std::vector<std::pair<std::shared_ptr<Probe>, std::shared_ptr<Probe>>> pairs;
  for (const Value& ease : eases) {
    // The references point into the vector and would dangle once a later emplace_back makes it
    // grow, so they are used only within this round.
    auto& [quiet, loud] = pairs.emplace_back(NewProbe(), NewProbe());
    for (auto* p : {quiet.get(), loud.get()}) p->amount = -0.7;
    const Value onUpdate(engine::Callback::Make([](const Value&) {}));
    if (ease.IsNone()) {
      Tween::to(RefOf(quiet), 3, OptionList{{"amount", 0.3}});
      Tween::to(RefOf(loud), 3, OptionList{{"amount", 0.3}, {"onUpdate", onUpdate}});
    } else {
      Tween::to(RefOf(quiet), 3, OptionList{{"amount", 0.3}, {"ease", ease}});
      Tween::to(RefOf(loud), 3, OptionList{{"amount", 0.3}, {"ease", ease}, {"onUpdate", onUpdate}});
    }
  }
  // All times stay below the length of 3, so no value comes from the final render. 1.5 and 1.51
  // lie at and just after the middle, where easeInOut changes from one half to the other.
  for (double t : {0.1, 0.7, 1.3, 1.5, 1.51, 2.2, 2.999}) {
    clock->Advance(t);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "curve " << i << " at " << t);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(pairs[i].first->amount), std::bit_cast<std::uint64_t>(pairs[i].second->amount));
      // Without this check, two tweens that both failed to move would pass as equal.
      EXPECT_NE(pairs[i].first->amount, -0.7);
    }
  }
}

// The curves the pass works out itself give each curve's own ratio, to
// the bit.
TEST_F(TweenTest, CurvesThePassWorksOutGiveTheirOwnRatio) {
  const Value eases[] = {Value(), Value::Box(Tweening::Easing::Quad::easeOut()),
                         Value::Box(Tweening::Easing::Quad::easeIn()), Value::Box(Tweening::Easing::Quad::easeInOut())};
  std::vector<std::pair<Tweening::TweenPtr, std::shared_ptr<Probe>>> tweens;
  for (const Value& ease : eases) {
    auto probe = NewProbe();
    tweens.emplace_back(ease.IsNone() ? Tween::to(RefOf(probe), 3, OptionList{{"amount", 0.3}})
                                      : Tween::to(RefOf(probe), 3, OptionList{{"amount", 0.3}, {"ease", ease}}),
                        probe);
  }
  for (double t : {0.1, 0.7, 1.3, 1.5, 1.51, 2.2, 2.999}) {
    clock->Advance(t);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "curve " << i << " at " << t);
      const Tweening::TweenPtr& tween = tweens[i].first;
      // The tweens started at clock 0, so t / 3 is the same progress the pass works with. The
      // curve object is asked directly, as the reference for what the pass computed.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(tween->ratio()),
                std::bit_cast<std::uint64_t>(tween->ease()->getRatio(t / 3)));
    }
  }
}

// A bool, a string and two names that match neither an option nor a member are left out without a
// log entry. "dealy" is therefore not read as a delay: progress still reaches its end at clock 1.
TEST_F(TweenTest, KeysThatNameNoTweenableMemberChangeNothing) {
  auto p = NewProbe();
  p->label = "keep";
  engine::log::Capture log;
  auto tween = Tween::to(RefOf(p), 1,
                         OptionList{{"flag", true}, {"label", "other"}, {"alpha", 0.5}, {"dealy", 3.0},
                                    {"progress", 1.0f}});
  clock->Advance(0.5);
  EXPECT_EQ(tween->properties().size(), 1u);  // only "progress"
  clock->Advance(1);
  EXPECT_FALSE(p->flag);
  EXPECT_EQ(p->label, "keep");
  EXPECT_EQ(p->progress, 1.0f);
  EXPECT_TRUE(log.entries().empty());
}

// The roles of the two ends are swapped: the tween starts at 5, the given value, and ends at 1,
// the captured one. A quarter of the way is 5 - 4 * 0.25 = 4. The package is built by hand and
// passed to Create, which takes it as it is.
TEST_F(TweenTest, RunBackwardsGoesFromTheEndValueBackToTheCapturedOne) {
  auto p = NewProbe();
  p->amount = 1;
  auto vars = std::make_shared<Tweening::TweenPackage>();
  vars->properties->Set("amount", 5.0);
  vars->runBackwards = true;
  vars->ease = Tweening::Easing::Linear::ease();
  Tween::Create(RefOf(p), 1, vars);
  clock->Advance(0.25);
  EXPECT_DOUBLE_EQ(p->amount, 4.0);
  clock->Advance(1);
  EXPECT_DOUBLE_EQ(p->amount, 1.0);
}

// With no target there is nothing to write, yet time runs as usual: one update for each pass, and
// onComplete after the last of them.
TEST_F(TweenTest, ATweenOnlyTimingItsCallbacksNeedsNoTarget) {
  auto tween = Tween::to(Value(), 1, OptionList{{"onUpdate", Record("u")}, {"onComplete", Record("c")}});
  clock->Advance(0.5);
  clock->Advance(1);
  EXPECT_THAT(calls, ElementsAre("u", "u", "c"));
}

TEST_F(TweenTest, WritesToADestroyedTargetAreSkippedAndTheTweenGoesOn) {
  auto& g = engine::Runtime::Instance().activeScene().CreateObject("Crate");
  auto p = NewProbe();
  Tween::to(engine::RefTo(g.transform()), 1, OptionList{{"position", Vector3(4, 0, 0)}});
  Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}, {"onComplete", Record("probe done")}});
  clock->Advance(0.5);
  engine::Destroy(&g);
  // Destroy only asks for the removal; flushing carries it out now, so the next pass meets a
  // target that is really gone.
  engine::Runtime::Instance().FlushDestroys();
  p.reset();
  clock->Advance(0.75);
  clock->Advance(1);
  // The target of this tween is dead as well, so completion depends on time alone and not on
  // having something to write.
  EXPECT_THAT(calls, ElementsAre("probe done"));
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

// A Vector2 cannot be the end of a Vector3 member. Tween::to does not notice, since the value is
// first used when the pass starts the tween; the error is then caught for that tween alone, logged
// once, and the tween is killed with its callback.
TEST_F(TweenTest, ABadEndValueStopsOnlyItsOwnTween) {
  auto bad = NewProbe();
  auto good = NewProbe();
  engine::log::Capture log;
  // The bad tween comes first in the list: the one behind it must still move.
  auto failing = Tween::to(RefOf(bad), 1, OptionList{{"pos", Vector2(1, 1)}}, RecordKill("bad killed"));
  Tween::to(RefOf(good), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}});
  clock->Advance(0.5);
  EXPECT_DOUBLE_EQ(good->amount, 0.5);
  EXPECT_TRUE(failing->gc());
  EXPECT_THAT(calls, ElementsAre("bad killed"));
  ASSERT_EQ(log.Texts(engine::log::Level::Error).size(), 1u);
  // The message uses the name the type was registered under, not the C++ name Probe.
  EXPECT_TRUE(log.Contains("A tween of TweenProbe failed and was stopped"));
  clock->Advance(1);
  EXPECT_EQ(good->amount, 1.0);
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u) << "reported once, not every frame";
}

// Here the values are captured inside Tween::to, with no pass around it to catch the error, so the
// exception reaches the caller. The kill callback still runs before that, and the tween is out of
// the live list.
TEST_F(TweenTest, ABadZeroLengthTweenThrowsToItsCallerAndLeavesNothingBehind) {
  auto p = NewProbe();
  EXPECT_THROW(Tween::to(RefOf(p), 0, OptionList{{"pos", 3.0f}}, RecordKill("killed")), engine::TypeError);
  EXPECT_THAT(calls, ElementsAre("killed"));
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

// The new tween is added while the pass is on the first of two tweens, and the same pass still
// reaches it. It lasts a single counted pass, so q ends at 1 after one Advance; if it had to wait
// for the next pass, q would still be 0.
TEST_F(TweenTest, ATweenAppendedDuringAPassIsVisitedInThatPass) {
  auto p = NewProbe();
  auto q = NewProbe();
  auto spawn = engine::Callback::Make([&](const Value&) {
    // Two live tweens means just the pair started below, so nothing is added while a spawned one
    // is still running.
    if (Tween::LiveTweens().size() == 2)
      Tween::to(RefOf(q), 1, OptionList{{"amount", 1.0}, {"useFrames", true}});
  });
  Tween::to(RefOf(p), 10, OptionList{{"amount", 1.0}, {"onUpdate", spawn}});
  Tween::to(Value(), 10, OptionList{});  // keeps the first tween from being the last
  clock->Advance(0.5);
  EXPECT_EQ(q->amount, 1.0) << "its first pass completes a one-pass tween";
}

}  // namespace
}  // namespace tween_test
