// The road of a tap through the characters controller: an interactive
// object, a skill button, another character, otherwise a walk to the
// point; a tap on the selected character reaches what lies behind it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "characters/grouped_character.hpp"
#include "characters_controller_doubles.hpp"
#include "engine/core/log.hpp"
#include "first_level_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Model::Weights;

class Taps : public FirstLevelTest {
 protected:
  void SetUp() override {
    FirstLevelTest::SetUp();
    StartPlaying();
    ASSERT_EQ(SelectedName(), "Tuxa");
  }
  void TapWorld(Vector3 world) { Controller().HandleClick(Vector3(ScreenOf(world).x, ScreenOf(world).y, 0)); }
  // A stand-in crate at `at` whose spot of use is at x 500 on the floor.
  FakeInteract& CrateAt(Vector3 at) {
    auto& object = TapTarget("Crate", "Default", at);
    auto spot = engine::CreateGameObject("Spot", &object.transform());
    spot->transform().SetPosition({500, 32, at.z});
    return object.AddComponent<FakeInteract>();
  }
  FakeButton& ButtonAt(Vector3 at, SkillButtonKind kind, bool enabled, Character* owner,
                       engine::Transform* parent = nullptr) {
    auto& button = TapTarget("Button", "players", at, parent).AddComponent<FakeButton>();
    button.kind = kind;
    button.enabled = enabled;
    button.owner = engine::RefTo(owner);
    return button;
  }
  float WalkedTo() {
    Frames(600);
    return Get("Tuxa").X();
  }
};

TEST_F(Taps, AnInteractiveObjectIsOperatedNotWalkedTo) {
  auto& crate = CrateAt({900, 300, 60});
  TapWorld({900, 300, 0});
  EXPECT_EQ(crate.asked, 1);
  EXPECT_NEAR(WalkedTo(), 500, 5) << "to the crate's spot, not to the tapped point";
}

TEST_F(Taps, ATapOnTheSelectedCharacterReachesWhatLiesBehindIt) {
  // A crate behind Tuxa (further from the camera than her tap collider).
  auto& crate = CrateAt({205, 40, 95});
  TapWorld({205, 40, 0});
  EXPECT_EQ(crate.asked, 1);
  EXPECT_EQ(SelectedName(), "Tuxa");
}

TEST_F(Taps, ATapOnTheSelectedCharacterWithNothingBehindWalksToThePoint) {
  TapWorld({215, 40, 0});
  EXPECT_EQ(SelectedName(), "Tuxa");
  EXPECT_NEAR(WalkedTo(), 215, 3);
}

TEST_F(Taps, ATapOnAnotherCharacterSelectsItAndNobodyWalks) {
  TapWorld({705, 30, 0});
  EXPECT_EQ(SelectedName(), "Qub");
  Frames(60);
  EXPECT_NEAR(Get("Tuxa").X(), 200, 1);
  EXPECT_NEAR(Get("Qub").X(), 700, 1);
}

TEST_F(Taps, AnywhereElseTheSelectedCharacterWalksToThePoint) {
  TapWorld({1100, 600, 0});  // the air: nothing under it
  EXPECT_NEAR(WalkedTo(), 1100, 5);
}

TEST_F(Taps, ASkillButtonTakesTheTapOnlyWhenEnabled) {
  struct Case {
    const char* name;
    bool enabled;
    SkillButtonKind kind;
    int commands;    // the button's own command runs
    float walkedTo;  // where Tuxa ends
  };
  const Case cases[] = {
      {"an enabled ungroup button starts the split", true, SkillButtonKind::Ungroup, 1, 200},
      {"a disabled button lets the tap through", false, SkillButtonKind::Ungroup, 0, 900},
      {"a button of no known kind goes on to the character test", true, SkillButtonKind::Other, 0, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Get("Tuxa").SetPosition({200, 32, 71});
    Get("Tuxa").StandStill();
    auto& button = ButtonAt({900, 300, 60}, c.kind, c.enabled, &Get("TuxaDruv"));
    TapWorld({900, 300, 0});
    EXPECT_EQ(button.commands, c.commands);
    EXPECT_NEAR(WalkedTo(), c.walkedTo, 5);
    engine::Destroy(&button.gameObject());
    Frames(1);
  }
}

TEST_F(Taps, AGroupButtonWithoutItsGroupEntriesIsALevelDataError) {
  // A TuxaDruv whose level data lists no climbers.
  dynamic_cast<GroupedCharacter&>(Get("TuxaDruv")).GroupInfo.clear();
  ButtonAt({900, 300, 60}, SkillButtonKind::Group, true, &Get("Druv"));
  EXPECT_THROW(TapWorld({900, 300, 0}), std::logic_error);
}

TEST_F(Taps, ASpitButtonOnAnyoneButFatQubIsALevelDataError) {
  ButtonAt({900, 300, 60}, SkillButtonKind::Spit, true, &Get("Qub"));
  EXPECT_THROW(TapWorld({900, 300, 0}), std::logic_error);
}

}  // namespace
}  // namespace first_level_test
