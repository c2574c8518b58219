// A ladder in a level built from data: Tuxa climbs on her way when she
// walks past an end towards the other, climbs up or down when it is
// tapped, walks past it along the floor, and does not climb a ladder whose
// constraint fails.

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/states/tuxa_climbing.hpp"
#include "doors_level_fixture.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/zones/ladder_controller.hpp"

namespace doors_test {
namespace {

using engine::Vector3;
namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

// Sends Tuxa about a level with one ladder, by move requests and by taps, and checks both where
// she ends and whether she climbed on the way. Each test gives one request, lets Watch run the
// frames while it samples her state, then compares her x and the height of her feet with the floor
// at 0 or the slab at 150. The empty class here is a trackable with nothing of its own, used as
// the target of a ladder constraint.
class Lock : public Assets::Scripts::Core::TrackableBehaviour {};

class ZonesLadderScene : public FixtureLevelTest {
 protected:
  ZonesLadderScene() : FixtureLevelTest("zones_ladder") {}
  void SetUp() override {
    FixtureLevelTest::SetUp();
    StartPlaying();
  }
  LadderController& Ladder() { return Component<LadderController>("Ladder"); }
  float Feet(Character& c) { return c.Y() + c.Offset().y; }
  // Runs `frames` frames and tells whether Tuxa climbed, and which way.
  struct Climb {
    bool up = false, down = false;
  };
  // Samples after each frame, because a climb may be over long before the last one; the flags stay
  // set once raised. Tuxa can be in the climbing state without climbing yet, hence the IsClimbing
  // check. The full count runs even if she arrives early.
  Climb Watch(int frames) {
    Climb seen;
    Character& tuxa = Get("Tuxa");
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (auto* climb = dynamic_cast<CS::TuxaClimbing*>(tuxa.PeekState().get()); climb && climb->IsClimbing()) {
        seen.up = seen.up || climb->ClimbDirection().y > 0;
        seen.down = seen.down || climb->ClimbDirection().y < 0;
      }
    }
    return seen;
  }
  void PutTuxaOnTheSlab(float x) {
    Character& tuxa = Get("Tuxa");
    // One unit clear of the slab: 150 for its top, 30 from her feet up to her position, and 1 to
    // drop while the frames below run.
    tuxa.SetPosition({x, 150 + 30 + 1, 71});
    tuxa.ResetState();
    Frames(30);
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_NEAR(Feet(tuxa), 150, 2);
  }
};

TEST_F(ZonesLadderScene, ItsEndsReachAsFarAsTheOppositePieceIsHigh) {
  LadderController& ladder = Ladder();
  EXPECT_NEAR(ladder.Bot().y, 0, 0.01) << "the foot piece at 10 lowered by the top piece's 10";
  EXPECT_NEAR(ladder.Top().y, 155, 0.01) << "the top piece at 135 raised by the foot piece's 20";
  EXPECT_NEAR(ladder.Bot().x, 590, 0.01);
  EXPECT_FLOAT_EQ(ladder.Height(), 110);
  // A negative height is held at 0, and the ladder can still be climbed at that height.
  ladder.SetHeight(-5);
  EXPECT_FLOAT_EQ(ladder.Height(), 0);
  EXPECT_TRUE(ladder.Interact(engine::Value())) << "no constraints: it can be climbed";
}

TEST_F(ZonesLadderScene, WalkingFromTheFloorToTheSlabSheClimbsUpOnHerWay) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(Vector3(800, 150, 0));
  Climb seen = Watch(600);
  EXPECT_TRUE(seen.up);
  EXPECT_NEAR(tuxa.X(), 800, 3);
  EXPECT_NEAR(Feet(tuxa), 150, 2) << "on the slab";
}

TEST_F(ZonesLadderScene, WalkingFromTheSlabToTheFloorBeyondSheClimbsDownOnHerWay) {
  PutTuxaOnTheSlab(800);
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(Vector3(300, 0, 0));
  Climb seen = Watch(600);
  EXPECT_TRUE(seen.down);
  EXPECT_NEAR(tuxa.X(), 300, 3);
  EXPECT_NEAR(Feet(tuxa), 0, 2);
}

TEST_F(ZonesLadderScene, WalkingAlongTheFloorPastTheFootSheDoesNotClimb) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(Vector3(1200, 0, 0));
  Climb seen = Watch(1000);
  EXPECT_FALSE(seen.up || seen.down);
  EXPECT_NEAR(tuxa.X(), 1200, 3);
  EXPECT_NEAR(Feet(tuxa), 0, 2);
}

TEST_F(ZonesLadderScene, TappedSheClimbsUpFromTheFootAndDownFromTheTop) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleInteractRequest(Ladder());
  Climb up = Watch(600);
  EXPECT_TRUE(up.up);
  EXPECT_FALSE(up.down);

  // Starts the way down from a known spot, wherever the climb up left her.
  PutTuxaOnTheSlab(800);
  tuxa.HandleInteractRequest(Ladder());
  Climb down = Watch(600);
  EXPECT_TRUE(down.down);
  EXPECT_NEAR(Feet(tuxa), 0, 2) << "at the foot";
  // Wide on purpose of the check: stopping anywhere from 565 to 615 counts as being at the foot.
  EXPECT_NEAR(tuxa.X(), 590, 25);
}

TEST_F(ZonesLadderScene, ALadderWhoseConstraintFailsIsNotClimbed) {
  auto& lock = engine::CreateGameObject("Lock", nullptr)->AddComponent<Lock>();
  Assets::Scripts::Core::LevelConstraint open;
  open.Target = engine::RefTo(lock.transform());
  // The new lock is not in state 1, so this constraint fails for the whole test.
  open.State = 1;
  Ladder().Constraints = {open};
  EXPECT_FALSE(Ladder().Interact(engine::Value()));

  Character& tuxa = Get("Tuxa");
  tuxa.HandleInteractRequest(Ladder());
  Climb tapped = Watch(400);
  EXPECT_FALSE(tapped.up || tapped.down);
  EXPECT_NEAR(tuxa.X(), 590, 3) << "she walks to the foot and stays there";
  EXPECT_NEAR(Feet(tuxa), 0, 2);

  // The same request makes her climb in the floor-to-slab test; here only the constraint stands in
  // the way.
  tuxa.HandleMoveRequest(Vector3(800, 150, 0));
  Climb walked = Watch(400);
  EXPECT_FALSE(walked.up || walked.down);
}

}  // namespace
}  // namespace doors_test
