// Killing tweens: by handle, by target, over list targets, by overwrite,
// from callbacks in the middle of an update pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tween/easing/linear.hpp"
#include "tween_test_support.hpp"

namespace tween_test {
namespace {

using ::testing::ElementsAre;
using engine::ObjectList;
using engine::Value;
using Tweening::OptionList;
using Tweening::Tween;
using Tweening::TweenPtr;

// Checks what killing a tween does: which tweens leave the live list, which members stop moving
// and in which order the callbacks run. Tests start tweens with Tween::to or delayedCall, then
// move time with clock->Advance, which sets the time and runs one update pass. Callbacks append
// their names to the fixture's calls, so kills, updates and completions land in one ordered list.
// A kill callback also runs when a tween completes, just before onComplete, so its name alone does
// not mean the tween was cancelled. The straight curve from Linear() lets positions part way be
// read directly from the elapsed time.
Value Linear() { return Value::Box(Tweening::Easing::Linear::ease()); }

// The kill happens inside the third Tween::to: "old" is recorded before the clock moves, and "old
// complete" is missing from the final list. "other" and "new" appear later because both tweens
// complete at clock 1 and completion runs the kill callback too.
TEST_F(TweenTest, OverwriteKillsTheOtherTweensOfTheSameTargetOnly) {
  auto p = NewProbe();
  auto other = NewProbe();
  Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}, {"onComplete", Record("old complete")}}, RecordKill("old"));
  Tween::to(RefOf(other), 1, OptionList{{"amount", 1.0}}, RecordKill("other"));
  auto fresh = Tween::to(RefOf(p), 1, OptionList{{"amount", 9.0}, {"overwrite", true}}, RecordKill("new"));
  EXPECT_THAT(calls, ElementsAre("old"));
  EXPECT_EQ(Tween::LiveTweens().size(), 2u);
  EXPECT_FALSE(fresh->gc());
  clock->Advance(1);
  EXPECT_EQ(p->amount, 9.0);
  EXPECT_THAT(calls, ElementsAre("old", "other", "new"));
}

// Zoom goes from 1 to 3 in one second, so clock 0.5 gives 1 + 2 * 0.5 = 2 and clock 0.75 gives
// 2.5. Taking one target out leaves the tween running for the others, and the kill callback waits
// until the last target is gone.
TEST_F(TweenTest, ListTargetsAreKilledOneByOneAndDieWhenNoneIsLeft) {
  auto a = NewProbe(), b = NewProbe(), c = NewProbe();
  ObjectList cameras{RefOf(a), engine::Ref<engine::Object>(), RefOf(b), RefOf(c)};
  auto zoom = Tween::to(cameras, 1, OptionList{{"ZoomFactor", 3.0f}, {"ease", Linear()}}, RecordKill("killed"));
  ASSERT_TRUE(zoom->targets());
  EXPECT_EQ(zoom->targets()->size(), 3u);  // the null entry is dropped
  clock->Advance(0.5);
  EXPECT_EQ(a->zoom, 2.0f);
  EXPECT_EQ(b->zoom, 2.0f);
  EXPECT_EQ(c->zoom, 2.0f);

  zoom->kill(RefOf(a));
  clock->Advance(0.75);
  EXPECT_EQ(a->zoom, 2.0f) << "no longer moved";
  EXPECT_EQ(b->zoom, 2.5f);
  EXPECT_TRUE(calls.empty());

  // For a list tween this static form takes out only the matching target too: c is still held, so
  // nothing is recorded yet.
  Tween::killTweensOf(RefOf(b));
  EXPECT_TRUE(calls.empty());
  zoom->kill(ObjectList{RefOf(c)});
  EXPECT_THAT(calls, ElementsAre("killed"));
  EXPECT_TRUE(zoom->gc());
  clock->Advance(1);
  // c keeps the value written at clock 0.75; a tween that is killed does not jump to its end
  // value.
  EXPECT_EQ(c->zoom, 2.5f);
}

