// The active sides of swallowing, kicking and the leg-up, and FatQub's
// spit: the reach to the group position, the depth and slide of the
// swallowed partner, the kick's end at its "Hit" frame, the leg-up's
// landing point.

#include <cmath>
#include <memory>

#include "characters/druv.hpp"
#include "characters/fat_qub.hpp"
#include "characters/qub.hpp"
#include "characters/states/character_being_kicked.hpp"
#include "characters/states/character_being_swallowed.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/druv_kicking_fat_qub.hpp"
#include "characters/states/druv_on_gimme_a_hand.hpp"
#include "characters/states/fat_qub_spitting.hpp"
#include "characters/states/qub_swallowing_character.hpp"
#include "characters/states/state_kinds.hpp"
#include "characters/tuxa.hpp"
#include "engine/render/sprite_animator.hpp"
#include "interaction_doubles.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;
using engine::Vector3;

class PairSkillTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Lets the characters come to rest first, so that no leftover fall mixes with the state under
    // test. Tests that move characters afterwards mostly settle again.
    Settle();
  }
  // Qub on the floor with his feet anchor exactly at (300, 0).
  Qub& PlacedQub() {
    auto& qub = Get<Qub>("Qub");
    // The distance tests rely on this anchor: a group position at x 300 + away is exactly `away`
    // units from him.
    PlaceOnFoot(qub, {300, 25, qub.Z()});
    return qub;
  }
};

TEST_F(PairSkillTest, QubSwallowsFromFortyUnitsOfTheGroupPositionButNotFromFortyOne) {
  // The two values lie on either side of the limit, which is inclusive: a group position at x 340
  // is reached, one at 341 is not.
  for (float away : {40.0f, 41.0f}) {
    SCOPED_TRACE(away);
    Qub& qub = PlacedQub();
    Character& tuxa = Get("Tuxa");
    // The partner must already be waiting when the swallow begins, because it is that wait which
    // turns into being swallowed.
    tuxa.StandToBeSwallowed(qub);
    ASSERT_TRUE(TopIs<CharacterStandingToGroup>(tuxa));
    // Setting the state directly skips Qub's walk, which would otherwise close the distance. The
    // outcome for Tuxa is checked without running a frame, so the reach is decided as the state
    // begins.
    qub.SetState(std::make_shared<QubSwallowingCharacter>(qub, tuxa, Vector3(300 + away, 0, 0)));
    bool swallowed = away <= 40;
    EXPECT_EQ(TopIs<CharacterBeingSwallowed>(tuxa), swallowed);
    EXPECT_EQ(TopIs<CharacterStandingToGroup>(tuxa), !swallowed);
    // Qub finishes with his gulp; out of reach he just stands.
    if (swallowed) {
      EXPECT_LE(FramesUntil([&] { return TopIs<CharacterDoneGrouping>(qub); }, 60), 60);
    }
    EXPECT_EQ(TopIs<CharacterDoneGrouping>(qub), swallowed);
    EXPECT_EQ(TopIs<CharacterStandingStill>(qub), !swallowed);
    // Both passes use the same two characters, so states and skills are put back. Resetting the
    // state alone is not relied on to bring back the skills that a swallow switches off.
    tuxa.ResetState();
    qub.ResetState();
    qub.SetEnableSkills(true);
  }
}

