// The character base on the test level: clips, the clamped step, the fall
// timer, activity, force appliers.

#include <cmath>
#include <string>
#include <vector>

#include "characters/states/character_falling.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_walking.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/sprite_animator.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;

// A surface that pushes what stands on it.
class TestConveyor : public engine::Behaviour, public Assets::Scripts::Core::IForceApplier {
 public:
  float force = 0;
  ForceChangedHandler changed;
  float Force() const override { return force; }
  ForceChangedHandler& ForceChanged() override { return changed; }
  void Set(float f) {
    force = f;
    changed.Invoke(f);
  }
};

class CharacterBaseTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settle();
  }
  engine::Collision TouchOf(const std::string& path) {
    engine::Collision c;
    c.gameObject = engine::RefTo(Object(path));
    return c;
  }
  TestConveyor& MakeConveyor() {
    auto go = engine::CreateGameObject("Conveyor");
    return go->AddComponent<TestConveyor>();
  }
};

TEST_F(CharacterBaseTest, PlayingTheClipAlreadyPlayingKeepsItAndItsCallbacks) {
  Character& tuxa = Get("Tuxa");
  std::vector<std::string> calls;
  tuxa.PlayAnimation("ViraFrenteLado", [&](engine::SpriteAnimator*, const engine::SpriteAnimationClip* c) {
    calls.push_back("first:" + c->name);
  });
  Frames(3);
  double clipTime = tuxa.Animator()->ClipTimeSeconds();
  tuxa.PlayAnimation("ViraFrenteLado", [&](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    calls.push_back("second");
  });
  EXPECT_EQ(tuxa.Animator()->ClipTimeSeconds(), clipTime);
  Frames(20);
  EXPECT_EQ(calls, std::vector<std::string>{"first:ViraFrenteLado"});
  // Once over, the same clip plays again with the new callbacks.
  tuxa.PlayAnimation("ViraFrenteLado", [&](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    calls.push_back("third");
  });
  Frames(20);
  EXPECT_EQ(calls.back(), "third");
}

TEST_F(CharacterBaseTest, AMissingClipCallsTheFrameEventThenTheCompletionAtOnce) {
  Character& tuxa = Get("Tuxa");
  std::vector<std::string> calls;
  tuxa.PlayAnimation(
      "NoSuchClip",
      [&](engine::SpriteAnimator* a, const engine::SpriteAnimationClip* c) {
        calls.push_back(std::string("complete") + (a || c ? " with clip" : ""));
      },
      [&](engine::SpriteAnimator* a, const engine::SpriteAnimationClip* c, int frame) {
        calls.push_back("event " + std::to_string(frame) + (a || c ? " with clip" : ""));
      });
  EXPECT_EQ(calls, (std::vector<std::string>{"event 0", "complete"}));
  // An inactive character plays nothing and calls nothing.
  calls.clear();
  Get("FatQub").PlayAnimation("NoSuchClip", [&](auto*, auto*) { calls.push_back("inactive"); });
  EXPECT_TRUE(calls.empty());
}

TEST_F(CharacterBaseTest, TheStepStopsOneUnitShortOfAWallAndBacksOffAtMostHalfAUnit) {
  Character& tuxa = Get("Tuxa");
  const float reach = tuxa.Width() * 0.5f - 0.5f;  // from the centre to the ray origin
  struct Case {
    float gap;  // from the ray origin to the wall's face (x 600)
    float step;
    float moved;
  };
  for (Case c : {Case{20, 50, 19}, Case{20, 5, 5}, Case{0.8f, 5, -0.2f}, Case{0.3f, 5, -0.5f}, Case{20, -5, -5}}) {
    SCOPED_TRACE(c.gap);
    engine::Vector3 p = tuxa.Position();
    p.x = 600 - c.gap - reach;
    tuxa.SetPosition(p);
    tuxa.Translate(engine::Vector3(c.step, 0, 0));
    EXPECT_NEAR(tuxa.X() - p.x, c.moved, 1e-3f);
  }
}

TEST_F(CharacterBaseTest, ANewContactWithinTheThresholdCancelsTheFall) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(engine::Vector3(300, 0, 0));
  Frames(2);
  // A contact lost and found again within the threshold: no fall.
  tuxa.OnContactExit(TouchOf("Level/Floor"));
  EXPECT_TRUE(tuxa.fallingTimerActivated);
  EXPECT_FALSE(tuxa.IsHittingGround);
  tuxa.OnContactEnter(TouchOf("Level/Floor"));
  EXPECT_FALSE(tuxa.fallingTimerActivated);
  EXPECT_EQ(tuxa.fallingTimer, 0);
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_TRUE(TopIs<CharacterWalking>(tuxa));
  }
}

