// The skill buttons: their kind and character, the enabled look and what a
// disabled one takes, shown and hidden as the selection asks, and a tap on
// one reaching the pair action it stands for.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/layer_table.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "skills_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Model::Skill;
using Assets::Scripts::Model::Weights;

using SkillButtons = SkillsTest;

// Drives the buttons on the characters' prefab as the running level does and reads back the state
// they end in. Tests reach a button by character and name, let the characters controller judge it
// through a selection or a refresh, and then compare whether it is shown, whether it is enabled
// and which picture it has. Selection needs StartPlaying first; the first two tests look at
// buttons before that. A tap turns from a world point into a screen point, and the controller
// finds the button there, which runs its command and starts its action.
TEST_F(SkillButtons, EveryButtonOfThePrefabKnowsItsKindAndItsCharacterAndStartsEnabled) {
  struct Row {
    const char* character;
    const char* button;
    SkillButtonKind kind;
  };
  const Row rows[] = {
      {"Tuxa", "SwallowButton", SkillButtonKind::Swallow},
      {"Tuxa", "GimmeAHandButton", SkillButtonKind::GimmeAHand},
      {"Druv", "GroupButton", SkillButtonKind::Group},
      {"TuxaDruv", "UngroupButton", SkillButtonKind::Ungroup},
      {"Qub", "GroupButton", SkillButtonKind::Group},
      {"TuxaQub", "UngroupButton", SkillButtonKind::Ungroup},
      {"DruvQub", "UngroupButton", SkillButtonKind::Ungroup},
      {"DruvQub", "GroupButton", SkillButtonKind::Group},
      {"TuxaDruvQub", "UngroupButton", SkillButtonKind::Ungroup},
      {"FatQub", "KickButton", SkillButtonKind::Kick},
      {"FatQub", "SpitButton", SkillButtonKind::Spit},
  };
  // Before the first selection: every button is still hidden, and most were
  // never created (their objects start inactive).
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.character) + "/" + r.button);
    CharacterButtonBase& b = Button(r.character, r.button);
    EXPECT_EQ(b.Kind(), r.kind);
    // Addresses are compared because the kind alone does not tell buttons apart: Druv, Qub and
    // DruvQub each have one of kind Group.
    EXPECT_EQ(b.ButtonCharacter(), &Get(r.character));
    EXPECT_TRUE(b.IsEnabled());
    // Shown reads the button's own active flag and not its parents', so an inactive character does
    // not make this pass by itself.
    EXPECT_FALSE(Shown(b));
    ASSERT_NE(b.Sprite(), nullptr);
    EXPECT_FALSE(b.SpriteName().empty());
  }
  // The responses hold the buttons and their sprites.
  const SkillResponse& r = Get("Qub").skillResponses.at(Skill::ClimbQub);
  EXPECT_EQ(r.SkillButton.get(), &Button("Qub", "GroupButton"));
  EXPECT_EQ(r.Sprite.get(), Button("Qub", "GroupButton").Sprite());
}

TEST_F(SkillButtons, ADisabledButtonSwitchesOffItsColliderAndItemAndShowsItsOffPicture) {
  CharacterButtonBase& b = Button("Qub", "GroupButton");
  auto* collider = b.gameObject().GetComponent<engine::BoxCollider>();
  auto* item = b.gameObject().GetComponent<engine::ui::UIItem>();
  ASSERT_TRUE(collider && item);
  EXPECT_EQ(b.SpriteName(), "BotaoAgrupar");

  b.SetIsEnabled(false);
  EXPECT_FALSE(b.IsEnabled());
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(item->enabled());
  EXPECT_EQ(b.Sprite()->CurrentSpriteName(), "BotaoAgruparOff");

  // Writing the current value again does nothing at all.
  b.Sprite()->SetSprite(std::string_view("Other"));
  // "Other" is a marker: had this second write of false painted the button again, the picture
  // would be back at "BotaoAgruparOff".
  b.SetIsEnabled(false);
  EXPECT_EQ(b.Sprite()->CurrentSpriteName(), "Other");

  b.SetIsEnabled(true);
  EXPECT_TRUE(collider->enabled());
  EXPECT_TRUE(item->enabled());
  EXPECT_EQ(b.Sprite()->CurrentSpriteName(), "BotaoAgrupar");
}