TEST_F(PairSkillTest, TheSwallowedPartnerIsDrawnBehindQubAndSlidesIntoHisMouthAfterADelay) {
  struct Case {
    const char* name;
    float depth;
  };
  // Each depth is 8 more than the character's own weight + 70: Tuxa goes from 71 to 79, Druv from
  // 72 to 80 and TuxaDruv from 73 to 81.
  for (Case c : {Case{"Tuxa", 79}, Case{"Druv", 80}, Case{"TuxaDruv", 81}}) {
    SCOPED_TRACE(c.name);
    Qub& qub = PlacedQub();
    // Added on the first pass only, since Qub keeps his clips through the loop and a second copy
    // would be a duplicate.
    if (qub.Animator()->GetClipByName("EngoleTuxa") == nullptr) AddClip(qub, "EngoleTuxa", 10, 10);  // 1 s
    Character& partner = Get(c.name);
    partner.SetIsActive(true);
    // At x 200 the partner is 100 units to Qub's left, which is why both are expected to face -1.
    PlaceOnFoot(partner, {200, 150, partner.Z()});
    partner.StandToBeSwallowed(qub);
    qub.SetState(std::make_shared<QubSwallowingCharacter>(qub, partner, Vector3(300, 0, 0)));
    ASSERT_TRUE(TopIs<CharacterBeingSwallowed>(partner));
    EXPECT_EQ(partner.Z(), c.depth);
    EXPECT_EQ(qub.Direction(), -1);  // towards the partner
    EXPECT_EQ(partner.Direction(), -1);
    EXPECT_FALSE(qub.EnableSkills());
    EXPECT_FALSE(qub.PeekState()->IsInterruptable());

    Frames(6);  // 0.1 s: the slide has not started
    EXPECT_EQ(partner.X(), 200.0f);
    Frames(15);  // 0.35 s: done, 70 units towards Qub
    // The 21 frames so far make 0.35 s. The slide covers 70 of the 100 units between them and
    // stops 30 short of Qub's x.
    EXPECT_NEAR(partner.X(), 270.0f, 1e-3);

    partner.ResetState();
    // Druv and TuxaDruv leave play after their pass so they do not stand in the next one; Tuxa
    // stays in.
    if (std::string(c.name) != "Tuxa") partner.SetIsActive(false);
    qub.ResetState();
    qub.SetEnableSkills(true);
  }
}

TEST_F(PairSkillTest, SwallowWalksQubBesideThePartnerAndBothFinish) {
  Qub& qub = PlacedQub();
  Character& tuxa = Get("Tuxa");
  tuxa.StandToBeSwallowed(qub);
  qub.Swallow(tuxa);
  // Walking (after turning to her), to two of her widths on his side of her.
  auto* walk = dynamic_cast<CharacterWalking*>(qub.PeekStackedState().get());
  ASSERT_NE(walk, nullptr);
  // Her width is 40, so two widths are 80. The plus sign is for Qub standing to her right.
  EXPECT_NEAR(walk->Destination().x, tuxa.X() + 80, 1e-3);
  FramesUntil([&] { return TopIs<CharacterDoneGrouping>(tuxa); });
  // Checked again because the wait above also returns when its frame limit runs out.
  EXPECT_TRUE(TopIs<CharacterDoneGrouping>(tuxa));
}

TEST_F(PairSkillTest, TheKickFinishesAtItsHitFrameNotAtTheClipsEnd) {
  auto& fat = Get<FatQub>("FatQub");
  fat.SetIsActive(true);
  PlaceOnFoot(fat, {200, 30, fat.Z()});
  fat.SetLaunchDistance(150);
  auto& druv = Get<Druv>("Druv");
  PlaceOnFoot(druv, {350, 35, druv.Z()});
  Settle();
  AddClip(druv, "Chuta", 8, 10, 2);  // "Hit" at 0.2 s of 0.8 s
  // FatQub has to be waiting before Druv is sent, as the kick releases that wait.
  fat.StandToBeKicked(druv);
  engine::log::Capture log;
  druv.Kick(fat);
  FramesUntil([&] { return TopIs<DruvKickingFatQub>(druv); });
  ASSERT_TRUE(TopIs<CharacterBeingKicked>(fat));
  EXPECT_EQ(druv.Direction(), 1);  // FatQub's facing, towards its launch
  EXPECT_EQ(log.Texts(engine::log::Level::Info).size(), 1u);
  int n = FramesUntil([&] { return TopIs<CharacterDoneGrouping>(druv); }, 120);
  // "Hit" at 0.2 s is 12 frames at 60 a second, give or take two. Waiting for the end of the 0.8 s
  // clip would take 48.
  EXPECT_GE(n, 10);
  EXPECT_LE(n, 14);
  // The clip goes on playing after the state has finished, so the end of the clip cannot be what
  // finished it.
  EXPECT_TRUE(druv.Animator()->IsPlaying("Chuta"));
  FramesUntil([&] { return TopIs<CharacterDoneGrouping>(fat); }, 5);
  EXPECT_TRUE(TopIs<CharacterDoneGrouping>(fat));
}