TEST_F(CharacterBaseTest, SettingActivityToItsValueDoesNothingElseItResetsAndTells) {
  Character& tuxa = Get("Tuxa");
  int told = 0;
  tuxa.ActiveChanged.Subscribe([&](Character&) { ++told; });
  tuxa.HandleMoveRequest(engine::Vector3(300, 0, 0));
  tuxa.SetIsActive(true);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(TopIs<CharacterWalking>(tuxa));
  tuxa.SetIsActive(false);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(tuxa.gameObject().activeSelf());
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_EQ(tuxa.Z(), 71.0f);
  tuxa.SetIsActive(true);
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(tuxa.IsSelectedLook());
}

// On two belts the character rides the one it touched last and ignores the
// other's changes; leaving the last hands back to the one still touched.
TEST_F(CharacterBaseTest, ForceAppliersAreListedOnceAndTheLastTouchedDrives) {
  Character& tuxa = Get("Tuxa");
  TestConveyor& a = MakeConveyor();
  TestConveyor& b = MakeConveyor();
  a.force = 30;
  tuxa.RegisterForceApplier(a);
  tuxa.RegisterForceApplier(a);
  EXPECT_EQ(tuxa.ForceApplierCount(), 1u);
  EXPECT_EQ(tuxa.ForceApplied, 30);
  a.Set(-20);
  EXPECT_EQ(tuxa.ForceApplied, -20);
  tuxa.RegisterForceApplier(b);
  EXPECT_EQ(tuxa.ForceApplied, 0);  // b, touched last, drives
  a.Set(25);
  EXPECT_EQ(tuxa.ForceApplied, 0);  // a is ignored while b is ridden
  tuxa.UnregisterForceApplier(b);
  EXPECT_EQ(tuxa.ForceApplied, 25);  // back to a's current push
  tuxa.RegisterForceApplier(b);
  b.Set(10);
  tuxa.UnregisterForceApplier(a);
  EXPECT_EQ(tuxa.ForceApplied, 10);  // leaving the one not ridden changes nothing
  tuxa.ClearForceAppliers();
  EXPECT_EQ(tuxa.ForceApplied, 0);
  a.Set(50);
  EXPECT_EQ(tuxa.ForceApplied, 0);
}

TEST_F(CharacterBaseTest, StandingOnAConveyorDriftsWithItsForce) {
  Character& tuxa = Get("Tuxa");
  TestConveyor& belt = MakeConveyor();
  belt.force = 30;
  float x0 = tuxa.LocalPosition().x;
  tuxa.RegisterForceApplier(belt);
  Frames(60);
  EXPECT_NEAR(tuxa.LocalPosition().x - x0, 30.0f, 1.0f);
  // Once the push stops, the character is pinned again at a whole number.
  belt.Set(0);
  Frames(2);
  EXPECT_EQ(tuxa.X(), std::round(tuxa.X()));
}

TEST_F(CharacterBaseTest, APushAppearingAgainstTheWalkEndsItAtOnce) {
  Character& tuxa = Get("Tuxa");
  TestConveyor& belt = MakeConveyor();
  tuxa.RegisterForceApplier(belt);
  tuxa.HandleMoveRequest(engine::Vector3(300, 0, 0));
  Frames(5);
  engine::log::Capture log;
  belt.Set(-30);
  Frames(1);
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_TRUE(log.Contains("giveup"));
}

// A push against the walk that was there from its start carries the
// character backwards; a push weaker than twice the step used to leave the
// walk going for good, the progress mark moving back with the push.
TEST_F(CharacterBaseTest, AWalkCarriedBackwardsByAnEarlierPushGivesUp) {
  Character& tuxa = Get("Tuxa");
  const float step = tuxa.Speed;  // per second
  for (float ratio : {1.1f, 1.5f, 1.9f, 3.0f}) {
    SCOPED_TRACE(ratio);
    TestConveyor& belt = MakeConveyor();
    belt.force = -ratio * step;
    tuxa.RegisterForceApplier(belt);
    engine::log::Capture log;
    float x0 = tuxa.X();
    tuxa.HandleMoveRequest(engine::Vector3(x0 + 200, 0, 0));
    int frames = FramesUntil([&] { return TopIs<CharacterStandingStill>(tuxa); }, 60);
    EXPECT_LE(frames, 3);
    EXPECT_TRUE(log.Contains("giveup"));
    EXPECT_LT(tuxa.X(), x0);
    tuxa.ClearForceAppliers();
  }
}

}  // namespace
}  // namespace characters_test
