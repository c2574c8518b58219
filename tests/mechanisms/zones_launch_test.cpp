// Launch edges in a level built from data: FatQub, made by Qub swallowing
// Tuxa at one edge, learns the signed distance to the other edge; Druv's
// kick then throws Tuxa that far (and 80 more in FatQub's facing, 30 more
// to the right); leaving the edge forgets the distance.

#include <gtest/gtest.h>

#include <string>

#include "characters/fat_qub.hpp"
#include "characters/skills/character_button_base.hpp"
#include "characters/states/character_standing_still.hpp"
#include "doors_level_fixture.hpp"

namespace doors_test {
namespace {

using engine::Vector3;

struct LaunchCase {
  const char* name;
  float tuxaX, qubX;    // Qub swallows from the right: FatQub stands at tuxaX + 80
  float launch;         // its launch distance there
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class ZonesLaunchScene : public FixtureLevelTest, public ::testing::WithParamInterface<LaunchCase> {
 protected:
  ZonesLaunchScene() : FixtureLevelTest("zones_launch") {}

  FatQub& Fat() { return dynamic_cast<FatQub&>(Get("FatQub")); }
  CharacterButtonBase& Button(const std::string& character, const std::string& button) {
    return Component<CharacterButtonBase>("Controllers/CharactersController/" + character + "/Buttons/" + button);
  }
  void TapButton(const std::string& character, const std::string& button) {
    CharacterButtonBase& b = Button(character, button);
    ASSERT_TRUE(b.gameObject().activeInHierarchy()) << button << " is not shown";
    ASSERT_TRUE(b.IsEnabled()) << button << " is disabled";
    Controller().HandleClick(Vector3(ScreenOf(b.transform().position()).x, ScreenOf(b.transform().position()).y, 0));
  }
  static bool Standing(const Character& c) {
    return c.CurrentStateType() == typeid(Assets::Scripts::Model::Characters::CharacterStates::CharacterStandingStill);
  }
  // Qub swallows Tuxa where they stand; FatQub is in play after it.
  void SwallowAt(float tuxaX, float qubX) {
    Get("Tuxa").SetPosition({tuxaX, 32, 71});
    Get("Qub").SetPosition({qubX, 27, 74});
    Frames(10);
    Controller().SetSelectedCharacter(&Get("Qub"));
    TapButton("Tuxa", "SwallowButton");
    ASSERT_LE(FramesUntil([&] { return Fat().IsActive(); }, 600), 600) << "the swallow never ended";
    Frames(10);
  }
};

TEST_P(ZonesLaunchScene, FatQubAtAnEdgeIsThrownToTheOtherByDruvsKick) {
  const LaunchCase& c = GetParam();
  SwallowAt(c.tuxaX, c.qubX);
  FatQub& fat = Fat();
  EXPECT_FLOAT_EQ(fat.LaunchDistance(), c.launch);

  Controller().SetSelectedCharacter(&Get("Druv"));
  Frames(2);
  ASSERT_TRUE(Button("FatQub", "KickButton").IsEnabled()) << "the kick is on while a launch distance is known";
  const float from = fat.X() + fat.Offset().x;
  TapButton("FatQub", "KickButton");
  Character& tuxa = Get("Tuxa");
  ASSERT_LE(FramesUntil([&] { return !fat.IsActive(); }, 900), 900) << "the kick never happened";
  ASSERT_TRUE(tuxa.IsActive());
  ASSERT_LE(FramesUntil([&] { return Standing(tuxa); }, 900), 900);
  // 80 further in the launch's direction, then 30 to the right, then the
  // jump's 30 of walk on in her facing.
  const float facing = c.launch > 0 ? 1.0f : -1.0f;
  EXPECT_NEAR(tuxa.X() + tuxa.Offset().x, from + c.launch + 80 * facing + 30 + 30 * facing, 3);
  EXPECT_NEAR(tuxa.Y() + tuxa.Offset().y, 0, 2);
}

TEST_P(ZonesLaunchScene, LeavingTheEdgeForgetsTheDistanceAndTheKickGoesOff) {
  const LaunchCase& c = GetParam();
  SwallowAt(c.tuxaX, c.qubX);
  FatQub& fat = Fat();
  ASSERT_FLOAT_EQ(fat.LaunchDistance(), c.launch);
  fat.HandleMoveRequest(Vector3(fat.X() + 400, 0, 0));
  Frames(300);
  EXPECT_EQ(fat.LaunchDistance(), 0);
  Controller().SetSelectedCharacter(&Get("Druv"));
  Frames(2);
  EXPECT_FALSE(Button("FatQub", "KickButton").IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Edges, ZonesLaunchScene,
                         ::testing::Values(LaunchCase{"FromTheLeftEdge", 20, 150, 240},
                                           LaunchCase{"FromTheRightEdge", 260, 390, -240}),
                         [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace doors_test