TEST_F(PairSkillTest, TheLegUpLandsDruvTwoHundredAwayAndOneHundredTenHigher) {
  auto& tuxa = Get<Tuxa>("Tuxa");
  tuxa.GimmmeAHandDirection = 1;
  auto& druv = Get<Druv>("Druv");
  PlaceOnFoot(druv, {-100, 35, druv.Z()});
  Settle();
  tuxa.StandToGiveAHand(druv);
  ASSERT_TRUE(TopIs<CharacterStandingToGroup>(tuxa));
  druv.GimmeAHand(tuxa);
  // The peak starts far below any real height, so the first sample replaces it.
  float startX = 0, baseY = 0, peak = -1e9f;
  FramesUntil([&] {
    // Druv first walks to Tuxa, so where the leg-up starts is not known in advance. Start and base
    // are read from the state while it is on top, and the height is sampled once a frame.
    if (auto* legUp = dynamic_cast<DruvOnGimmeAHand*>(druv.PeekState().get())) {
      startX = legUp->StartX();
      baseY = legUp->BaseY();
      peak = std::max(peak, druv.Y());
    }
    return TopIs<CharacterDoneGrouping>(druv);
  });
  ASSERT_TRUE(TopIs<CharacterDoneGrouping>(druv));
  EXPECT_NEAR(druv.X(), startX + 200, 1e-3);
  EXPECT_NEAR(druv.Y(), baseY + 110, 1e-3);
  // The top is 36.67 above the landing point, so Druv comes down onto it. Sampling once a frame
  // can miss the exact top, hence the wide tolerance.
  EXPECT_NEAR(peak, baseY + 146.67f, 1.0f);
  EXPECT_EQ(druv.Direction(), 1);
  // Tuxa is not released: she keeps waiting until her next command.
  EXPECT_TRUE(TopIs<CharacterStandingToGroup>(tuxa));
}

TEST_F(PairSkillTest, AKickWithoutItsClipHitsAtOnceAndALegUpHeldByAWallLandsWhereItIs) {
  // Neither may hold Druv for good: both take no request while they run.
  auto& fat = Get<FatQub>("FatQub");
  fat.SetIsActive(true);
  PlaceOnFoot(fat, {200, 30, fat.Z()});
  auto& druv = Get<Druv>("Druv");
  PlaceOnFoot(druv, {330, 35, druv.Z()});
  Settle();
  fat.StandToBeKicked(druv);
  druv.Kick(fat);
  // No "Chuta" clip was added here, so there is no "Hit" frame to wait for and the kick must
  // finish without one.
  FramesUntil([&] { return TopIs<CharacterDoneGrouping>(druv); }, 300);
  EXPECT_TRUE(TopIs<CharacterDoneGrouping>(druv));
  fat.SetIsActive(false);

  // The wall's face is at x 600; the leg-up would land at 636.
  auto& tuxa = Get<Tuxa>("Tuxa");
  tuxa.GimmmeAHandDirection = 1;
  // A landing at 636 means a start at 436, since the leg-up carries Druv 200 units. The wall stops
  // him on the way, so the finish cannot depend on reaching the landing x.
  PlaceOnFoot(tuxa, {500, 30, tuxa.Z()});
  PlaceOnFoot(druv, {430, 35, druv.Z()});
  Settle();
  tuxa.StandToGiveAHand(druv);
  druv.GimmeAHand(tuxa);
  int n = FramesUntil([&] { return TopIs<CharacterDoneGrouping>(druv); }, 600);
  // Staying under the limit shows that the leg-up ended rather than the wait running out.
  EXPECT_LT(n, 600);
  EXPECT_LT(druv.X(), 600.0f);
}

TEST_F(PairSkillTest, FatQubIsBusySpittingUntilTheClipEnds) {
  auto& fat = Get<FatQub>("FatQub");
  fat.SetIsActive(true);
  PlaceOnFoot(fat, {200, 30, fat.Z()});
  Settle();
  AddClip(fat, "Vomita", 3, 10);
  auto spit = NewFatQubSpitting(fat);
  ASSERT_NE(spit, nullptr);
  fat.SetState(spit);
  EXPECT_TRUE(fat.Ungrouping());
  // A move to x 0 would normally start a walk; the spit must still be on top afterwards.
  fat.HandleMoveRequest(Vector3(0, 30, 0));
  EXPECT_TRUE(TopIs<FatQubSpitting>(fat));
  int n = FramesUntil([&] { return TopIs<CharacterDoneGrouping>(fat); }, 60);
  // Three frames at 10 fps last 0.3 s, which is 18 frames at 60 a second; the bounds allow for a
  // frame or two of start and end.
  EXPECT_GE(n, 17);
  EXPECT_LE(n, 20);
}

}  // namespace
}  // namespace characters_test