TEST_F(SkillButtons, TheSelectionShowsTheButtonsThatAnswerItAndHidesTheRest) {
  StartPlaying();
  struct Expect {
    const char* character;
    const char* button;
    bool shown;
    bool enabled;
  };
  struct Case {
    Weights select;
    std::vector<Expect> buttons;
  };
  // The cases run in this order on one level, and a hidden button keeps the enabled flag it last
  // had. GimmeAHandButton is therefore hidden but enabled in the first case, disabled while Druv
  // is selected, and hidden but still disabled in the last. Reordering the cases changes the
  // expected flags.
  const Case cases[] = {
      {Weights::Tuxa,
       {{"Druv", "GroupButton", true, true},
        {"Qub", "GroupButton", true, true},
        {"DruvQub", "GroupButton", false, true},  // its form is not in play
        {"Tuxa", "SwallowButton", false, true},
        {"Tuxa", "GimmeAHandButton", false, true}}},
      {Weights::Druv,
       {{"Qub", "GroupButton", true, true},
        {"Tuxa", "GimmeAHandButton", true, false},  // no give-a-hand zone here
        {"FatQub", "KickButton", true, false},      // shown though FatQub is not in play; no launch
        {"Druv", "GroupButton", false, true}}},
      {Weights::Qub,
       {{"Tuxa", "SwallowButton", true, true},
        {"Qub", "GroupButton", false, true},
        {"Druv", "GroupButton", false, true},
        {"Tuxa", "GimmeAHandButton", false, false},  // hidden, its flag kept
        {"FatQub", "KickButton", false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.select));
    Controller().SelectCharacter(c.select);
    for (const Expect& e : c.buttons) {
      SCOPED_TRACE(std::string(e.character) + "/" + e.button);
      CharacterButtonBase& b = Button(e.character, e.button);
      EXPECT_EQ(Shown(b), e.shown);
      EXPECT_EQ(b.IsEnabled(), e.enabled);
    }
  }
}

TEST_F(SkillButtons, AClimbButtonWithoutHeadroomForTheGroupIsDisabledUntilThereIsRoom) {
  StartPlaying();
  CharacterButtonBase& b = Button("Druv", "GroupButton");
  ASSERT_TRUE(Shown(b) && b.IsEnabled());
  // A ceiling 30 above Druv's head: TuxaDruv stands 50 taller than he does.
  auto ceiling = engine::CreateGameObject("Ceiling", nullptr);
  ceiling->SetLayer(engine::io::LayerTable::Current().Find("Collisions").value());
  // The box is 20 high and its centre lies 40 above the head, so its underside is at 40 - 10 = 30,
  // less than the 50 that the group needs.
  ceiling->transform().SetPosition({450, Get("Druv").Max().y + 40, 72});
  ceiling->AddComponent<engine::BoxCollider>().SetSize({200, 20, 50});
  Frames(1);
  Controller().OnCharacterSkillSetChanged();
  EXPECT_TRUE(Shown(b));
  EXPECT_FALSE(b.IsEnabled());
  EXPECT_EQ(b.Sprite()->CurrentSpriteName(), "BotaoAgruparOff");
  EXPECT_TRUE(Button("Qub", "GroupButton").IsEnabled()) << "Qub has room";

  engine::Destroy(ceiling.get());
  Frames(1);
  Controller().OnCharacterSkillSetChanged();
  EXPECT_TRUE(b.IsEnabled());
  EXPECT_EQ(b.Sprite()->CurrentSpriteName(), "BotaoAgrupar");
}

class ButtonTaps : public SkillsTest {
 protected:
  // The button shows only for a selection that can use it, so Qub is selected here. A failed
  // assert in SetUp keeps the test body from running.
  void SetUp() override {
    SkillsTest::SetUp();
    StartPlaying();
    ASSERT_TRUE(Controller().SelectCharacter(Weights::Qub));
    ASSERT_TRUE(Shown(Swallow()));
  }
  // Tuxa's swallow button, shown above her while Qub is selected.
  CharacterButtonBase& Swallow() { return Button("Tuxa", "SwallowButton"); }
  // A tap as the player makes it: through the input controller.
  void PlayerTaps(Vector3 world) {
    Vector2 s = ScreenOf(world);
    input().InjectMouseDown(s);
    // Press and release get a frame each, so that the input controller meets them one after the
    // other.
    Frames(1);
    input().InjectMouseUp(s);
    Frames(1);
  }
};

TEST_F(ButtonTaps, ATapOnAnEnabledButtonRunsItsCommandAndStartsItsAction) {
  for (bool throughInput : {false, true}) {
    SCOPED_TRACE(throughInput ? "a player's tap" : "a tap handed to the controller");
    // The first pass leaves Tuxa waiting to be swallowed. Without the resets the second pass could
    // succeed on that leftover state.
    Get("Tuxa").ResetState();
    Get("Qub").ResetState();
    // Each pass gets a new counter, so one call is expected both times and not two in the second.
    CountingCommand& hint = GiveCommand(Swallow());
    if (throughInput) PlayerTaps(Swallow().transform().position());
    else TapButton(Swallow());
    EXPECT_EQ(hint.calls, 1);
    EXPECT_EQ(hint.withPackage, 0) << "run with no package";
    EXPECT_TRUE(Get("Tuxa").BeingSwallowed()) << "Tuxa waits to be swallowed";
    EXPECT_EQ(SelectedName(), "Qub");
  }
}

TEST_F(ButtonTaps, ADisabledButtonTakesNoTapAndTheSelectedCharacterWalksThere) {
  // These arguments leave the button shown but disabled, which the two asserts confirm; a hidden
  // button would refuse the tap for another reason.
  Get("Tuxa").skillResponses.at(Skill::Swallow).SetSkillButtonActive(true, true);
  ASSERT_TRUE(Shown(Swallow()));
  ASSERT_FALSE(Swallow().IsEnabled());
  CountingCommand& hint = GiveCommand(Swallow());
  // The point is copied before the tap, since it is compared with where Qub stands many frames
  // later.
  const Vector3 at = Swallow().transform().position();
  PlayerTaps(at);
  EXPECT_EQ(hint.calls, 0);
  EXPECT_FALSE(Get("Tuxa").BeingSwallowed());
  EXPECT_EQ(SelectedName(), "Qub");
  Frames(600);
  EXPECT_NEAR(Get("Qub").X(), at.x, 5) << "Qub walked to the tapped point";
}

TEST_F(ButtonTaps, AButtonWithoutACommandObjectOrWithoutACommandOnItStillActs) {
  engine::GameObject* plain = engine::CreateGameObject("NoCommand", nullptr).get();
  // The cast gives both list elements the same type; a bare nullptr beside a Transform pointer
  // would leave the loop's list type undeducible.
  for (engine::Transform* target : {static_cast<engine::Transform*>(nullptr), &plain->transform()}) {
    SCOPED_TRACE(target ? "an object without a command" : "no command object");
    Get("Tuxa").ResetState();
    Get("Qub").ResetState();
    Swallow().TargetCommand = engine::RefTo(target);
    EXPECT_NO_THROW(TapButton(Swallow()));
    EXPECT_TRUE(Get("Tuxa").BeingSwallowed());
  }
}

}  // namespace
}  // namespace first_level_test
