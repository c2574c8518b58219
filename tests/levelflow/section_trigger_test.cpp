// The section trigger: opening the next section once (section, camera,
// checkpoint, characters' checkpoint points, the walk in), where each
// character is sent (grouped forms, FatQub, a zone without spots), the
// level data that leaves steps out, and the arrow that waits for a tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <typeindex>
#include <string>
#include <vector>

#include "characters/camera/camera_states/camera_moving_to_section.hpp"
#include "characters/fat_qub.hpp"
#include "characters/states/character_walking.hpp"
#include "engine/core/log.hpp"
#include "level_flow_scene.hpp"
#include "levelflow/level_trigger_controller.hpp"

namespace levelflow_test {
namespace {

using Assets::Scripts::Model::Characters::CharacterStates::CharacterWalking;

class SectionTriggerTest : public LevelFlowTest {
 protected:
  static LevelTriggerController& Trigger(const std::string& name = "SectionTrigger") {
    return Get<LevelTriggerController>(name);
  }
  static Vector3 Spot(const std::string& who) { return WorldOf("SectionTrigger/Zone/" + who); }
  // The walk the character is on, or null.
  static CharacterWalking* Walk(const std::string& who) {
    return dynamic_cast<CharacterWalking*>(Char(who).PeekState().get());
  }
  static void ExpectWalkingTo(const std::string& who, Vector3 spot) {
    CharacterWalking* walk = Walk(who);
    ASSERT_NE(walk, nullptr) << who << " is not walking";
    EXPECT_FLOAT_EQ(walk->Destination().x, spot.x) << who;
    EXPECT_FLOAT_EQ(walk->Destination().y, spot.y) << who;
    EXPECT_FALSE(walk->IsInterruptable()) << who << ": a player's tap must not turn it back";
  }
  static std::map<Weights, Vector3> Stored() { return Characters().CheckpointCharacters(); }
  // Only the one form active, standing where it stands.
  static void OnlyActive(const std::string& who) {
    for (Character* c : Characters().Characters()) c->SetIsActive(c == &Char(who));
  }
};

TEST_F(SectionTriggerTest, TheCharactersReachingTheZoneOpenTheSectionOnceAndWalkIn) {
  int checkpointsSet = 0;
  Checkpoints().CheckpointSet.Subscribe([&] { ++checkpointsSet; });
  StartPlaying();
  ASSERT_TRUE(Sections().GetSection(1)->Locked());

  // Into the zone through the physics layer, one after the other.
  Place("Tuxa", 2300, 32);
  Place("Druv", 2400, 37);
  Frames(3);
  EXPECT_TRUE(Sections().GetSection(1)->Locked()) << "Qub is still missing";
  Place("Qub", 2500, 27);
  Frames(1);

  EXPECT_FALSE(Sections().GetSection(1)->Locked());
  EXPECT_EQ(Sections().LastUnlockedSection(), 1);
  EXPECT_EQ(checkpointsSet, 1);
  EXPECT_TRUE(Checkpoints().hasSetCheckpoint());
  EXPECT_EQ(Camera().LastSection(), 1);
  EXPECT_EQ(Camera().CheckpointSection(), 1) << "the checkpoint remembers the section travelled to";
  using Assets::Scripts::Controllers::Camera::CameraStates::CameraMovingToSection;
  EXPECT_NE(dynamic_cast<CameraMovingToSection*>(Camera().States()->PeekState().get()), nullptr);

  const std::map<Weights, Vector3> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored.at(Weights::Tuxa), Spot("Tuxa"));
  EXPECT_EQ(stored.at(Weights::Druv), Spot("Druv"));
  EXPECT_EQ(stored.at(Weights::Qub), Spot("Qub"));
  ExpectWalkingTo("Tuxa", Spot("Tuxa"));
  ExpectWalkingTo("Druv", Spot("Druv"));
  ExpectWalkingTo("Qub", Spot("Qub"));
  EXPECT_FALSE(Trigger().IsActive);

  // They walk out of the zone to their spots and one comes back: the
  // section trigger has done its work.
  Frames(600);
  EXPECT_NEAR(Char("Tuxa").X(), Spot("Tuxa").x, 10);
  EXPECT_NEAR(Char("Qub").X(), Spot("Qub").x, 10);
  Place("Tuxa", 2400, 32);
  Frames(3);
  EXPECT_EQ(checkpointsSet, 1);
}

TEST_F(SectionTriggerTest, TheNextSectionsCheckpointHoldsOnlyTheCharactersThatReachedIt) {
  StartPlaying();
  Enter("SectionTrigger/Zone", "Tuxa");
  Enter("SectionTrigger/Zone", "Druv");
  Enter("SectionTrigger/Zone", "Qub");
  ASSERT_EQ(Stored().size(), 3u);

  // The next section is reached by Tuxa alone: a restore there must not
  // send Druv and Qub back to the points of the section before.
  Enter("ArrowTrigger/Zone", "Tuxa");
  Object("HudCamera/GoRightIndicator").GetComponent<engine::ui::UIItem>()->SimulateClick();

  ASSERT_FALSE(Sections().GetSection(2)->Locked());
  const std::map<Weights, Vector3> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at(Weights::Tuxa), WorldOf("ArrowTrigger/Zone/Tuxa"));
}

