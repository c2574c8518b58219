// Splits: a ground split puts the members back at their places beside the
// group (turning round first when only the back is free), the safe-place
// search pulls a member back from a drop, and a platform split of the
// three-member form names its parts in the clip.

#include <gtest/gtest.h>

#include <memory>

#include "characters/states/character_ungrouping.hpp"
#include "engine/core/log.hpp"
#include "pair_actions_fixture.hpp"

namespace first_level_test {
namespace {

class Split : public PairActionsTest {
 protected:
  // Puts TuxaDruv in play at x 450 facing right, in place of Tuxa and
  // Druv, and selects it.
  GroupedCharacter& GroupedAt450() {
    auto& form = Form("TuxaDruv");
    Controller().PutInSamePlaceOf(Get("Druv"), form, {0, 0});
    Get("Tuxa").SetIsActive(false);
    Get("Druv").SetIsActive(false);
    form.SetDirection(1);
    Controller().SetSelectedCharacter(&form);
    Frames(10);
    return form;
  }
};

TEST_F(Split, AGroundSplitPutsTheMembersAtTheirPlacesAndSelectsTheLightest) {
  auto& form = GroupedAt450();
  Vector3 anchor = form.Position() + form.Offset();
  Controller().UngroupOnGround(form);
  EXPECT_LE(FramesUntil([&] { return !form.IsActive(); }, 60), 60) << "Tuxa's hop off ends";

  Character& tuxa = Get("Tuxa");
  Character& druv = Get("Druv");
  EXPECT_FALSE(form.IsActive());
  ASSERT_TRUE(tuxa.IsActive());
  ASSERT_TRUE(druv.IsActive());
  // Anchors at the group's, Tuxa 50 in front of it; both face its way.
  EXPECT_NEAR(tuxa.X() + tuxa.Offset().x, anchor.x + 50, 0.5f);
  EXPECT_NEAR(tuxa.Y() + tuxa.Offset().y, anchor.y, 1.0f);
  EXPECT_NEAR(druv.X() + druv.Offset().x, anchor.x, 0.5f);
  EXPECT_EQ(tuxa.Direction(), 1);
  EXPECT_EQ(druv.Direction(), 1);
  EXPECT_FLOAT_EQ(tuxa.Z(), 71);
  EXPECT_FLOAT_EQ(druv.Z(), 72);
  EXPECT_FLOAT_EQ(form.Z(), 73);
  EXPECT_EQ(SelectedName(), "Tuxa");
}

TEST_F(Split, ASplitRefusedByABusyGroupOrAskedOfAFormNotInPlayChangesNothing) {
  // A state that refuses every request.
  class Busy : public CS::ICharacterState {
   public:
    bool IsInterruptable() const override { return false; }
    void Update() override {}
    void Begin() override {}
    void End() override {}
  };
  auto& form = GroupedAt450();
  form.SetState(std::make_shared<Busy>(), true);
  Controller().UngroupOnGround(form);
  Frames(10);
  EXPECT_TRUE(form.IsActive());
  EXPECT_FALSE(Get("Tuxa").IsActive());
  EXPECT_FALSE(Get("Druv").IsActive());
  EXPECT_EQ(SelectedName(), "TuxaDruv");

  auto& notInPlay = Form("DruvQub");
  float qubX = Get("Qub").X();
  engine::log::Capture log;
  Controller().UngroupOnGround(notInPlay);
  Frames(10);
  EXPECT_TRUE(log.Contains("is not in play and cannot split"));
  EXPECT_FALSE(notInPlay.IsActive());
  EXPECT_NEAR(Get("Qub").X(), qubX, 0.5f) << "its members stay where they are";
}

TEST_F(Split, AGroupWithOnlyItsBackFreeTurnsRoundFirst) {
  struct Case {
    const char* name;
    bool blockBack;
    float facing;  // the members' facing afterwards
    float tuxaX;   // Tuxa's anchor afterwards
  };
  const Case cases[] = {
      {"front blocked, back free: turns and splits backwards", false, -1, 400},
      {"front and back blocked: splits forwards without turning", true, 1, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& form = GroupedAt450();
    auto& front = Block("Front", {500, 30, 0}, {20, 40, 40});
    engine::GameObject* back = c.blockBack ? &Block("Back", {400, 30, 0}, {20, 40, 40}) : nullptr;
    Controller().UngroupOnGround(form);
    ASSERT_LE(FramesUntil([&] { return !form.IsActive(); }), 120);
    Character& tuxa = Get("Tuxa");
    EXPECT_NEAR(tuxa.X() + tuxa.Offset().x, c.tuxaX, 0.5f);
    EXPECT_EQ(tuxa.Direction(), c.facing);
    EXPECT_EQ(Get("Druv").Direction(), c.facing);
    engine::Destroy(&front);
    if (back) engine::Destroy(back);
    Frames(1);
  }
}

TEST_F(Split, TheSafePlaceSearchPullsAMemberBackFromADrop) {
  // A shelf from x 1400 to 1600, its top at y 310, high above the floor.
  Block("Shelf", {1500, 300, 0}, {200, 20, 40});
  Character& tuxa = Get("Tuxa");
  struct Case {
    const char* name;
    float startX;
    float endX;
    bool gaveUp;
  };
  const Case cases[] = {
      {"over the shelf already: stays", 1550, 1550, false},
      {"beyond the edge: 5-unit steps back until an edge ray finds the shelf", 1652, 1607, false},
      {"too far out: gives up after 16 steps", 1800, 1720, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tuxa.SetPosition({c.startX, 340, 71});
    engine::log::Capture log;
    Controller().preventFalling(tuxa, {50, 0, 0});
    EXPECT_FLOAT_EQ(tuxa.X(), c.endX);
    EXPECT_EQ(log.Contains("Can you belive it? I couldn't find a safe place to ungroup!"), c.gaveUp);
    EXPECT_TRUE(Idle(tuxa));
  }
}

TEST_F(Split, APlatformSplitOfTheThreeMemberFormNamesWhoGoesAndWhoStays) {
  struct Case {
    const char* form;
    Weights going;
    Weights staying;
    const char* clip;
  };
  const Case cases[] = {
      {"TuxaDruvQub", Weights::Tuxa, Weights::Druv | Weights::Qub, "DesagrupaPlataformaTuxa_DruvQub"},
      {"TuxaDruv", Weights::Tuxa, Weights::Druv, "DesagrupaPlataforma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    auto& form = Form(c.form);
    form.PlatformUngroupInfo = {{c.going, {40, 0, 0}, UngroupInfo::Dir::Same},
                                {c.staying, {0, 0, 0}, UngroupInfo::Dir::Same}};
    AddClip(form, c.clip, 3);
    Controller().PutInSamePlaceOf(Get("Qub"), form, {0, 0});
    Controller().UngroupOnPlatform(form, c.going, c.staying);
    EXPECT_TRUE(form.Animator()->IsPlaying(c.clip));
    EXPECT_TRUE(form.Ungrouping());
    ASSERT_LE(FramesUntil([&] { return !form.IsActive(); }), 60);
    EXPECT_TRUE(Controller().Get(c.going, true)->IsActive());
    EXPECT_TRUE(Controller().Get(c.staying, true)->IsActive());
  }
}

}  // namespace
}  // namespace first_level_test
