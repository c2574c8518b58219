// The level trackers: a candy's first collection and an object's first
// successful interaction report once per tracker, every jump reports; a
// tracker without its part, or outliving it, reports nothing and does not
// crash. The achievements button opens the platform's screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/achievements/achievement_button.hpp"
#include "game/achievements/achievement_types.hpp"
#include "game/achievements/candy_achievement_tracker.hpp"
#include "game/achievements/interact_achievement_tracker.hpp"
#include "game/achievements/jump_achievement_tracker.hpp"
#include "game/core/i_interact_dispatcher.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "platform_services_fixture.hpp"

namespace {

using namespace Assets::Scripts::Achievements;
using Assets::Scripts::Core::IInteractDispatcher;
using Assets::Scripts::Core::TrackableBehaviour;
using tdq_test::PlatformServicesTest;

// An interactive object reduced to its success event. Interact() raises nothing; a test invokes
// `success` itself, so it decides exactly how many successes the tracker sees.
class FakeInteractive : public engine::Behaviour, public IInteractDispatcher {
 public:
  Assets::Scripts::Model::InteractionClasses Class() const override { return {}; }
  float GetInteractionDirection(engine::Vector3) override { return 1; }
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3) override { return {}; }
  bool Interact(const engine::Value&) override { return true; }
  InteractionSuccessHandler& InteractionSuccess() override { return success; }
  InteractionSuccessHandler success;
};

// Stands for a playable character: the finder set in SetUp() looks for this class, and the tests
// invoke Jumped by hand.
class FakeJumper : public engine::Behaviour {
 public:
  engine::Event<> Jumped;
};

class TrackersTest : public PlatformServicesTest {
 protected:
  void SetUp() override {
    PlatformServicesTest::SetUp();
    RegisterAchievementTypes(engine::TypeRegistry::Instance());
    games().SetCatalogue({{"candy", "Candy", true, 10, false},
                          {"interact", "Interact", true, 10, false},
                          {"jump", "Jump", true, 10, false}});
    // The tracker learns where jumps come from through this function, so it needs no knowledge of
    // the character's class. The function returns the owner together with its event, and both are
    // null on an object without a jumper.
    JumpAchievementTracker::SetJumpEventFinder([](engine::GameObject& object) {
      FakeJumper* jumper = object.GetComponent<FakeJumper>();
      return JumpAchievementTracker::JumpSource{jumper, jumper ? &jumper->Jumped : nullptr};
    });
    // Scripted before Start(), which tries to sign in. Without a signed-in player no report would
    // be sent and every count would stay 0.
    games().ScriptSignIn({true});
    Start();
    Pump();
  }
  void TearDown() override {
    // The finder is static and would outlive this test, so it is emptied before the base class
    // tears down the rest.
    JumpAchievementTracker::SetJumpEventFinder({});
    PlatformServicesTest::TearDown();
  }
  template <class Tracker>
  static Tracker& AddTracker(engine::GameObject& object, const std::string& id) {
    Tracker& tracker = object.AddComponent<Tracker>();
    // The id is set after the component is added but before the test's next Pump(), in which the
    // tracker hooks itself up.
    tracker.AchievementID = id;
    return tracker;
  }
  // The id must be in the catalogue set by SetUp(): the result is dereferenced without a check.
  static int Steps(const std::string& id) { return games().GetAchievement(id)->current_steps; }
};

TEST_F(TrackersTest, ACandyReportsItsFirstCollectionOnlyEvenAfterACheckpointGaveItBack) {
  engine::GameObject& candy = *engine::CreateGameObject("Candy");
  auto& state = candy.AddComponent<TrackableBehaviour>();
  AddTracker<CandyAchievementTracker>(candy, "candy");
  engine::GameObject& other = *engine::CreateGameObject("OtherCandy");
  auto& otherState = other.AddComponent<TrackableBehaviour>();
  AddTracker<CandyAchievementTracker>(other, "candy");
  // The trackers need this frame to subscribe; a state change before it would go unseen.
  Pump();

  state.SetState(1);
  EXPECT_EQ(Steps("candy"), 1);
  state.SetState(0);  // the checkpoint restore
  state.SetState(1);
  EXPECT_EQ(Steps("candy"), 1);
  // State 2 counts as a collection just as state 1 does. The other candy has its own tracker, so
  // the shared achievement goes from 1 to 2.
  otherState.SetState(2);
  EXPECT_EQ(Steps("candy"), 2) << "every tracker reports once";
}

