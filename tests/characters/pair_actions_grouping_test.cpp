// Grouping: a climb that completes swaps Tuxa and Druv for TuxaDruv and
// raises the grouped event; broken handshakes end with no swap; the
// climber waits while the pillar walks back into range; the finish resets
// after six updates; the three-member form's clip names its two parts.

#include <gtest/gtest.h>

#include <memory>

#include "characters/states/character_being_climbed.hpp"
#include "characters/states/character_grouping.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "pair_actions_fixture.hpp"

namespace first_level_test {
namespace {

// A state that refuses every request (a busy character).
class Busy : public CS::ICharacterState {
 public:
  // Update is empty too, so the state never ends by itself. A character given it stays busy until
  // a test resets it, as the broken-handshake loop does at the start of its next case.
  bool IsInterruptable() const override { return false; }
  void Update() override {}
  void Begin() override {}
  void End() override {}
};

class Grouping : public PairActionsTest {
 protected:
  void SetUp() override {
    PairActionsTest::SetUp();
    grouped_ = 0;
    // The handler writes into the fixture through `this`. It overwrites both pointers on every
    // event, so the count is what shows a swap raised twice.
    Controller().CharacterGrouped.Subscribe([this](const CharacterEventArgs& args) {
      ++grouped_;
      climber_ = args.Character.get();
      pillar_ = args.GroupedCharacter.get();
    });
  }
  bool Grouped() { return Get("TuxaDruv").IsActive(); }
  // Both pointers stay null until the event fires and own nothing; the characters belong to the
  // level.
  Character* climber_ = nullptr;
  Character* pillar_ = nullptr;
};

TEST_F(Grouping, ACompletedClimbSwapsThePairForTheirFormAndRaisesTheEvent) {
  Character& tuxa = Get("Tuxa");
  Character& druv = Get("Druv");
  Character& form = Get("TuxaDruv");
  // Taken before the tap, while Druv still stands untouched. Anchors are compared rather than
  // positions because a form and its members may have different offsets.
  Vector3 druvAnchor = druv.Position() + druv.Offset();

  TapButton(SkillButtonKind::Group, druv);
  EXPECT_TRUE(TopIs<CS::CharacterStandingToGroup>(druv)) << "the pillar waits";
  EXPECT_TRUE(druv.Grouping());
  ASSERT_LE(FramesUntil([&] { return Grouped(); }), 600);

  EXPECT_FALSE(tuxa.IsActive());
  EXPECT_FALSE(druv.IsActive());
  EXPECT_EQ(grouped_, 1);
  EXPECT_EQ(climber_, &tuxa);
  EXPECT_EQ(pillar_, &druv);
  EXPECT_EQ(SelectedName(), "TuxaDruv") << "Tuxa was selected, so her form is";
  // The form stands where the pillar stood, anchors aligned, facing its
  // way; the depths stay weight + 70.
  Vector3 formAnchor = form.Position() + form.Offset();
  EXPECT_NEAR(formAnchor.x, druvAnchor.x, 0.5f);
  EXPECT_NEAR(formAnchor.y, druvAnchor.y, 1.0f);
  EXPECT_EQ(form.Direction(), druv.Direction());
  // The weights are 1 for Tuxa and 2 for Druv, and a form's weight is the sum of its members', so
  // 70 + 3 gives 73 here and 71 and 72 below.
  EXPECT_FLOAT_EQ(form.Z(), 73);
  EXPECT_FLOAT_EQ(tuxa.Z(), 71);
  EXPECT_FLOAT_EQ(druv.Z(), 72);
  EXPECT_EQ(tuxa.Parent(), &Controller().transform());
  EXPECT_LE(FramesUntil([&] { return Idle(form); }, 60), 60) << "the landing clip ends";
  EXPECT_TRUE(Idle(form));
  EXPECT_TRUE(druv.EnableSkills()) << "the pillar's buttons come back with its finish";

  // And back: the form's ungroup button splits it where it stands.
  TapButton(SkillButtonKind::Ungroup, form);
  EXPECT_LE(FramesUntil([&] { return !form.IsActive(); }, 60), 60) << "the hop off ends";
  EXPECT_FALSE(form.IsActive());
  EXPECT_TRUE(tuxa.IsActive());
  EXPECT_TRUE(druv.IsActive());
  EXPECT_NEAR(druv.X() + druv.Offset().x, formAnchor.x, 0.5f);
  // The 50 is Tuxa's place in the fixture's UngroupInfo. It is multiplied by the facing, so a form
  // facing left would put her at the anchor minus 50. Druv's place is zero, which is why he is
  // expected on the anchor itself.
  EXPECT_NEAR(tuxa.X() + tuxa.Offset().x, formAnchor.x + 50 * form.Direction(), 0.5f);
  EXPECT_EQ(SelectedName(), "Tuxa");
}

TEST_F(Grouping, ABrokenHandshakeEndsWithoutASwap) {
  enum class Break { BusyPillar, PillarWalksAway, Ceiling };
  struct Case {
    const char* name;
    Break how;
  };
  const Case cases[] = {
      {"the pillar is busy and refuses to wait", Break::BusyPillar},
      {"the pillar walks away", Break::PillarWalksAway},
      {"a ceiling over the pillar leaves no room for the form", Break::Ceiling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the level's places, with nothing going on.
    Get("Tuxa").SetPosition({200, 30, 71});
    Get("Tuxa").ResetState();
    Get("Druv").SetPosition({450, 35, 72});
    Get("Druv").ResetState();
    Frames(2);
    // Busy goes in before the tap, so the pillar refuses the wait from the start. The walk in the
    // third variation comes after the tap, because it has to break a wait that has already begun.
    if (c.how == Break::BusyPillar) Get("Druv").SetState(std::make_shared<Busy>(), true);
    // The block is 20 high and centred at y 100, so its underside is at y 90. It spans x 350 to
    // 550, with Druv in the middle at 450.
    if (c.how == Break::Ceiling) Block("Ceiling", {450, 100, 0}, {200, 20, 40});
    TapButton(SkillButtonKind::Group, Get("Druv"));
    if (c.how == Break::PillarWalksAway) Get("Druv").HandleMoveRequest(Vector3(1200, 30, 0));
    // A fixed run, since there is no event to wait for: the swap must still be absent after time
    // enough for the climber to walk over and give up.
    Frames(400);
    EXPECT_FALSE(Grouped());
    EXPECT_TRUE(Get("Tuxa").IsActive());
    EXPECT_TRUE(Get("Druv").IsActive());
    EXPECT_EQ(grouped_, 0);
    EXPECT_TRUE(Idle(Get("Tuxa"))) << "the climber gave up and stands";
    EXPECT_EQ(SelectedName(), "Tuxa");
    // Only the ceiling case creates the block, so the lookup finds nothing in the other two.
    // Removing it keeps the scene free of it for whatever runs next.
    if (auto* ceiling = engine::Runtime::Instance().activeScene().Find("Ceiling")) engine::Destroy(ceiling);
  }
}

TEST_F(Grouping, TheClimberWaitsWhileThePillarWalksBackIntoRange) {
  Character& druv = Get("Druv");
  TapButton(SkillButtonKind::Group, druv);
  // The pillar is pushed off while the climber is on her way, and waits
  // there.
  druv.SetPosition(druv.Position() + Vector3(150, 0, 0));
  // Asks for a fresh wait at the new place, 150 units from where the climber was sent. With Druv
  // starting at 450 he now waits at 600, while she is heading for about 420.
  druv.StandToBeClimbed(Get("Tuxa"), 1);
  ASSERT_LE(FramesUntil([&] { return druv.IsWalking(); }), 600) << "the pillar is sent back";
  EXPECT_TRUE(druv.Grouping()) << "its wait is kept under the walk";
  EXPECT_FALSE(Grouped());
  ASSERT_LE(FramesUntil([&] { return Grouped(); }), 600);
  // Tuxa's x can still be read although the swap took her out of play. The 30 mirrors her
  // GroupInfo place of -30. Had the climber gone to the pillar instead, this distance would hold
  // as well, so the walking check above is what tells the two apart.
  EXPECT_NEAR(Get("TuxaDruv").X(), Get("Tuxa").X() + 30, 2.5f) << "the pillar came back to the climber";
  EXPECT_EQ(grouped_, 1);
}

TEST_F(Grouping, TheFinishResetsOnItsSixthUpdateEvenWhenThePartnerNeverFinishes) {
  Character& druv = Get("Druv");
  // No climb ran here to switch the skills off, so it is done by hand. Otherwise the last check
  // would pass without the finish doing anything.
  druv.SetEnableSkills(false);
  druv.SetState(std::make_shared<CS::CharacterDoneGrouping>(druv));
  // Five updates must leave the finish in place and one more must end it, which pins the limit
  // from both sides.
  Frames(5);
  EXPECT_TRUE(druv.DoneGrouping());
  Frames(1);
  EXPECT_TRUE(Idle(druv));
  EXPECT_TRUE(druv.EnableSkills());
}

TEST_F(Grouping, TuxaDruvOntoQubPlaysTheClipNamingBothPartsAndSelectsTheThreeMemberForm) {
  Character& qub = Get("Qub");
  TapButton(SkillButtonKind::Group, Get("Druv"));
  ASSERT_LE(FramesUntil([&] { return Grouped(); }), 600);
  ASSERT_EQ(SelectedName(), "TuxaDruv");
  // The second tap waits until the form is idle, so it does not meet the first grouping's landing.
  ASSERT_LE(FramesUntil([&] { return Idle(Get("TuxaDruv")); }, 60), 60) << "Tuxa has landed on Druv";
  auto& three = Form("TuxaDruvQub");
  // The clip must exist before the swap, which starts it by name.
  AddClip(three, "AgrupaTuxaDruv_Qub", 5);

  TapButton(SkillButtonKind::Group, qub);
  ASSERT_LE(FramesUntil([&] { return three.IsActive(); }), 900);
  EXPECT_FALSE(Get("TuxaDruv").IsActive());
  EXPECT_FALSE(qub.IsActive());
  EXPECT_EQ(SelectedName(), "TuxaDruvQub");
  EXPECT_TRUE(TopIs<CS::CharacterGrouping>(three));
  EXPECT_TRUE(three.Animator()->IsPlaying("AgrupaTuxaDruv_Qub"));
  // At 60 frames a second the five-frame clip takes 30 frames, so 40 leave ten to spare.
  Frames(40);  // half a second of clip
  EXPECT_TRUE(Idle(three));
  ASSERT_NE(three.GroupParticles(), nullptr);
  EXPECT_TRUE(three.GroupParticles()->isPlaying()) << "the particles follow the clip";
}

TEST_F(Grouping, TheFormIsNotSelectedWhenTheSelectionIsNoPartOfIt) {
  Controller().SetSelectedCharacter(&Get("Qub"));
  Character& druv = Get("Druv");
  // The handshake is made by hand so that Qub can stay selected: the climber is sent, the pillar
  // waits, and the watcher then follows the two up to the swap. The offset is Tuxa's place from
  // the form's GroupInfo.
  Get("Tuxa").ClimbToGroup(druv, {-30, 0, 0}, Get("TuxaDruv").Height());
  druv.StandToBeClimbed(Get("Tuxa"), 1);
  Controller().StartGroupingWatcher(druv, Get("Tuxa"), Get("TuxaDruv"));
  ASSERT_LE(FramesUntil([&] { return Grouped(); }), 600);
  EXPECT_EQ(SelectedName(), "Qub");
}

}  // namespace
}  // namespace first_level_test
