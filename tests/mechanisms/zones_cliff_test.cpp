// A cliff zone in a level built from data: a character walking to the
// drop is turned back before it, one standing in the zone is pushed out on
// the following physics steps, and a loose box in the zone is ignored.

#include <gtest/gtest.h>

#include <algorithm>

#include "doors_level_fixture.hpp"
#include "engine/core/log.hpp"
#include "mechanisms/machines/zones/cliff_controller.hpp"

namespace doors_test {
namespace {

using engine::Vector3;

class ZonesCliffScene : public FixtureLevelTest {
 protected:
  ZonesCliffScene() : FixtureLevelTest("zones_cliff") {}
  void SetUp() override {
    FixtureLevelTest::SetUp();
    StartPlaying();
  }
};

TEST_F(ZonesCliffScene, ACharacterWalkingToTheDropIsTurnedBack) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(Vector3(1200, 0, 0));
  float furthest = tuxa.X();
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    furthest = std::max(furthest, tuxa.X());
  }
  EXPECT_LT(furthest, 800) << "never past the rim";
  EXPECT_LT(tuxa.X(), 760);
  EXPECT_NEAR(tuxa.Y() + tuxa.Offset().y, 0, 2) << "still on the floor";
}

TEST_F(ZonesCliffScene, OneStandingInTheZoneIsPushedOutAndALooseBoxIsIgnored) {
  engine::log::Capture log;
  Character& druv = Get("Druv");
  druv.SetPosition({780, 37, 72});
  druv.ResetState();
  Frames(120);
  EXPECT_LT(druv.X() + 25, 760 + 1) << "out of the zone, on the safe side";
  EXPECT_NEAR(druv.Y() + druv.Offset().y, 0, 2);
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty()) << "the box in the zone is no character";
  EXPECT_NEAR(Object("LooseBox").transform().position().x, 785, 1) << "nothing pushed the box";
}

}  // namespace
}  // namespace doors_test
