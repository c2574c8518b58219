// A character on a switch: reach, the frame-counted climb onto the seat,
// the depth while seated, the release by the next command, and requests
// refused while it climbs.

#include <cmath>
#include <memory>

#include "characters/states/character_activating_switch.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_walking.hpp"
#include "engine/physics/rigidbody.hpp"
#include "interaction_doubles.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;
using engine::Vector3;

class SwitchTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settle();
  }
  // Tuxa with her feet anchor exactly at (0, 0): body at (0, 30).
  Character& PlacedTuxa() {
    Character& tuxa = Get("Tuxa");
    tuxa.SetPosition({0, 30, tuxa.Z()});
    return tuxa;
  }
  static bool LockedVertically(Character& c) {
    return engine::HasAll(c.Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY);
  }
};

TEST_F(SwitchTest, OperatesOnlyWithinTenUnitsAsideAndThirtyInHeightOfTheAnchor) {
  struct Case {
    Vector3 spot;
    bool operates;
  };
  for (Case c : {Case{{10, 30, 0}, true}, Case{{-10, -30, 0}, true}, Case{{11, 0, 0}, false},
                 Case{{0, 31, 0}, false}, Case{{-11, 10, 0}, false}, Case{{0, -31, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.spot);
    Character& tuxa = PlacedTuxa();
    auto& sw = MakeSwitch({c.spot.x, c.spot.y - 20, 0}, c.spot);
    tuxa.SetState(std::make_shared<CharacterActivatingSwitch>(tuxa, sw));
    EXPECT_EQ(sw.calls.size(), c.operates ? 1u : 0u);
    EXPECT_EQ(TopIs<CharacterActivatingSwitch>(tuxa), c.operates);
    if (c.operates) {
      EXPECT_TRUE(sw.calls[0].ToBoolean());
      tuxa.ResetState();
      ASSERT_EQ(sw.calls.size(), 2u);
      EXPECT_FALSE(sw.calls[1].ToBoolean());
    } else {
      EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
    }
  }
}

TEST_F(SwitchTest, ClimbsThreeUnitsAFrameThenSitsOnTheSeatAndHoldsItUntilTheNextCommand) {
  Character& tuxa = PlacedTuxa();
  // Interaction point 20 up: the seat (where the body sits) is at y 50.
  auto& sw = MakeSwitch({0, 0, 0}, {0, 20, 0});
  tuxa.SetState(std::make_shared<CharacterActivatingSwitch>(tuxa, sw));
  ASSERT_TRUE(TopIs<CharacterActivatingSwitch>(tuxa));
  EXPECT_EQ(tuxa.Z(), 81.0f);  // weight 1 + 80
  EXPECT_FALSE(tuxa.UseGravity());
  EXPECT_FALSE(tuxa.CheckFallingState);
  EXPECT_TRUE(LockedVertically(tuxa));
  EXPECT_EQ(tuxa.Direction(), -1);  // the switch's side

  std::vector<float> heights;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    heights.push_back(tuxa.Y());
    if (i < 7) {
      // Busy while climbing: a walk request is refused.
      tuxa.HandleMoveRequest(Vector3(300, 30, 0));
      EXPECT_TRUE(TopIs<CharacterActivatingSwitch>(tuxa)) << "frame " << i;
    }
  }
  EXPECT_EQ(heights, (std::vector<float>{33, 36, 39, 42, 45, 48, 51, 50}));
  EXPECT_TRUE(tuxa.PeekState()->IsInterruptable());
  EXPECT_EQ(sw.calls.size(), 1u);

  // Seated, it follows the switch's height.
  sw.Spot().SetPosition({0, 10, 0});
  Frames(1);
  EXPECT_EQ(tuxa.Y(), 40.0f);
  EXPECT_EQ(tuxa.Z(), 81.0f);

  // The next command releases the switch and restores the body.
  tuxa.HandleMoveRequest(Vector3(300, 30, 0));
  EXPECT_FALSE(TopIs<CharacterActivatingSwitch>(tuxa));  // walking (turning first)
  ASSERT_EQ(sw.calls.size(), 2u);
  EXPECT_FALSE(sw.calls[1].ToBoolean());
  EXPECT_EQ(tuxa.Z(), 71.0f);
  EXPECT_TRUE(tuxa.UseGravity());
  EXPECT_TRUE(tuxa.CheckFallingState);
  EXPECT_FALSE(LockedVertically(tuxa));
}

TEST_F(SwitchTest, ACharacterAlreadyAtTheSeatHeightSitsAtOnceInsteadOfClimbingForGood) {
  Character& tuxa = PlacedTuxa();
  // Seat at y 30, the body's own height, and again reached exactly after
  // climbing two frames (seat 36).
  for (float spotY : {0.0f, 6.0f}) {
    SCOPED_TRACE(spotY);
    tuxa.SetPosition({0, 30, tuxa.Z()});
    auto& sw = MakeSwitch({0, 0, 0}, {0, spotY, 0});
    tuxa.SetState(std::make_shared<CharacterActivatingSwitch>(tuxa, sw));
    int n = FramesUntil([&] { return tuxa.PeekState()->IsInterruptable(); }, 30);
    EXPECT_LE(n, 3);
    EXPECT_EQ(tuxa.Y(), 30 + spotY);
    tuxa.ResetState();
  }
}

TEST_F(SwitchTest, ASwitchDestroyedUnderAClimbingCharacterLetsItGo) {
  Character& tuxa = PlacedTuxa();
  auto& sw = MakeSwitch({0, 0, 0}, {0, 20, 0});
  tuxa.SetState(std::make_shared<CharacterActivatingSwitch>(tuxa, sw));
  Frames(2);
  ASSERT_FALSE(tuxa.PeekState()->IsInterruptable());
  engine::Destroy(&sw.gameObject());
  Frames(2);
  EXPECT_TRUE(tuxa.PeekState()->IsInterruptable());
  tuxa.HandleMoveRequest(Vector3(-100, 30, 0));
  EXPECT_FALSE(TopIs<CharacterActivatingSwitch>(tuxa));
  EXPECT_TRUE(tuxa.UseGravity());
}

TEST_F(SwitchTest, ARefusedSwitchIsNeverReleasedAndTheCharacterStands) {
  Character& tuxa = PlacedTuxa();
  auto& sw = MakeSwitch({0, 0, 0}, {0, 10, 0});
  sw.accept = false;
  auto state = std::make_shared<CharacterActivatingSwitch>(tuxa, sw);
  tuxa.SetState(state);
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_TRUE(state->WasAborted());
  EXPECT_EQ(sw.calls.size(), 1u);
  EXPECT_EQ(tuxa.Z(), 71.0f);
  EXPECT_TRUE(tuxa.UseGravity());
}

TEST_F(SwitchTest, TappedSwitchIsWalkedToOperatedAndASecondTapKeepsItHeld) {
  Character& druv = Get("Druv");  // on the ledge, top at y 100
  auto& sw = MakeSwitch({-380, 100, 0}, {-380, 105, 0});
  int successes = 0;
  sw.InteractionSuccess().Subscribe([&] { ++successes; });
  druv.HandleInteractRequest(sw);
  ASSERT_TRUE(TopIs<CharacterWalking>(druv));
  FramesUntil([&] { return TopIs<CharacterActivatingSwitch>(druv) && druv.PeekState()->IsInterruptable(); });
  EXPECT_EQ(druv.X(), -380.0f);
  EXPECT_EQ(druv.Y(), 105.0f + 35.0f);
  EXPECT_EQ(druv.Z(), 82.0f);
  EXPECT_EQ(successes, 1);

  druv.HandleInteractRequest(sw);
  EXPECT_TRUE(TopIs<CharacterActivatingSwitch>(druv));
  EXPECT_EQ(sw.calls.size(), 1u);

  // Walking away releases it.
  druv.HandleMoveRequest(Vector3(-420, druv.Y(), 0));
  EXPECT_EQ(sw.calls.size(), 2u);
}

}  // namespace
}  // namespace characters_test
