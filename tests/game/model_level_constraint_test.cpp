/*
 * Checks a condition that holds while a target object's trackable component is in a given state.
 * The constraint stores a transform and finds the trackable through it, so the tests vary what
 * sits on that object: a trackable behind another component, none at all, or one that has been
 * destroyed. A small door behaviour plays the trackable and also shows what its change event
 * passes to subscribers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "game/core/i_trackable.hpp"
#include "game/core/level_constraint.hpp"

namespace {

using Assets::Scripts::Core::ITrackable;
using Assets::Scripts::Core::LevelConstraint;
using Assets::Scripts::Core::StateChangedHandler;

struct Door : engine::Behaviour, ITrackable {
  StateChangedHandler& StateChanged() override { return changed; }
  std::int32_t State() const override { return state; }
  // The state is stored before the event goes out, so a handler that asks State() gets the new
  // value.
  void Move(std::int32_t s) {
    state = s;
    changed.Invoke(*this, s);
  }
  std::int32_t state = 0;
  StateChangedHandler changed;
};
struct Decoration : engine::Behaviour {};

class LevelConstraintTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Runtime::Reset(); }
  void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(LevelConstraintTest, HoldsWhileTheTargetIsInTheState) {
  auto go = engine::CreateGameObject("Door");
  go->AddComponent<Decoration>();  // the first trackable counts, not the first component
  auto& door = go->AddComponent<Door>();
  door.state = 1;
  LevelConstraint constraint;
  constraint.Target = engine::RefTo(go->transform());
  constraint.State = 1;
  EXPECT_EQ(constraint.TrackableTarget(), &door);
  EXPECT_TRUE(constraint.IsValid());
  // The constraint is not told about the move; IsValid reads the current state when asked, so 0 no
  // longer matches 1.
  door.Move(0);
  EXPECT_FALSE(constraint.IsValid());
}

TEST_F(LevelConstraintTest, ATargetWithoutTrackableNeverHoldsAndIsReportedOnce) {
  auto go = engine::CreateGameObject("Lamp");
  go->AddComponent<Decoration>();
  LevelConstraint constraint;
  constraint.Target = engine::RefTo(go->transform());
  constraint.State = 0;
  engine::log::Capture capture;
  EXPECT_FALSE(constraint.IsValid());
  // The second call is there for the log: both return false, but the list below expects a single
  // error.
  EXPECT_FALSE(constraint.IsValid());
  EXPECT_EQ(capture.Texts(engine::log::Level::Error),
            std::vector<std::string>{"LevelConstraint: 'Lamp' has no trackable component"});

  LevelConstraint empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.TrackableTarget(), nullptr);
}

TEST_F(LevelConstraintTest, ADestroyedTrackableReadsAsMissing) {
  auto go = engine::CreateGameObject("Door");
  auto& door = go->AddComponent<Door>();
  LevelConstraint constraint;
  constraint.Target = engine::RefTo(go->transform());
  // Neither State is set here. Both start at 0, so the constraint holds until the door is gone.
  EXPECT_TRUE(constraint.IsValid());
  // Removes the component and leaves the object, so Target still points to a live transform and
  // the search for a trackable is what comes up empty.
  engine::Destroy(&door);
  engine::Runtime::Instance().Frame(1.0 / 60);  // destroys take effect at the end of a frame
  engine::log::Capture capture;
  EXPECT_EQ(constraint.TrackableTarget(), nullptr);
  EXPECT_FALSE(constraint.IsValid());
}

TEST_F(LevelConstraintTest, StateChangedCarriesTheTargetAndTheNewState) {
  auto go = engine::CreateGameObject("Door");
  auto& door = go->AddComponent<Door>();
  ITrackable* seenTarget = nullptr;
  // Starts at a value the door is never moved to, so a handler that did not run cannot be mistaken
  // for one that did.
  std::int32_t seenState = -1;
  ITrackable& trackable = door;
  auto token = trackable.StateChanged().Subscribe([&](ITrackable& t, std::int32_t s) {
    seenTarget = &t;
    seenState = s;
  });
  door.Move(2);
  EXPECT_EQ(seenTarget, &trackable);
  EXPECT_EQ(seenState, 2);
  // The handler refers to local variables, so it is removed before they go out of scope. The true
  // result confirms that the token was still subscribed.
  EXPECT_TRUE(trackable.StateChanged().Unsubscribe(token));
}

}  // namespace
