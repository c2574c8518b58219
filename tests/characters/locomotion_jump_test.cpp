// Jumps and falls that end: the arc, the depth, and the busy states that a
// wall or an untagged solid used to hold for good.

#include <cmath>

#include "characters/druv.hpp"
#include "characters/states/character_falling.hpp"
#include "characters/states/character_jumping.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/tuxa.hpp"
#include "engine/physics/box_collider.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;

class JumpTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settle();
  }
};

TEST_F(JumpTest, ALaunchFollowsTheArcAndKeepsItsDepthOffsetForTheFirstHalf) {
  Tuxa& tuxa = Get<Tuxa>("Tuxa");
  engine::Vector3 from = tuxa.Position();
  tuxa.HandleLaunch(from, from + engine::Vector3(200, 0, 0));
  auto jump = std::dynamic_pointer_cast<CharacterJumping>(tuxa.PeekState());
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->LandPoint().x, from.x + 230);
  EXPECT_EQ(jump->EndPoint().x, from.x + 260);
  EXPECT_EQ(jump->JumpSpeed(), 500);
  bool sawOffsetDepth = false, sawRestingDepth = false;
  FramesUntil([&] {
    // The frame that reaches the jump point only switches to the arc.
    if (jump->CurrentStep() == CharacterJumping::Step::Jumping && tuxa.X() != from.x) {
      float a = 0.15f + std::fabs(tuxa.X() - from.x) / 230;
      double expected = jump->BaseY() + CharacterJumping::ArcRatio(a) * 100;
      EXPECT_NEAR(tuxa.Y(), expected, 1e-2);
      EXPECT_LE(tuxa.X(), jump->LandPoint().x);
      EXPECT_FALSE(tuxa.Collider()->enabled());
      if (a > 0.5f) sawRestingDepth |= tuxa.Z() == 71.0f;
      else sawOffsetDepth |= tuxa.Z() == 79.0f;
    }
    return TopIs<CharacterStandingStill>(tuxa);
  });
  EXPECT_TRUE(sawOffsetDepth);
  EXPECT_TRUE(sawRestingDepth);
  EXPECT_EQ(tuxa.Z(), 71.0f);
  EXPECT_TRUE(tuxa.Collider()->enabled());
  EXPECT_NEAR(tuxa.X(), from.x + 260, 1.0f);
}

// A wall between the jump and its landing point used to hold the jump (and
// its switched-off collider) for good.
TEST_F(JumpTest, AJumpAWallHoldsBackEndsWhereItStands) {
  Tuxa& tuxa = Get<Tuxa>("Tuxa");
  engine::Vector3 from = tuxa.Position() + engine::Vector3(400, 0, 0);
  tuxa.HandleLaunch(from, from + engine::Vector3(400, 0, 0));  // the wall is at x 600
  int frames = FramesUntil([&] { return TopIs<CharacterStandingStill>(tuxa); }, 600);
  EXPECT_LE(frames, 600);
  EXPECT_TRUE(tuxa.Collider()->enabled());
  EXPECT_EQ(tuxa.Z(), 71.0f);
  EXPECT_LT(tuxa.Max().x, 600.0f);
  // The character takes requests again.
  tuxa.HandleMoveRequest(engine::Vector3(0, 0, 0));
  EXPECT_FALSE(TopIs<CharacterStandingStill>(tuxa));
}

TEST_F(JumpTest, DruvJumpsAcrossUnlessHisWalkHeadsFarBelowTheFarEdge) {
  Druv& druv = Get<Druv>("Druv");
  int jumped = 0;
  druv.Jumped.Subscribe([&] { ++jumped; });
  engine::Vector3 from = druv.Position(), to = from + engine::Vector3(100, 0, 0);

  druv.HandleMoveRequest(to + engine::Vector3(0, -150, 0));
  druv.HandleJump(from, to);
  EXPECT_TRUE(TopIs<CharacterWalking>(druv));
  EXPECT_EQ(jumped, 0);

  druv.HandleMoveRequest(to);
  druv.HandleJump(from, to);
  EXPECT_TRUE(TopIs<CharacterJumping>(druv));
  EXPECT_EQ(jumped, 1);
  // Busy in the jump: the push is refused, and a refused jump is no jump.
  auto running = druv.PeekState();
  druv.HandleJump(from, to);
  EXPECT_EQ(druv.PeekState(), running);
  EXPECT_EQ(jumped, 1);
}

TEST_F(JumpTest, AJailReleaseJumpsDruvOutAHundredUnitsAhead) {
  Druv& druv = Get<Druv>("Druv");
  druv.HandleMoveRequest(druv.Position() + engine::Vector3(-20, 0, 0));
  engine::Vector3 p = druv.Position();
  float facing = druv.Direction();
  ASSERT_EQ(facing, -1);
  druv.HandleJailRelease();
  auto jump = std::dynamic_pointer_cast<CharacterJumping>(druv.PeekState());
  ASSERT_TRUE(jump);
  EXPECT_EQ(druv.StackedStateTypes().size(), 2u);  // over standing still
  EXPECT_EQ(jump->LandPoint().x, p.x + facing * 100);
}

// Coming to rest on a solid that is neither ground nor a platform used to
// leave the fall, which takes no requests, running for good.
TEST_F(JumpTest, AFallOntoAnUntaggedSolidEnds) {
  auto crate = engine::CreateGameObject("Crate");
  crate->SetLayer(engine::LayerMask::NameToLayer("Collisions"));
  crate->transform().SetPosition(engine::Vector3(-250, 25, 0));
  crate->AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(100, 50, 40));

  Character& druv = Get("Druv");
  druv.HandleMoveRequest(engine::Vector3(-240, druv.Y(), 0));
  bool fell = false;
  int frames = FramesUntil([&] {
    fell = fell || TopIs<CharacterFalling>(druv);
    return fell && !TopIs<CharacterFalling>(druv);
  }, 600);
  ASSERT_TRUE(fell);
  EXPECT_LE(frames, 600);
  EXPECT_NEAR(druv.Min().y, 50.0f, 3.0f);  // on the crate
  FramesUntil([&] { return TopIs<CharacterStandingStill>(druv); });
  EXPECT_NEAR(druv.X(), -240.0f, 2.0f);
}

}  // namespace
}  // namespace characters_test
