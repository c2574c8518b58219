// The base behaviour's tweens: owned, filed by category, killed on request
// and when the behaviour is destroyed.

#include <gtest/gtest.h>

#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;
using engine::Value;
using engine::Vector3;

// The object that owns the tweens is, in most tests, also the one they move, so a single transform
// shows whether a tween is still at work.
class BaseTweensTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    runtime().NewEmptyScene("labFase01");
    object = &runtime().activeScene().CreateObject("Door");
    owner = &object->AddComponent<TuxaDruvQubBehaviour>();
  }
  engine::Transform& moved() { return object->transform(); }
  // Moves the object's local position to the given end. Without a category the tween is still
  // owned by the behaviour but is filed under no name.
  void MoveTo(Vector3 end, double seconds, const std::string& category = {}) {
    owner->To(Target(moved()), seconds, {{"localPosition", Value(end)}}, category);
  }

  engine::GameObject* object = nullptr;
  TuxaDruvQubBehaviour* owner = nullptr;
};

TEST_F(BaseTweensTest, KillingACategoryStopsItsTweenWhereItIsWithoutCompleting) {
  int completed = 0;
  owner->To(Target(moved()), 1.0,
            {{"localPosition", Value(Vector3(10, 0, 0))},
             {"onComplete", Value(engine::Callback::Make([&](const Value&) { ++completed; }))}},
            "Anim");
  ASSERT_TRUE(owner->HasActiveTweens("Anim"));
  Step(0.25);
  // The tween has run for 0.25 of its 1.0 s. The check asks only for some movement, so it does not
  // depend on the easing curve.
  const Vector3 halfway = moved().localPosition();
  EXPECT_GT(halfway.x, 0);
  owner->KillTweensOf("Anim");
  EXPECT_FALSE(owner->HasActiveTweens("Anim"));
  EXPECT_TRUE(owner->activeTweens().empty());
  EXPECT_EQ(owner->categorizedTweens().count("Anim"), 1u) << "the category stays, empty";
  // Goes well past the tween's planned end: a tween that was merely hidden from the lists would
  // now reach 10 and raise onComplete.
  Step(2.0);
  EXPECT_EQ(moved().localPosition(), halfway);
  EXPECT_EQ(completed, 0);
}

TEST_F(BaseTweensTest, FilingUnderACategoryKillsNothingAlreadyRunning) {
  MoveTo({10, 0, 0}, 1.0, "Anim");
  // Both tweens drive the same property of the same target, and even so the newer one does not
  // replace the older.
  MoveTo({0, 10, 0}, 1.0, "Anim");
  EXPECT_EQ(owner->categorizedTweens().at("Anim").size(), 2u);
  EXPECT_EQ(owner->activeTweens().size(), 2u);
}

TEST_F(BaseTweensTest, ACompletedTweenLeavesEveryList) {
  MoveTo({4, 0, 0}, 0.5, "Sprites");
  MoveTo({4, 0, 0}, 5.0);
  // The two steps make 0.6 s, enough for the 0.5 s tween but not for the 5 s one. The
  // uncategorised tween is the one left over, which shows that activeTweens holds tweens with and
  // without a category.
  Step(0.3);
  Step(0.3);
  EXPECT_FALSE(owner->HasActiveTweens("Sprites"));
  EXPECT_EQ(owner->activeTweens().size(), 1u);
}

TEST_F(BaseTweensTest, ADelayedCallOfZeroRunsAtOnceAndIsNotFiled) {
  std::vector<int> got;
  // The callback runs inside this call and receives the 7 given as its argument, so the result can
  // be checked without a step. The false selects seconds as the unit of the delay.
  owner->DelayedCall(0, [&](const Value& v) { got.push_back(v.ToInt32()); }, Value(7), false, "Hide");
  EXPECT_EQ(got, std::vector<int>{7});
  EXPECT_TRUE(owner->activeTweens().empty());
  EXPECT_FALSE(owner->HasActiveTweens("Hide"));
  // A zero-length tween is over before To returns as well.
  MoveTo({3, 3, 0}, 0, "Anim");
  EXPECT_EQ(moved().localPosition(), Vector3(3, 3, 0));
  EXPECT_TRUE(owner->activeTweens().empty());
}

