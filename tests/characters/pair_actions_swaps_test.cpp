// Swallowing, kicking and spitting, the swaps that end them. The active
// sides (Qub swallowing, Druv kicking, FatQub spitting) are played here by
// hand: the partner's wait is released and the active character is put in
// its finish, as those states do.

#include <gtest/gtest.h>

#include <memory>

#include "characters/fat_qub.hpp"
#include "characters/states/character_being_kicked.hpp"
#include "characters/states/character_being_swallowed.hpp"
#include "characters/states/character_jumping.hpp"
#include "pair_actions_fixture.hpp"

namespace first_level_test {
namespace {

class Swaps : public PairActionsTest {
 protected:
  FatQub& Fat() { return dynamic_cast<FatQub&>(Get("FatQub")); }
  // The active side's part: release the partner's wait, then finish.
  static void ActiveSideFinishes(Character& active, Character& partner) {
    auto* wait = dynamic_cast<CS::CharacterStandingToGroup*>(partner.PeekState().get());
    ASSERT_NE(wait, nullptr) << "the partner waits";
    wait->DoneWaiting();
    active.SetState(std::make_shared<CS::CharacterDoneGrouping>(active), true);
  }
  // Qub swallows Tuxa (who stands 80 units to its left).
  void Swallow() {
    Character& qub = Get("Qub");
    Character& tuxa = Get("Tuxa");
    tuxa.StandToBeSwallowed(qub);
    ASSERT_TRUE(tuxa.BeingSwallowed());
    Controller().StartSwallowWatcher(qub, tuxa);
    ActiveSideFinishes(qub, tuxa);
    EXPECT_TRUE(TopIs<CS::CharacterBeingSwallowed>(tuxa));
    EXPECT_FALSE(tuxa.EnableSkills());
    ASSERT_LE(FramesUntil([&] { return Fat().IsActive(); }), 10);
  }
};

TEST_F(Swaps, ASwallowPutsFatQubInQubsPlaceHoldingTheSwallowed) {
  Character& qub = Get("Qub");
  Character& tuxa = Get("Tuxa");
  Controller().SetSelectedCharacter(&qub);
  tuxa.SetPosition({620, 30, 71});
  tuxa.ResetState();
  Vector3 qubAnchor = qub.Position() + qub.Offset();
  Swallow();
  EXPECT_FALSE(qub.IsActive());
  EXPECT_FALSE(tuxa.IsActive());
  EXPECT_EQ(Fat().SwallowedChar(), &tuxa);
  EXPECT_NEAR(Fat().X() + Fat().Offset().x, qubAnchor.x, 0.5f);
  EXPECT_FLOAT_EQ(tuxa.Z(), 71) << "back at weight + 70 once inside";
  EXPECT_EQ(SelectedName(), "FatQub");
}

TEST_F(Swaps, SwallowingTuxaWhileDruvIsSelectedLeavesDruvSelected) {
  Controller().SetSelectedCharacter(&Get("Druv"));
  Swallow();
  EXPECT_EQ(SelectedName(), "Druv");
}

TEST_F(Swaps, ASpitLetsTheHeldCharacterOut92UnitsInFrontAndSelectsQub) {
  Swallow();
  FatQub& fat = Fat();
  fat.SetDirection(-1);
  Vector3 anchor = fat.Position() + fat.Offset();
  // The spit ends with FatQub's clip.
  Controller().StartSpit(fat);
  EXPECT_LE(FramesUntil([&] { return !fat.IsActive(); }, 60), 60);
  Character& tuxa = Get("Tuxa");
  Character& qub = Get("Qub");
  EXPECT_FALSE(fat.IsActive());
  EXPECT_EQ(fat.SwallowedChar(), nullptr);
  ASSERT_TRUE(qub.IsActive());
  ASSERT_TRUE(tuxa.IsActive());
  EXPECT_NEAR(qub.X() + qub.Offset().x, anchor.x, 0.5f);
  EXPECT_NEAR(tuxa.X() + tuxa.Offset().x, anchor.x - 92, 0.5f);
  EXPECT_EQ(tuxa.Direction(), -1);
  EXPECT_EQ(SelectedName(), "Qub");
}

TEST_F(Swaps, AKickLetsOutTuxaAndQubAndLaunchesTuxa) {
  Swallow();
  FatQub& fat = Fat();
  Character& druv = Get("Druv");
  fat.SetLaunchDistance(200);
  fat.StandToBeKicked(druv);
  EXPECT_EQ(fat.Direction(), 1) << "it faces the launch";
  ASSERT_TRUE(fat.BeingKicked());
  Controller().StartKickWatcher(druv, fat);
  Vector3 anchor = fat.Position() + fat.Offset();
  ActiveSideFinishes(druv, fat);
  EXPECT_TRUE(TopIs<CS::CharacterBeingKicked>(fat));
  ASSERT_LE(FramesUntil([&] { return !fat.IsActive(); }), 10);

  Character& tuxa = Get("Tuxa");
  Character& qub = Get("Qub");
  EXPECT_TRUE(qub.IsActive());
  EXPECT_TRUE(tuxa.IsActive());
  EXPECT_EQ(fat.SwallowedChar(), nullptr);
  EXPECT_EQ(fat.LaunchDistance(), 0);
  EXPECT_NEAR(qub.X() + qub.Offset().x, anchor.x, 0.5f);
  EXPECT_TRUE(TopIs<CS::CharacterJumping>(tuxa));
  EXPECT_EQ(SelectedName(), "Tuxa");
  // From her x, the launch distance, 80 in FatQub's facing, then 30 more.
  float from = tuxa.X();
  ASSERT_LE(FramesUntil([&] { return Idle(tuxa); }, 600), 600);
  EXPECT_NEAR(tuxa.X(), from + 200 + 80 + 30 + 30, 2.0f) << "and the jump's walk on";
}

TEST_F(Swaps, ASwallowStartedFromItsButtonEndsInFatQub) {
  Controller().SetSelectedCharacter(&Get("Qub"));
  TapButton(SkillButtonKind::Swallow, Get("Tuxa"));
  ASSERT_LE(FramesUntil([&] { return Fat().IsActive(); }), 900);
  EXPECT_FALSE(Get("Tuxa").IsActive());
  EXPECT_FALSE(Get("Qub").IsActive());
  EXPECT_EQ(Fat().SwallowedChar(), &Get("Tuxa"));
  EXPECT_EQ(SelectedName(), "FatQub");
}

TEST_F(Swaps, ACharacterSpatOutRightAfterItsSwallowIsAtItsOwnDepthAndTheSlideIsGone) {
  // The real swallow: its slide into Qub's mouth (which draws Tuxa at
  // depth 79) is still to come when the swap takes Tuxa out of play.
  Controller().SetSelectedCharacter(&Get("Qub"));
  TapButton(SkillButtonKind::Swallow, Get("Tuxa"));
  ASSERT_LE(FramesUntil([&] { return Fat().IsActive(); }), 900);
  Controller().StartSpit(Fat());
  Character& tuxa = Get("Tuxa");
  ASSERT_LE(FramesUntil([&] { return tuxa.IsActive(); }, 60), 60) << "FatQub's clip ends";
  const float x = tuxa.X();
  EXPECT_FLOAT_EQ(tuxa.Z(), 71);
  Frames(40);
  EXPECT_FLOAT_EQ(tuxa.Z(), 71) << "no slide moved her after the swap";
  EXPECT_NEAR(tuxa.X(), x, 0.5f);
}

}  // namespace
}  // namespace first_level_test