// The kill callback belongs to the tween and not to its targets, so two targets still give one
// call. A list with no target is not treated as killed: the tween runs its time and reports
// onComplete after its kill callback.
TEST_F(TweenTest, KillingAListTweenWholeRunsOnKillOnceAndAnEmptyListCompletes) {
  auto a = NewProbe(), b = NewProbe();
  auto both = Tween::to(ObjectList{RefOf(a), RefOf(b)}, 1, OptionList{{"amount", 1.0}}, RecordKill("both"));
  both->kill();
  EXPECT_THAT(calls, ElementsAre("both"));
  calls.clear();

  Tween::to(ObjectList{}, 1, OptionList{{"amount", 1.0}, {"onComplete", Record("empty done")}}, RecordKill("empty"));
  clock->Advance(2);
  EXPECT_THAT(calls, ElementsAre("empty", "empty done"));
  EXPECT_TRUE(Tween::LiveTweens().empty());
}

TEST_F(TweenTest, ListTargetsAreCapturedLastFirstSoTheFirstIsWrittenFirst) {
  auto a = NewProbe(), b = NewProbe();
  auto tween = Tween::to(ObjectList{RefOf(a), RefOf(b)}, 1, OptionList{{"ZoomFactor", 2.0f}, {"amount", 1.0}});
  // The first pass captures the start values and fills the property list, so it must run before
  // the order can be inspected.
  clock->Advance(0.5);
  const auto& props = tween->properties();
  ASSERT_EQ(props.size(), 4u);
  // Captured b.ZoomFactor, b.amount, a.ZoomFactor, a.amount; each went to
  // the head, so they render in the reverse order.
  EXPECT_EQ(props[0].p->name, "amount");
  EXPECT_TRUE(props[0].t == RefOf(a));
  EXPECT_EQ(props[1].p->name, "ZoomFactor");
  EXPECT_TRUE(props[3].t == RefOf(b));
  EXPECT_EQ(props[3].p->name, "ZoomFactor");
}

// The first half kills at half time, and the later pass records no completion. The second half
// kills during the final update, when completion is already decided: the callback's own kill is
// recorded, then the one completion makes, then onComplete.
TEST_F(TweenTest, KillingFromItsOwnUpdateStopsATweenButNotItsLastRender) {
  auto p = NewProbe();
  // The callback holds the handle by reference because it is made before the tween exists. This
  // works as the first update comes from a later pass, after Tween::to has returned and the handle
  // is set.
  TweenPtr early;
  auto killEarly = engine::Callback::Make([&](const Value&) { early->kill(); });
  early = Tween::to(RefOf(p), 1, OptionList{{"onUpdate", killEarly}, {"onComplete", Record("early complete")}},
                    RecordKill("early killed"));
  clock->Advance(0.5);
  clock->Advance(1);
  EXPECT_THAT(calls, ElementsAre("early killed"));
  calls.clear();

  TweenPtr late;
  auto killLate = engine::Callback::Make([&](const Value&) {
    if (late->ratio() == 1) late->kill();
  });
  late = Tween::to(RefOf(p), 1, OptionList{{"onUpdate", killLate}, {"onComplete", Record("late complete")}},
                   RecordKill("late killed"));
  clock->Advance(1.5);
  clock->Advance(2);
  EXPECT_THAT(calls, ElementsAre("late killed", "late killed", "late complete"));
}

// Killing the tween that the pass would visit next cuts that pass short, so c misses one update.
// Nothing is lost for c, since its position comes from the clock and not from a sum of steps: at
// clock 2 it reads 10 * 2 / 10 = 2.
TEST_F(TweenTest, ACallbackKillingTheNextTweenEndsThePassThere) {
  auto a = NewProbe(), b = NewProbe(), c = NewProbe();
  TweenPtr second;
  auto killSecond = engine::Callback::Make([&](const Value&) {
    // The gc() test keeps the update at clock 2 from killing the tween again, which would run its
    // kill callback a second time.
    if (second && !second->gc()) second->kill();
  });
  Tween::to(RefOf(a), 10, OptionList{{"amount", 10.0}, {"ease", Linear()}, {"onUpdate", killSecond}});
  second = Tween::to(RefOf(b), 10, OptionList{{"amount", 10.0}, {"ease", Linear()}}, RecordKill("second killed"));
  Tween::to(RefOf(c), 10, OptionList{{"amount", 10.0}, {"ease", Linear()}});
  clock->Advance(1);
  EXPECT_DOUBLE_EQ(a->amount, 1.0);
  EXPECT_EQ(b->amount, 0.0);
  EXPECT_EQ(c->amount, 0.0) << "the pass ended at the killed tween";
  EXPECT_THAT(calls, ElementsAre("second killed"));
  clock->Advance(2);
  EXPECT_DOUBLE_EQ(c->amount, 2.0) << "the rest resume on the next pass";
  EXPECT_EQ(b->amount, 0.0);
}