TEST_F(SectionTriggerTest, AGroupedFormWalksToItsLastMembersSpotAndKeepsItAsItsCheckpointPoint) {
  LevelTriggerController& t = Trigger();
  t.TargetCharacters = Weights::Tuxa | Weights::Druv;
  StartPlaying();
  OnlyActive("TuxaDruv");
  Place("TuxaDruv", -1000, 62);

  Enter("SectionTrigger/Zone", "TuxaDruv");

  EXPECT_FALSE(Sections().GetSection(1)->Locked());
  ExpectWalkingTo("TuxaDruv", Spot("Druv"));
  const std::map<Weights, Vector3> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at(Weights::Tuxa | Weights::Druv), Spot("Druv"));
}

TEST_F(SectionTriggerTest, FatQubHoldingTuxaTakesQubsSpotStoredAsFatQubs) {
  Trigger().TargetCharacters = Weights::Tuxa | Weights::Qub;
  StartPlaying();
  OnlyActive("FatQub");
  Place("FatQub", -1000, 32);
  dynamic_cast<FatQub&>(Char("FatQub")).SetSwallowedChar(&Char("Tuxa"));

  Enter("SectionTrigger/Zone", "FatQub");

  EXPECT_FALSE(Sections().GetSection(1)->Locked());
  ExpectWalkingTo("FatQub", Spot("Qub"));
  const std::map<Weights, Vector3> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at(Weights::FatQub), Spot("Qub"));
}

TEST_F(SectionTriggerTest, AZoneWithoutTheSpotSendsTheCharacterToTheOrigin) {
  Trigger().TargetCharacters = Weights::Tuxa;
  StartPlaying();
  Place("Tuxa", -1500, 32);

  Enter("SectionTrigger/BareZone", "Tuxa");

  ExpectWalkingTo("Tuxa", Vector3(0, 0, 0));
  EXPECT_EQ(Stored().at(Weights::Tuxa), Vector3(0, 0, 0));
  // The others were in no zone: no spot, no walk.
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Walk("Druv"), nullptr);
}

TEST_F(SectionTriggerTest, LevelDataCanLeaveOutTheCheckpointAndTheCamera) {
  LevelTriggerController& t = Trigger();
  t.TargetCharacters = Weights::Tuxa;
  t.ShouldSetCheckpoint = false;
  t.ShouldMoveCamera = false;
  StartPlaying();
  Characters().SetCheckpointCharacter(Weights::Druv, Vector3(1, 2, 3));  // from an earlier section

  Enter("SectionTrigger/Zone", "Tuxa");

  EXPECT_FALSE(Sections().GetSection(1)->Locked());
  EXPECT_FALSE(Checkpoints().hasSetCheckpoint());
  EXPECT_EQ(Camera().LastSection(), 0);
  EXPECT_EQ(Camera().States()->Count(), 1u) << "the camera stays where it is";
  ASSERT_EQ(Stored().size(), 1u) << "the earlier points stay, none are added";
  EXPECT_EQ(Stored().count(Weights::Druv), 1u);
  ExpectWalkingTo("Tuxa", Spot("Tuxa"));
}

TEST_F(SectionTriggerTest, AWalkUnderWayIsRedirectedRatherThanReplaced) {
  Trigger().TargetCharacters = Weights::Tuxa;
  StartPlaying();
  Place("Tuxa", 2600, 32);
  Frames(2);
  // A walk back to the left (under a turn, when Tuxa had to turn first).
  Char("Tuxa").HandleMoveRequest(Vector3(1000, 32, 0));
  auto walk = std::dynamic_pointer_cast<CharacterWalking>(Char("Tuxa").PeekState());
  if (!walk) walk = std::dynamic_pointer_cast<CharacterWalking>(Char("Tuxa").PeekStackedState());
  ASSERT_NE(walk, nullptr) << Char("Tuxa").CurrentStateType().name();

  Enter("SectionTrigger/Zone", "Tuxa");

  EXPECT_FLOAT_EQ(walk->Destination().x, Spot("Tuxa").x) << "the same walk, with a new destination";
  EXPECT_FALSE(walk->IsInterruptable());
  const auto stacked = Char("Tuxa").StackedStateTypes();
  EXPECT_EQ(std::count(stacked.begin(), stacked.end(), std::type_index(typeid(CharacterWalking))), 1);
  Frames(400);
  EXPECT_NEAR(Char("Tuxa").X(), Spot("Tuxa").x, 10);
}

