// Grouping and ungrouping in the first level as it ships: every group
// button and every ungroup button of labFase01 is tapped through the input
// layer (a headless script tap at the button's place), with the grouped
// forms' level data as the prefab gives it.

#include <gtest/gtest.h>

#include <string>

#include "characters/grouped_character.hpp"
#include "characters/skills/character_button_base.hpp"
#include "characters/states/character_standing_still.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "first_level_fixture.hpp"

namespace first_level_test {
namespace {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

class FirstLevelGrouping : public FirstLevelTest {
 protected:
  void SetUp() override {
    FirstLevelTest::SetUp();
    StartPlaying();
    ASSERT_EQ(SelectedName(), "Tuxa");
  }

  CharacterButtonBase& Button(const std::string& character, const std::string& button) {
    auto* b = Object("Controllers/CharactersController/" + character + "/Buttons/" + button)
                  .GetComponent<CharacterButtonBase>();
    if (!b) throw std::runtime_error("no button " + button + " on " + character);
    return *b;
  }

  // A tap of the input script at a world point, played from the next frame.
  void TapWorld(Vector3 p) {
    PlayScript(R"({"events": [{"frame": 0, "type": "tap", "space": "world", "pos": [)" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "]}]}");
  }

  // Taps a shown, enabled button where it floats above its character.
  void TapButton(const std::string& character, const std::string& button) {
    CharacterButtonBase& b = Button(character, button);
    ASSERT_TRUE(b.gameObject().activeInHierarchy()) << character << "/" << button << " is not shown";
    ASSERT_TRUE(b.IsEnabled()) << character << "/" << button << " is disabled";
    TapWorld(b.transform().position());
  }

  // Selects a character the player's way: a tap on it.
  void TapCharacter(const std::string& name) {
    TapWorld(Get(name).Position());
    ASSERT_LE(FramesUntil([&] { return SelectedName() == name; }), 10) << name << " was not selected";
  }

  static bool Standing(const Character& c) { return c.CurrentStateType() == typeid(CS::CharacterStandingStill); }

  // Until `form` is in play, selected and standing (its grouping done).
  void ExpectGrouped(const std::string& form, const std::string& pillar, const std::string& climber) {
    ASSERT_LE(FramesUntil([&] { return Get(form).IsActive() && SelectedName() == form && Standing(Get(form)); }), 900)
        << form << " never formed";
    EXPECT_FALSE(Get(pillar).IsActive());
    EXPECT_FALSE(Get(climber).IsActive());
    EXPECT_FLOAT_EQ(Get(form).Z(), Get(form).RestingDepth());
  }

  // Until `form` has split into `members`, the first of them selected, all
  // standing on the floor at their own depth.
  void ExpectSplit(const std::string& form, std::initializer_list<std::string> members) {
    const std::string lightest = *members.begin();
    ASSERT_LE(FramesUntil([&] { return !Get(form).IsActive() && SelectedName() == lightest; }), 900)
        << form << " never split";
    Frames(30);
    for (const std::string& m : members) {
      EXPECT_TRUE(Get(m).IsActive()) << m;
      EXPECT_TRUE(Standing(Get(m))) << m;
      EXPECT_FLOAT_EQ(Get(m).Z(), Get(m).RestingDepth()) << m;
      // On the floor (top at y 0; the physics keeps bodies a skin apart).
      EXPECT_NEAR(Get(m).Y() + Get(m).Offset().y, 0, 2) << m << " stands on the floor";
    }
  }
};

TEST_F(FirstLevelGrouping, EveryGroupButtonGroupsAndEveryUngroupButtonSplits) {
  // Tuxa onto Druv, and apart.
  TapButton("Druv", "GroupButton");
  ExpectGrouped("TuxaDruv", "Druv", "Tuxa");
  TapButton("TuxaDruv", "UngroupButton");
  ExpectSplit("TuxaDruv", {"Tuxa", "Druv"});

  // Tuxa onto Qub, and apart.
  TapButton("Qub", "GroupButton");
  ExpectGrouped("TuxaQub", "Qub", "Tuxa");
  TapButton("TuxaQub", "UngroupButton");
  ExpectSplit("TuxaQub", {"Tuxa", "Qub"});

  // Druv onto Qub, and apart.
  TapCharacter("Druv");
  TapButton("Qub", "GroupButton");
  ExpectGrouped("DruvQub", "Qub", "Druv");
  TapButton("DruvQub", "UngroupButton");
  ExpectSplit("DruvQub", {"Druv", "Qub"});

  // Tuxa onto Druv, then TuxaDruv onto Qub: all three; apart into Tuxa and
  // DruvQub.
  TapCharacter("Tuxa");
  TapButton("Druv", "GroupButton");
  ExpectGrouped("TuxaDruv", "Druv", "Tuxa");
  TapButton("Qub", "GroupButton");
  ExpectGrouped("TuxaDruvQub", "Qub", "TuxaDruv");
  TapButton("TuxaDruvQub", "UngroupButton");
  ExpectSplit("TuxaDruvQub", {"Tuxa", "DruvQub"});

  // Tuxa onto DruvQub: all three again, and apart; then DruvQub apart.
  TapButton("DruvQub", "GroupButton");
  ExpectGrouped("TuxaDruvQub", "DruvQub", "Tuxa");
  TapButton("TuxaDruvQub", "UngroupButton");
  ExpectSplit("TuxaDruvQub", {"Tuxa", "DruvQub"});
  TapCharacter("DruvQub");
  TapButton("DruvQub", "UngroupButton");
  ExpectSplit("DruvQub", {"Druv", "Qub"});
}

TEST_F(FirstLevelGrouping, AnUngroupThatPlacesNobodyIsALevelDataErrorAndTheFormStays) {
  TapButton("Druv", "GroupButton");
  ExpectGrouped("TuxaDruv", "Druv", "Tuxa");
  auto& form = dynamic_cast<GroupedCharacter&>(Get("TuxaDruv"));
  form.UngroupInfo.clear();
  engine::log::Capture log;
  TapButton("TuxaDruv", "UngroupButton");
  Frames(120);
  EXPECT_TRUE(log.Contains("TuxaDruv cannot split")) << "the error names the form";
  EXPECT_TRUE(form.IsActive());
  EXPECT_EQ(SelectedName(), "TuxaDruv");
  EXPECT_FALSE(Get("Tuxa").IsActive());
  EXPECT_FALSE(Get("Druv").IsActive());
}

TEST_F(FirstLevelGrouping, TheSelectionArrowIsAPictureShownOnlyOverTheSelection) {
  for (const char* name : CharactersController::kCharacterNames) {
    engine::GameObject& arrow = Object(std::string("Controllers/CharactersController/") + name + "/Particulas/Seta");
    auto* sprite = arrow.GetComponent<engine::Sprite>();
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_FALSE(sprite->CurrentSpriteName().empty()) << name;
  }
  EXPECT_TRUE(Object("Controllers/CharactersController/Tuxa/Particulas/Seta").activeInHierarchy());
  EXPECT_FALSE(Object("Controllers/CharactersController/Druv/Particulas/Seta").activeInHierarchy());
}

}  // namespace
}  // namespace first_level_test
