// Jump edges in a level built from data: Druv walking to the far side of a
// gap leaps it where the edge zone says, once; walking down into the gap
// he does not.

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/druv.hpp"
#include "characters/states/character_jumping.hpp"
#include "doors_level_fixture.hpp"

namespace doors_test {
namespace {

using engine::Vector3;

class ZonesJumpScene : public FixtureLevelTest {
 protected:
  ZonesJumpScene() : FixtureLevelTest("zones_jump") {}
  void SetUp() override {
    FixtureLevelTest::SetUp();
    StartPlaying();
    Druv& druv = dynamic_cast<Druv&>(Get("Druv"));
    // Druv goes with the scene: the subscription needs no undoing.
    druv.Jumped.Subscribe([this] { ++jumps; });
  }
  static bool Jumping(const Character& c) {
    return c.CurrentStateType() == typeid(Assets::Scripts::Model::Characters::CharacterStates::CharacterJumping);
  }
  int jumps = 0;
};

TEST_F(ZonesJumpScene, DruvLeapsTheGapOnceOnHisWayAcross) {
  Character& druv = Get("Druv");
  druv.HandleMoveRequest(Vector3(1100, 0, 0));
  bool jumped = false;
  float highest = druv.Y();
  for (int i = 0; i < 900 && !(druv.X() > 1095); ++i) {
    Frames(1);
    jumped = jumped || Jumping(druv);
    highest = std::max(highest, druv.Y());
  }
  EXPECT_TRUE(jumped);
  EXPECT_NEAR(druv.X(), 1100, 5);
  EXPECT_NEAR(druv.Y() + druv.Offset().y, 0, 2) << "on the far floor, not in the pit";
  EXPECT_GT(highest, 37 + 60) << "an arc of about 70 over the gap";
  EXPECT_EQ(jumps, 1) << "landing in the far edge's zone is no second jump";
}

TEST_F(ZonesJumpScene, WalkingDownIntoTheGapHeDoesNotJump) {
  Character& druv = Get("Druv");
  // A point 150 below the far rim: he is going down, not across.
  druv.HandleMoveRequest(Vector3(675, -150, 0));
  bool jumped = false;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    jumped = jumped || Jumping(druv);
  }
  EXPECT_FALSE(jumped);
  EXPECT_EQ(jumps, 0);
  EXPECT_LT(druv.Y(), -200) << "he went down into the pit";
}

}  // namespace
}  // namespace doors_test