TEST_F(BaseTweensTest, ADelayedCallCountsGameTimeOrUpdatePasses) {
  int seconds = 0, frames = 0;
  owner->DelayedCall(0.5, [&](const Value&) { ++seconds; }, {}, false, "Hide");
  // With true as the fourth argument the 3 means update passes, so the length of a step does not
  // matter: the call fires on the third Step. By then only 0.3 s have passed, and the 0.5 s call
  // waits for the last step, which brings the total to 0.6.
  owner->DelayedCall(3, [&](const Value&) { ++frames; }, {}, true);
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(frames, 0);
  Step(0.1);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(seconds, 0);
  EXPECT_TRUE(owner->HasActiveTweens("Hide"));
  Step(0.3);
  EXPECT_EQ(seconds, 1);
  EXPECT_FALSE(owner->HasActiveTweens("Hide"));
}

TEST_F(BaseTweensTest, KillAllEmptiesEveryListAndRunsOnlyKillCallbacks) {
  int completed = 0;
  MoveTo({1, 0, 0}, 1.0, "Anim");
  MoveTo({1, 0, 0}, 1.0, "Hide");
  // A delayed call is kept as a tween as well, so killing all tweens must cancel it too; it would
  // otherwise fire during the 2 s step below.
  owner->DelayedCall(1.0, [&](const Value&) { ++completed; });
  owner->KillAllTweens();
  EXPECT_TRUE(owner->activeTweens().empty());
  EXPECT_FALSE(owner->HasActiveTweens("Anim"));
  EXPECT_FALSE(owner->HasActiveTweens("Hide"));
  // LiveTweens is not tied to one behaviour, so this also shows that no tween keeps running after
  // its owner has dropped it.
  EXPECT_TRUE(Tweening::Tween::LiveTweens().empty());
  Step(2.0);
  EXPECT_EQ(completed, 0);
}

TEST_F(BaseTweensTest, DestroyingTheOwnerHalfWayLeavesTheTargetWhereItWas) {
  // The target lives on another object, which survives.
  engine::GameObject& platform = runtime().activeScene().CreateObject("Platform");
  owner->To(Target(platform.transform()), 1.0, {{"localPosition", Value(Vector3(0, 8, 0))}});
  Step(0.5);
  const Vector3 there = platform.transform().localPosition();
  ASSERT_GT(there.y, 0);
  // Destroys the owner and not the target, so the tween has to be stopped from the owner's side.
  // The step that follows gives the removal a frame in which to happen.
  engine::Destroy(object);
  Step(0.1);
  EXPECT_TRUE(Tweening::Tween::LiveTweens().empty());
  Step(1.0);
  EXPECT_EQ(platform.transform().localPosition(), there);
}

TEST_F(BaseTweensTest, CategoryPatternsMatchAnywhereInTheName) {
  MoveTo({1, 0, 0}, 1.0, "WorldSelection");
  // The pattern wants at least one character, a colon and a digit, which "WorldSelection" lacks
  // and "World:2" has. No anchors are implied: "Selection" further down matches the tail of a
  // longer name.
  EXPECT_FALSE(owner->HasActiveTweensPattern(".+:\\d+"));
  MoveTo({1, 0, 0}, 1.0, "World:2");
  EXPECT_TRUE(owner->HasActiveTweensPattern(".+:\\d+"));
  owner->KillTweensOf("World:2");
  // A killed category keeps its name with an empty list, so a match on the name is not enough: it
  // must also hold a running tween.
  EXPECT_FALSE(owner->HasActiveTweensPattern(".+:\\d+"));
  EXPECT_TRUE(owner->HasActiveTweensPattern("Selection"));
  EXPECT_FALSE(owner->HasActiveTweensPattern("(")) << "an invalid pattern matches nothing";
}

TEST_F(BaseTweensTest, UnusedCategoriesAreNeitherActiveNorKillable) {
  EXPECT_FALSE(owner->HasActiveTweens("Boundaries"));
  owner->KillTweensOf("Boundaries");
  // Asking about a category or killing it must not create an entry, as an indexed lookup in a map
  // would.
  EXPECT_TRUE(owner->categorizedTweens().empty());
}

}  // namespace
}  // namespace game_core_test
