// The gears a motion turns: the speed a name gives, the turn per motion,
// always the same way, and who owns the turning tweens.

#include <gtest/gtest.h>

#include "doors_scene.hpp"
#include "mechanisms/machines/doors/door_controler.hpp"
#include "mechanisms/machines/doors/tween_utils.hpp"
#include "tween/easing/linear.hpp"

namespace mechanisms_test {
namespace {

using Assets::Scripts::Utils::TweenUtils;

class GearsTest : public DoorsSceneTest {};

TEST_F(GearsTest, TheNameGivesTheSpeedAndEveryMotionTurnsThreeTimesIt) {
  struct Case {
    const char* name;
    float degrees;
  };
  engine::GameObject& door = Create("Door");
  Child(door, "PortaSprite");
  Child(door, "Closed");
  Child(door, "Opened", {0, 100, 0});
  const std::vector<Case> cases{{"Engrenagem10", 30},  {"Engrenagem-5", -15},     {"Engrenagem", 150},
                                {"EngrenagemGrande", 150}, {"Engrenagem99999999999", 150}};
  std::vector<engine::GameObject*> gears;
  for (const Case& c : cases) gears.push_back(&Child(door, c.name));
  auto& controler = door.AddComponent<DoorControler>();
  Frames(1);
  // The door's own gears are those with a number in their names.
  ASSERT_EQ(controler.gears.size(), 3u);
  // The rest turn when a command brings them along.
  engine::ObjectList extra{engine::RefTo(gears[2]->transform()), engine::RefTo(gears[3]->transform())};
  for (int motion = 1; motion <= 2; ++motion) {
    controler.Execute(Package({{"Gears", engine::Value(extra)}}));
    Frames(kTwoSeconds + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].name);
      // Opening and closing add the same turn.
      const float expected = std::fmod(cases[i].degrees * motion + 720.0f, 360.0f);
      EXPECT_NEAR(gears[i]->transform().eulerAngles().z, expected, 0.01);
    }
  }
  EXPECT_TRUE(controler.activeTweens().empty());
}

TEST_F(GearsTest, TheArrayFormKeepsTheTweenOfGearIAtIndexI) {
  Checkpoints();  // the services, with the game-time ticker, as a level has them
  engine::GameObject& a = Create("Engrenagem20");
  engine::GameObject& gone = Create("Engrenagem");
  engine::GameObject& b = Create("Engrenagem-20");
  TweenUtils::Gears gears{engine::RefTo(a.transform()), engine::RefTo(gone.transform()), engine::RefTo(b.transform())};
  engine::Destroy(&gone);
  Frames(1);
  std::vector<Tweening::TweenPtr> tweens;
  TweenUtils::StartGearTweens(gears, tweens, 1.0, Tweening::Easing::Linear::ease());
  ASSERT_EQ(tweens.size(), 3u);
  EXPECT_NE(tweens[0], nullptr);
  EXPECT_EQ(tweens[1], nullptr) << "a destroyed gear leaves its slot empty";
  EXPECT_NE(tweens[2], nullptr);
  Frames(61);
  EXPECT_NEAR(a.transform().eulerAngles().z, 60, 0.01);
  EXPECT_NEAR(b.transform().eulerAngles().z, 300, 0.01);
}

}  // namespace
}  // namespace mechanisms_test
