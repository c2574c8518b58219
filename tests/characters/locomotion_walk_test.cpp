// Walks on the test level: where they end, which way they face, walls,
// the ledge, the moving platform, the paused game, and repeatability.

#include <cmath>
#include <vector>

#include "characters/states/character_falling.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_turning.hpp"
#include "characters/states/character_walking.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;

class WalkTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settle();
  }
  // Walks to x and runs until the character stands again, plus one frame
  // for the standing pin.
  int WalkTo(Character& c, float x, int limit = 1200) {
    c.HandleMoveRequest(engine::Vector3(x, c.Y(), 0));
    int n = FramesUntil([&] { return TopIs<CharacterStandingStill>(c); }, limit);
    Frames(1);
    return n;
  }
};

TEST_F(WalkTest, EndsAtAWholeNumberFacingTheWayItWalked) {
  Character& tuxa = Get("Tuxa");
  struct Case {
    float destination;
    float facing;
  };
  for (Case c : {Case{200.3f, 1}, Case{-50.5f, -1}, Case{120.0f, 1}}) {
    SCOPED_TRACE(c.destination);
    bool turned = false;
    tuxa.HandleMoveRequest(engine::Vector3(c.destination, 0, 0));
    FramesUntil([&] {
      turned = turned || TopIs<CharacterTurning>(tuxa);
      return TopIs<CharacterStandingStill>(tuxa);
    });
    Frames(1);
    EXPECT_EQ(tuxa.X(), std::round(tuxa.X()));
    EXPECT_NEAR(tuxa.X(), c.destination, 2.0f);
    EXPECT_EQ(tuxa.Direction(), c.facing);
    // Only the walks that reverse the facing turn first.
    EXPECT_EQ(turned, c.facing < 0 || c.destination == 120.0f);
  }
}

TEST_F(WalkTest, AWalkToItsOwnXFacesRightAndArrivesInItsFirstUpdate) {
  Character& tuxa = Get("Tuxa");
  ASSERT_EQ(tuxa.Direction(), 1);
  tuxa.HandleMoveRequest(tuxa.Position());
  EXPECT_TRUE(TopIs<CharacterWalking>(tuxa));
  Frames(1);
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_EQ(tuxa.Direction(), 1);
}

TEST_F(WalkTest, AWallStopsTheWalkOneUnitShortAndTheWalkGivesUp) {
  Character& tuxa = Get("Tuxa");
  engine::log::Capture log;
  tuxa.HandleMoveRequest(engine::Vector3(900, 0, 0));
  float rayOrigin = 0;
  FramesUntil([&] {
    rayOrigin = tuxa.X() + tuxa.Width() * 0.5f - 0.5f;
    return TopIs<CharacterStandingStill>(tuxa);
  });
  // The wall's face is at x 600.
  EXPECT_NEAR(rayOrigin, 599.0f, 1e-3f);
  EXPECT_EQ(log.Texts(engine::log::Level::Info), std::vector<std::string>{"giveup"});
}

TEST_F(WalkTest, WalkingOffTheLedgeFallsAfterMoreThanTheThresholdAndLands) {
  Character& druv = Get("Druv");
  const double start = engine::Time::time();
  double leftGround = -1, fell = -1;
  bool landed = false;
  druv.HandleMoveRequest(engine::Vector3(-100, druv.Y(), 0));
  FramesUntil([&] {
    if (leftGround < 0 && !druv.IsHittingGround) leftGround = engine::Time::time();
    if (fell < 0 && TopIs<CharacterFalling>(druv)) fell = engine::Time::time();
    if (fell >= 0 && druv.IsHittingGround) landed = true;
    return TopIs<CharacterStandingStill>(druv);
  });
  Frames(1);
  ASSERT_GT(leftGround, start);
  ASSERT_GT(fell, leftGround);
  // The frame that lost the contact counts its own time: three frames of
  // 1/60 s make the first sum past the threshold.
  EXPECT_NEAR(fell - leftGround + kFrame, 3 * kFrame, 1e-9);
  EXPECT_TRUE(landed);
  // On the floor (top at 0), at the walk's end.
  EXPECT_NEAR(druv.Min().y, 0.0f, 3.0f);
  EXPECT_NEAR(druv.X(), -100.0f, 2.0f);
  EXPECT_EQ(druv.Z(), 72.0f);
}

TEST_F(WalkTest, ACharacterOnTheMovingPlatformRidesItAndLeavesIt) {
  Character& qub = Get("Qub");
  engine::GameObject& platform = Object("Level/Platform");
  ASSERT_EQ(qub.Parent(), &platform.transform());
  EXPECT_EQ(qub.Z(), 74.0f);

  float qubBefore = qub.X(), platformBefore = platform.transform().position().x;
  float pinned = qub.LocalPosition().x;
  Frames(30);
  float carried = platform.transform().position().x - platformBefore;
  EXPECT_GT(std::fabs(carried), 20.0f);
  EXPECT_NEAR(qub.X() - qubBefore, carried, 1e-3f);
  EXPECT_EQ(qub.LocalPosition().x, pinned);

  // Off the platform's far end, down to the floor.
  WalkTo(qub, platform.transform().position().x + 400);
  EXPECT_EQ(qub.Parent(), qub.OriginalParent());
  EXPECT_NEAR(qub.Min().y, 0.0f, 3.0f);
  EXPECT_EQ(qub.Z(), 74.0f);
  EXPECT_EQ(qub.transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(WalkTest, TimeScaleZeroFreezesTheCharacters) {
  Character& tuxa = Get("Tuxa");
  Character& druv = Get("Druv");
  tuxa.HandleMoveRequest(engine::Vector3(300, 0, 0));
  druv.HandleMoveRequest(engine::Vector3(-100, druv.Y(), 0));
  // Druv off the ledge and falling.
  FramesUntil([&] { return TopIs<CharacterFalling>(druv); });
  Frames(3);
  ASSERT_TRUE(TopIs<CharacterFalling>(druv));
  engine::Vector3 t = tuxa.Position(), d = druv.Position();
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(tuxa.Position(), t);
  EXPECT_EQ(druv.Position(), d);
  EXPECT_TRUE(TopIs<CharacterWalking>(tuxa));
  EXPECT_TRUE(TopIs<CharacterFalling>(druv));
  engine::Time::SetTimeScale(1);
  Frames(5);
  EXPECT_GT(tuxa.X(), t.x);
}

TEST_F(WalkTest, TheSameRunTwiceEndsInTheSamePlaces) {
  auto run = [this] {
    Character& tuxa = Get("Tuxa");
    Character& druv = Get("Druv");
    Character& qub = Get("Qub");
    tuxa.HandleMoveRequest(engine::Vector3(900, 0, 0));
    druv.HandleMoveRequest(engine::Vector3(-150, druv.Y(), 0));
    qub.HandleMoveRequest(engine::Vector3(1400, qub.Y(), 0));
    Frames(420);
    return std::vector<engine::Vector3>{tuxa.Position(), druv.Position(), qub.Position()};
  };
  auto first = run();
  TearDown();
  SetUp();
  auto second = run();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace characters_test