TEST_F(TweenTest, ATweenAppendedByTheLastTweensCallbackIsVisitedInTheSamePass) {
  auto p = NewProbe();
  TweenPtr appended;
  auto append = [&](const char* name) {
    // name is copied since it is a parameter of append and is gone by the time the callback runs;
    // appended stays a reference so that the test sees the new tween.
    return engine::Callback::Make([&, name](const Value&) {
      if (!appended) appended = Tween::to(RefOf(p), 10, OptionList{{"amount", 1.0}, {"onUpdate", Record(name)}});
    });
  };
  // From the update of a last tween that goes on, and from the completion
  // of one that dies (and so leaves the list) while the pass is on it.
  for (const char* key : {"onUpdate", "onComplete"}) {
    SCOPED_TRACE(key);
    // Each round needs an empty list, so that the tween it starts is the last one. The reset is
    // followed by setting the default ticker again, as in SetUp, and the time is put back
    // directly, without raising a tick.
    Tween::ResetForTests();
    Tween::SetDefaultTicker(clock);
    appended.reset();
    calls.clear();
    clock->now = 0;
    Tween::to(RefOf(p), 1, OptionList{{key, append(key)}});
    clock->Advance(1);
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->frame(), 1u);
    EXPECT_THAT(calls, ElementsAre(key));
  }
}

// kill() does not check whether the tween is already dead before it calls back, so a callback with
// side effects must bear being run twice. The second tween on the same target shows that the
// repeated kill leaves the live list intact.
TEST_F(TweenTest, KillingADeadTweenOnlyRunsItsOnKillAgain) {
  auto p = NewProbe();
  auto tween = Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}}, RecordKill("killed"));
  auto other = Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}});
  tween->kill();
  tween->kill();
  EXPECT_THAT(calls, ElementsAre("killed", "killed"));
  EXPECT_EQ(Tween::LiveTweens(), (std::vector<TweenPtr>{other}));
}

TEST_F(TweenTest, KillTweensOfComparesByIdentityDestroyedTargetsIncluded) {
  auto a = NewProbe(), b = NewProbe();
  Tween::to(RefOf(a), 1, OptionList{{"amount", 1.0}}, RecordKill("a"));
  Tween::to(RefOf(b), 1, OptionList{{"amount", 1.0}}, RecordKill("b"));
  engine::Ref<engine::Object> ra = RefOf(a);
  a.reset();
  b.reset();  // both destroyed: as handles they both read null, yet they differ
  // If handles were compared by what they read now, both would be null and "b" would be killed as
  // well.
  Tween::killTweensOf(ra);
  EXPECT_THAT(calls, ElementsAre("a"));
}

// A delayed call can be found by its callback object, so the caller must keep that same object to
// cancel it. "cancelled" is recorded at once and "other fired" only when the clock reaches 1.
TEST_F(TweenTest, KillTweensOfACallbackCancelsItsDelayedCall) {
  auto cb = Record("fired");
  Tween::delayedCall(1, cb, {}, RecordKill("cancelled"));
  Tween::delayedCall(1, Record("other fired"));
  Tween::killTweensOf(cb);
  clock->Advance(1);
  EXPECT_THAT(calls, ElementsAre("cancelled", "other fired"));
}

}  // namespace
}  // namespace tween_test
