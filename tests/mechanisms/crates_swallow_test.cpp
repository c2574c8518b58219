// Qub swallowing crates: the walk and the reach, the swallow's timing, the
// candy gliding out, and what a swallowed crate no longer does.

#include <gtest/gtest.h>

#include <vector>

#include "crates_scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"

namespace mechanisms_test {
namespace {

// The tests start swallows in two ways: through Qub, who has to walk up first, or by calling
// Interact on the crate, where only the crate's own reaction matters. A swallow takes effect in
// stages: the crate counts as destroyed and stops colliding at once, the picture goes and the
// state event follows about 0.3 s later, and the candy can be collected at about 0.7 s. The checks
// step through these stages by counting frames from the start of the swallow. Everything is
// settled beforehand, so stacked crates and belt riders already have their parents.
class CrateSwallowTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load();
    Frames(FramesFor(0.5));  // everything settled
  }
  // Qub asked to swallow the crate; the frames until the swallow began.
  int SwallowWithQub(CrateController& crate) {
    Hero("Qub").HandleInteractRequest(crate);
    // A result of 601 means that the swallow never began; on success the crate has just started
    // it, which is the zero point for the timings that follow.
    return FramesUntil([&] { return crate.isInteracting; }, 600);
  }
};

TEST_F(CrateSwallowTest, QubWalksToTheNearSideAndTheCandyIsFreeOnlyAfterItHasGlidedOut) {
  CrateController& crate = Crate("CaixaDoce");
  CandyController& candy = Candy("Doce");
  std::vector<int> states;
  // Both handlers are attached before Qub is asked, so an event raised too early would be seen as
  // well.
  crate.StateChanged().Subscribe([&](auto&, int s) { states.push_back(s); });
  int successes = 0;
  crate.InteractionSuccess().Subscribe([&] { ++successes; });

  ASSERT_LE(SwallowWithQub(crate), 600);
  EXPECT_EQ(successes, 1);
  EXPECT_NEAR(Hero("Qub").X(), crate.leftInteractionPoint->position().x, 10.0f) << "Qub came from the left";
  EXPECT_EQ(crate.currentState, CrateState::Destroyed);
  EXPECT_FALSE(crate.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(states.empty()) << "the state changes when the picture is gone";

  // The waits add up: 12 frames are 0.2 s, 18 are 0.3 s, 36 are 0.6 s and 42 are 0.7 s.
  Frames(FramesFor(0.2));
  EXPECT_TRUE(crate.crate->gameObject().activeSelf()) << "0.2 s: still sliding";
  Frames(FramesFor(0.1));
  EXPECT_EQ(states, std::vector<int>{1}) << "0.3 s: swallowed";
  EXPECT_FLOAT_EQ(crate.crateSprite->ClipRect().width, 0.5f) << "pinched in half";
  // Starting at 0.5 with a width of 0.5, the clip leaves the right half, the one away from Qub,
  // who stands on the left.
  EXPECT_FLOAT_EQ(crate.crateSprite->ClipRect().x, 0.5f) << "its far half shows";
  EXPECT_FALSE(crate.crate->gameObject().activeSelf());
  EXPECT_FALSE(crate.shadow->gameObject().activeSelf());
  EXPECT_TRUE(crate.bonus->gameObject().activeSelf()) << "the candy shows";
  // Showing and being collectable are separate steps: the candy is visible as soon as the crate's
  // picture has gone, but cannot be taken while it glides.
  EXPECT_FALSE(candy.IsCollectable());

  Frames(FramesFor(0.3));
  EXPECT_FALSE(candy.IsCollectable()) << "0.6 s: still gliding";
  Frames(FramesFor(0.1));
  EXPECT_TRUE(candy.IsCollectable()) << "0.7 s: out";
  EXPECT_TRUE(candy.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_NEAR(crate.bonus->localPosition().x, crate.crateInitialPosition.x, 0.01f) << "where the crate stood";
}

TEST_F(CrateSwallowTest, ASwallowedCrateRefusesASecondSwallowAndKeepsNoBeltPush) {
  CrateController& crate = Crate("CaixaEsteira");
  Belt().SetForce(50);
  ASSERT_EQ(crate.forceCount, 1);
  ASSERT_TRUE(crate.Interact(engine::Value(crate.transform().position() + Vector3(-100, 0, 0))));
  // The second call comes before any frame has run, so the refusal rests on the state set by the
  // first call and not on the end of the animation.
  EXPECT_FALSE(crate.Interact(engine::Value(crate.transform().position()))) << "swallowed once";
  EXPECT_EQ(crate.forceCount, 0);
  EXPECT_FLOAT_EQ(crate.force, 0);
  const float x = crate.transform().position().x;
  // A force change is announced to whoever listens to the belt. The crate's force staying 0 shows
  // that it stopped listening, and that its force was not merely zeroed once.
  Belt().SetForce(80);
  Frames(30);
  EXPECT_FLOAT_EQ(crate.force, 0) << "the belt no longer reaches it";
  EXPECT_NEAR(crate.transform().position().x, x, 0.01f);
}

TEST_F(CrateSwallowTest, TheInteractionSideFollowsWhereTheCharacterStands) {
  CrateController& crate = Crate("CaixaBaixo");
  const float x = crate.transform().position().x;
  struct Case {
    float characterX;
    float direction;
    const char* point;
  };
  // The cases lie 50 units to the left, 50 to the right and exactly on the crate's x. The
  // direction points from the character to the crate, and a tie counts as the right side.
  for (const Case& c : {Case{x - 50, 1, "LeftInteractionPoint"}, Case{x + 50, -1, "RightInteractionPoint"},
                        Case{x, -1, "RightInteractionPoint"}}) {
    const Vector3 at(c.characterX, 0, 0);
    EXPECT_EQ(crate.GetInteractionDirection(at), c.direction) << c.characterX - x;
    EXPECT_EQ(crate.GetInteractionTransform(at)->gameObject().name(), c.point) << c.characterX - x;
  }
}

TEST_F(CrateSwallowTest, ACrateSwallowedUnderARiderLetsItDown) {
  CrateController& top = Crate("CaixaCima");
  CrateController& bottom = Crate("CaixaBaixo");
  ASSERT_EQ(top.transform().parent(), &bottom.transform());
  const float y = top.transform().position().y;
  bottom.Interact(engine::Value(bottom.transform().position() + Vector3(-100, 0, 0)));
  // Checked before any frame runs: the swallow itself has to let the rider go, since physics has
  // had no step in which to notice the missing support.
  EXPECT_EQ(top.transform().parent(), nullptr);
  Frames(FramesFor(1.0));
  // The bound of 60 units tells a real fall from a small settling movement.
  EXPECT_LT(top.transform().position().y, y - 60) << "it fell to the floor";
  EXPECT_TRUE(Exists("CaixaCima"));
}

}  // namespace
}  // namespace mechanisms_test