// --- the arrow -----------------------------------------------------------------------

TEST_F(SectionTriggerTest, AnArrowTriggerWaitsForTheTapAndReportsThePuzzleOfThePreviousSection) {
  StartPlaying();
  engine::GameObject& arrow = Object("HudCamera/GoRightIndicator");
  LevelTriggerController& t = Trigger("ArrowTrigger");
  Sections().UnlockSection(1);  // the section the player is solving now
  ASSERT_FALSE(arrow.activeSelf());

  Enter("ArrowTrigger/Zone", "Tuxa");
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_TRUE(Sections().GetSection(2)->Locked()) << "nothing opens before the tap";
  EXPECT_FALSE(Object("HudCamera/GoLeftIndicator").activeSelf());

  // Staying on, the arrow follows the condition.
  Exit("ArrowTrigger/Zone", "Tuxa");
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_FALSE(t.IndicatorSubscribed());
  Enter("ArrowTrigger/Zone", "Tuxa");
  EXPECT_TRUE(arrow.activeSelf());

  Frames(30);
  const float solving = Checkpoints().TimeSinceLastCheckpoint();
  ASSERT_GT(solving, 0.5f);
  arrow.GetComponent<engine::ui::UIItem>()->SimulateClick();
  EXPECT_EQ(reports, std::vector<std::string>{"puzzle 1"});
  EXPECT_NEAR(RecordingAnalytics::lastTime, solving, 0.05)
      << "timed from the level start, there being no checkpoint before";
  EXPECT_FALSE(Sections().GetSection(2)->Locked());
  EXPECT_EQ(Sections().LastUnlockedSection(), 2);
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_FALSE(t.IsActive) << "DeactivateOnIndicator";
  EXPECT_TRUE(Checkpoints().hasSetCheckpoint());
  ExpectWalkingTo("Tuxa", WorldOf("ArrowTrigger/Zone/Tuxa"));

  // Switched off: neither the condition nor another tap does anything more.
  Exit("ArrowTrigger/Zone", "Tuxa");
  Enter("ArrowTrigger/Zone", "Tuxa");
  EXPECT_FALSE(arrow.activeSelf());
  arrow.GetComponent<engine::ui::UIItem>()->SimulateClick();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SectionTriggerTest, AnArrowTriggerThatSwitchesOffOnFiringKeepsItsArrowUntilTappedAndRemembersWhoFiredIt) {
  LevelTriggerController& t = Trigger("ArrowTrigger");
  t.DeactivateOnTrigger = true;
  t.DeactivateOnIndicator = false;
  StartPlaying();
  engine::GameObject& arrow = Object("HudCamera/GoRightIndicator");

  Enter("ArrowTrigger/Zone", "Tuxa");
  Exit("ArrowTrigger/Zone", "Tuxa");
  EXPECT_TRUE(arrow.activeSelf());
  arrow.GetComponent<engine::ui::UIItem>()->SimulateClick();
  EXPECT_FALSE(Sections().GetSection(2)->Locked());
  EXPECT_FALSE(arrow.activeSelf());
  // Tuxa left the zone before the tap: she still goes to her spot and the
  // checkpoint keeps her (a restore without her point would take her out
  // of the level).
  const Vector3 spot = WorldOf("ArrowTrigger/Zone/Tuxa");
  ExpectWalkingTo("Tuxa", spot);
  ASSERT_EQ(Stored().count(Weights::Tuxa), 1u);
  EXPECT_EQ(Stored().at(Weights::Tuxa), spot);
}

TEST_F(SectionTriggerTest, AnArrowMissingFromTheHudOpensTheSectionAtOnceInsteadOfLockingTheLevel) {
  Object("HudCamera/GoRightIndicator").SetName("SomethingElse");
  StartPlaying();
  engine::log::Capture log;

  Enter("ArrowTrigger/Zone", "Tuxa");

  EXPECT_FALSE(Sections().GetSection(2)->Locked());
  EXPECT_TRUE(log.Contains("the HUD has no arrow \"GoRightIndicator\"; opening section 2 at once"));
  EXPECT_TRUE(reports.empty()) << "no tap, no puzzle report";
}

}  // namespace
}  // namespace levelflow_test