TEST_F(TrackersTest, AnInteractionReportsOnceAndEveryJumpReports) {
  engine::GameObject& lever = *engine::CreateGameObject("Lever");
  auto& interactive = lever.AddComponent<FakeInteractive>();
  AddTracker<InteractAchievementTracker>(lever, "interact");
  engine::GameObject& druv = *engine::CreateGameObject("Druv");
  auto& jumper = druv.AddComponent<FakeJumper>();
  AddTracker<JumpAchievementTracker>(druv, "jump");
  Pump();

  interactive.success.Invoke();
  interactive.success.Invoke();
  // Two successes but one step: the tracker remembers that it has reported.
  EXPECT_EQ(Steps("interact"), 1);
  for (int i = 0; i < 3; ++i) jumper.Jumped.Invoke();
  // Jumps have no such memory, so three of them give three steps.
  EXPECT_EQ(Steps("jump"), 3);
}

TEST_F(TrackersTest, TrackersWithoutTheirPartOrOutlivedByItReportNothing) {
  engine::log::Capture log;
  engine::GameObject& bare = *engine::CreateGameObject("Bare");
  AddTracker<CandyAchievementTracker>(bare, "candy");
  AddTracker<InteractAchievementTracker>(bare, "interact");
  AddTracker<JumpAchievementTracker>(bare, "jump");
  bare.AddComponent<AchievementButton>();

  // The tracker goes first; its candy and character stay.
  engine::GameObject& candy = *engine::CreateGameObject("Candy");
  auto& state = candy.AddComponent<TrackableBehaviour>();
  auto& tracker = AddTracker<CandyAchievementTracker>(candy, "candy");
  engine::GameObject& druv = *engine::CreateGameObject("Druv");
  auto& jumper = druv.AddComponent<FakeJumper>();
  auto& jumpTracker = AddTracker<JumpAchievementTracker>(druv, "jump");
  Pump();
  // One warning each from the three trackers and the button on the bare object. The candy and the
  // character have their parts and add none.
  EXPECT_EQ(log.Texts(engine::log::Level::Warning).size(), 4u);

  engine::Destroy(&tracker);
  engine::Destroy(&jumpTracker);
  // Run before the events below are raised, so the trackers are really gone by then. A handler
  // left behind would add a step or run on a destroyed tracker.
  Pump();
  state.SetState(1);
  jumper.Jumped.Invoke();
  EXPECT_EQ(Steps("candy"), 0);
  EXPECT_EQ(Steps("jump"), 0);

  // The candy goes first: its tracker, destroyed afterwards, lets go safely.
  engine::GameObject& candy2 = *engine::CreateGameObject("Candy2");
  auto& state2 = candy2.AddComponent<TrackableBehaviour>();
  auto& tracker2 = AddTracker<CandyAchievementTracker>(candy2, "candy");
  Pump();
  engine::Destroy(&state2);
  // A frame between the two Destroy() calls makes sure the candy's state no longer exists when its
  // tracker lets go of it.
  Pump();
  engine::Destroy(&tracker2);
  Pump();
  EXPECT_EQ(Steps("candy"), 0);
}

TEST_F(TrackersTest, TheAchievementsButtonOpensThePlatformsScreen) {
  engine::GameObject& button = *engine::CreateGameObject("AchievementsButton");
  // The button reacts to the item on its own object, so it needs one there; without it the bare
  // object above got a warning.
  auto& item = button.AddComponent<engine::ui::UIItem>();
  button.AddComponent<AchievementButton>();
  // Lets the button subscribe to the item's click. SimulateClick() then reaches it without a
  // camera or a touch.
  Pump();
  item.SimulateClick();
  EXPECT_TRUE(games().Requests().Contains("ShowAchievementsUI"));
}

}  // namespace
