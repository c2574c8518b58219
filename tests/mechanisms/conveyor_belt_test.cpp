// The baggage belt: its mirrored layout, the ramp and its push, the two
// actions with their answers and sounds, and its checkpoint.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "conveyor_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"

namespace mechanisms_test {
namespace {

using Belt = BaggageCarouselController;

// Steps the fixture's two belts frame by frame and compares three readings: CurrentSpeed, the
// belt's own ramped speed; Force, the push it applies; and State, the direction of that push once
// the speed has settled. Commands go in as packages whose callback counts the answers. Listen
// keeps one token and one belt, so it serves a single belt per test. TearDown unsubscribes before
// the base class tears down, and only if the belt still exists, because the handler writes into
// this fixture.
class ConveyorBeltTest : public ConveyorSceneTest {
 protected:
  // Every push the belt announces.
  void Listen(Belt& belt) {
    token_ = belt.ForceChanged().Subscribe([this](float f) { forces_.push_back(f); });
    listened_ = engine::RefTo(belt);
  }
  void TearDown() override {
    if (Belt* b = listened_.get()) b->ForceChanged().Unsubscribe(token_);
    ConveyorSceneTest::TearDown();
  }
  static std::string Lamp(Belt& belt) {
    return belt.transform().Find("Aparelho/Luz")->gameObject().GetComponent<engine::Sprite>()->CurrentSpriteName();
  }

  std::vector<float> forces_;
  engine::EventToken token_;
  engine::Ref<Belt> listened_;
};

TEST_F(ConveyorBeltTest, AnInvertedBeltIsLaidOutAsTheMirrorImage) {
  struct Case {
    const char* belt;
    float s;
  };
  // The factor s carries the mirroring: ColliderDesce is expected at x = 400 + 10 = 410 on Belt
  // and at -410 on InvertedBelt.
  for (const Case& c : {Case{"Belt", 1}, Case{"InvertedBelt", -1}}) {
    SCOPED_TRACE(c.belt);
    const std::string b = c.belt;
    EXPECT_FLOAT_EQ(Child(b + "/Parafuso").localPosition().x, 20 * c.s);
    auto* track = Child(b + "/Setas").gameObject().GetComponent<engine::Sprite>();
    // The sprite under Setas takes the opposite sign from the one under Base: -1 on Belt, 1 on
    // InvertedBelt.
    EXPECT_FLOAT_EQ(track->scale().x, -c.s);
    EXPECT_FLOAT_EQ(Child(b + "/Setas").localPosition().x, 5 * c.s);
    EXPECT_FLOAT_EQ(Child(b + "/Base").gameObject().GetComponent<engine::Sprite>()->scale().x, c.s);
    auto* box = Child(b).gameObject().GetComponent<engine::BoxCollider>();
    // Mirroring moves the box by the sign of its centre; its size stays positive, 384.2 on both
    // belts.
    EXPECT_FLOAT_EQ(box->size().x, 400 - 15.8f);
    EXPECT_FLOAT_EQ(box->size().z, 600);
    EXPECT_FLOAT_EQ(box->center().x, c.s * 199.8f);
    EXPECT_FLOAT_EQ(box->center().y, -2);
    engine::Transform& up = Child(b + "/ColliderSobe");
    engine::Transform& down = Child(b + "/ColliderDesce");
    EXPECT_FLOAT_EQ(up.localPosition().x, 10 * -c.s);
    EXPECT_FLOAT_EQ(down.localPosition().x, c.s * 400 + 10 * c.s);
    EXPECT_FLOAT_EQ(down.localPosition().y, -4);
    // Angles read back in 0..360: 30 or 330.
    EXPECT_NEAR(std::sin(up.localEulerAngles().z * 3.14159265f / 180), 0.5f * c.s, 1e-4);
    EXPECT_NEAR(std::sin(down.localEulerAngles().z * 3.14159265f / 180), -0.5f * c.s, 1e-4);
    EXPECT_FLOAT_EQ(Child(b + "/Aparelho").localPosition().x, 30 * c.s);
    EXPECT_FLOAT_EQ(Child(b + "/Aparelho").localScale().x, c.s);
  }
}

TEST_F(ConveyorBeltTest, ALeftBeltRampsFromRestAndPushesLeftAnInvertedOnePushesRight) {
  Belt& belt = GetBelt();
  Belt& inverted = GetBelt("InvertedBelt");
  // Subscribed before the first frame, so the announcements are caught from rest onwards.
  Listen(inverted);
  EXPECT_EQ(belt.CurrentSpeed(), 0);
  Frames(1);
  EXPECT_LT(belt.CurrentSpeed(), 0);
  Frames(29);
  // After 30 frames the speed is about -50 * (1 - 0.95^30) = -39.3, still 10.7 short.
  EXPECT_EQ(belt.State(), 0) << "still more than 3 short of its speed";
  // 5 % of the gap per 1/60 s: about 95 % of it in a second.
  Frames(30);
  EXPECT_NEAR(belt.CurrentSpeed(), -50 * (1 - std::pow(0.95, 60)), 0.05);
  EXPECT_LT(belt.Force(), 0);
  // At about -47.7 the gap is 2.3, inside the margin of 3, so the state now shows the direction.
  EXPECT_EQ(belt.State(), -1);
  EXPECT_EQ(Lamp(belt), "luzVermelha");

  // Mirrored: the same belt speed, the push and every announcement negated.
  EXPECT_FLOAT_EQ(inverted.CurrentSpeed(), belt.CurrentSpeed());
  EXPECT_FLOAT_EQ(inverted.Force(), -belt.Force());
  ASSERT_FALSE(forces_.empty());
  // The strict comparison also rules out an announcement of zero while the belt starts.
  for (float f : forces_) EXPECT_GT(f, 0);
  EXPECT_FLOAT_EQ(forces_.back(), inverted.Force());
  EXPECT_EQ(inverted.State(), 1);
}

TEST_F(ConveyorBeltTest, TheRampRunsOnGameTimeWhateverTheFrameRateAndHoldsWhilePaused) {
  Belt& belt = GetBelt();
  Frames(30, 1.0 / 30.0);
  const float at30 = belt.CurrentSpeed();
  // The tolerance tells the formulas apart: 5 % per frame would reach only -39.3 here, and a flat
  // 10 % per 1/30 s about -47.88 instead of -47.70.
  EXPECT_NEAR(at30, -50 * (1 - std::pow(0.95, 60)), 0.05) << "30 frames of 1/30 s ramp as 60 of 1/60 s";

  const float screw = Child("Belt/Parafuso").localEulerAngles().z;
  engine::Time::SetTimeScale(0);
  Frames(20);
  EXPECT_FLOAT_EQ(belt.CurrentSpeed(), at30);
  EXPECT_FLOAT_EQ(Child("Belt/Parafuso").localEulerAngles().z, screw);
  engine::Time::SetTimeScale(1);
  Frames(1);
  // About 2.3 of the gap is left, so one frame moves the speed by roughly 0.11, enough to show
  // that the ramp has resumed.
  EXPECT_NE(belt.CurrentSpeed(), at30);
}

TEST_F(ConveyorBeltTest, SwitchingDirectionRampsThroughZeroAndAnswersOnceSettled) {
  Belt& belt = GetBelt();
  Frames(120);
  ASSERT_EQ(belt.State(), -1);
  std::vector<int> states;
  auto token = belt.StateChanged().Subscribe([&](auto&, int s) { states.push_back(s); });
  int answered = 0;
  belt.Execute(Package("SwitchDirection", &answered));
  EXPECT_EQ(Sounds("Esteira"), 1);
  Frames(1);
  EXPECT_EQ(answered, 0);
  float lowest = 0;
  // The reversal has to shrink a gap of about 100 to under 3, which takes some 69 frames at 5 %
  // each. The frame limit ends the loop if no answer ever comes.
  while (answered == 0 && engine::Time::frameCount() < 1000) {
    Frames(1);
    lowest = std::min(lowest, belt.CurrentSpeed());
  }
  EXPECT_EQ(answered, 1);
  EXPECT_GT(belt.CurrentSpeed(), 47);
  // A negative reading after the command proves that the belt slowed down first instead of jumping
  // to its new direction.
  EXPECT_LT(lowest, 0);
  EXPECT_EQ(belt.State(), 1);
  // Passing through zero raises no state of 0; the single change comes when the belt settles.
  EXPECT_EQ(states, std::vector<int>{1});
  Frames(60);
  EXPECT_EQ(answered, 1);
  // The handler captures a local vector, and the belt outlives this test body, so it must be
  // unsubscribed here.
  belt.StateChanged().Unsubscribe(token);
}

TEST_F(ConveyorBeltTest, SwitchingOffStopsThePushAtOnceWhileTheBeltRunsDown) {
  Belt& belt = GetBelt();
  Listen(belt);
  Frames(120);
  // Drops the announcements of the first ramp, so that what follows comes from the switch alone.
  forces_.clear();
  int answered = 0;
  belt.Execute(Package("SwitchActive", &answered));
  EXPECT_FALSE(belt.IsActive);
  EXPECT_EQ(belt.Force(), 0);
  EXPECT_EQ(forces_, std::vector<float>{0.0f}) << "one announcement, then no ramp the belt does not apply";
  EXPECT_EQ(Sounds("EsteiraFadeOut"), 1);
  Frames(10);
  EXPECT_LT(belt.CurrentSpeed(), -3) << "the belt itself runs down";
  EXPECT_EQ(Lamp(belt), "luzVermelha");
  EXPECT_EQ(answered, 0);
  Frames(120);
  EXPECT_EQ(answered, 1);
  // Exactly zero: 5 % steps alone would leave about -0.06 after these 130 frames, so the belt has
  // to snap to rest.
  EXPECT_EQ(belt.CurrentSpeed(), 0);
  EXPECT_EQ(belt.State(), 0);
  EXPECT_EQ(Lamp(belt), "luzVerde");
  EXPECT_EQ(forces_, std::vector<float>{0.0f});

  // Back on: the push follows the ramp up again.
  belt.Execute(Package("SwitchActive"));
  Frames(2);
  ASSERT_GE(forces_.size(), 2u);
  EXPECT_LT(forces_.back(), 0);
}

TEST_F(ConveyorBeltTest, CommandsThatDoNothingAnswerAtOnceAndANullCommandIsIgnored) {
  Belt& belt = GetBelt();
  int answered = 0;
  belt.Execute(Package("Open", &answered));
  auto bare = std::make_shared<engine::ValueMap>();
  bare->Set("@onComplete", engine::Value(engine::Callback::Make([&](const engine::Value&) { ++answered; })));
  // A package without an Action still has its callback called, before any frame runs.
  belt.Execute(bare);
  EXPECT_EQ(answered, 2);
  belt.Execute(nullptr);
  EXPECT_TRUE(belt.IsActive);
  EXPECT_EQ(belt.direction, -1);
}

TEST_F(ConveyorBeltTest, ASecondCommandAnswersTheOneItReplaces) {
  Belt& belt = GetBelt();
  int first = 0, second = 0;
  belt.Execute(Package("SwitchDirection", &first));
  belt.Execute(Package("SwitchDirection", &second));
  // The first callback is released inside the second Execute call; the second one keeps waiting,
  // as no frame has run to settle the belt.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ConveyorBeltTest, InstantSettingsSettleAtOnceAndAnswer) {
  Belt& belt = GetBelt("InvertedBelt");
  int answered = 0;
  auto callback = engine::Callback::Make([&](const engine::Value&) { ++answered; });
  belt.SetDirection(1, true, callback);
  EXPECT_EQ(answered, 1);
  EXPECT_FLOAT_EQ(belt.CurrentSpeed(), 50);
  EXPECT_FLOAT_EQ(belt.Force(), -50);
  // State follows the push and not the belt's speed: on the inverted belt a speed of 50 gives a
  // force of -50 and state -1.
  EXPECT_EQ(belt.State(), -1);
  belt.SetActive(false, true, callback);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(belt.CurrentSpeed(), 0);
  EXPECT_EQ(belt.State(), 0);
}

TEST_F(ConveyorBeltTest, ARestoreSettlesTheSavedBeltAnswersTheWaitingSwitchAndSilencesIt) {
  Belt& belt = GetBelt();
  Frames(120);
  Checkpoints().SetCheckpoint();
  std::vector<int> changed, loaded;
  // Changes and loads are recorded apart, to show that a restore reports through StateLoaded and
  // leaves StateChanged quiet.
  auto t1 = belt.StateChanged().Subscribe([&](auto&, int s) { changed.push_back(s); });
  auto t2 = belt.StateLoaded().Subscribe([&](auto&, int s) { loaded.push_back(s); });

  int answered = 0;
  belt.Execute(Package("SwitchDirection", &answered));
  Frames(45);  // mid-reversal, past zero
  // After 45 frames the speed is about 50 - 99.9 * 0.95^45 = 40, past zero but still 10 short, so
  // the switch is unanswered.
  ASSERT_GT(belt.CurrentSpeed(), 0);
  ASSERT_EQ(answered, 0);

  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(answered, 1) << "the waiting switch is released";
  EXPECT_EQ(engine::AudioPlayer::Get().playingCount(), 0);
  EXPECT_FLOAT_EQ(belt.CurrentSpeed(), -50);
  EXPECT_EQ(belt.State(), -1);
  EXPECT_EQ(loaded, std::vector<int>{-1});
  float highest = -50;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, belt.CurrentSpeed());
  }
  // Staying below -47 keeps the belt within 3 of its restored speed throughout the second that
  // follows.
  EXPECT_LT(highest, -47) << "no ramp back through zero";
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(answered, 1);
  belt.StateChanged().Unsubscribe(t1);
  belt.StateLoaded().Unsubscribe(t2);
}

TEST_F(ConveyorBeltTest, AfterAnIgnoreCheckpointCommandTheBeltIsSavedAsItStarted) {
  Belt& belt = GetBelt();
  Frames(120);
  belt.Execute(Package("SwitchActive", nullptr, true));
  belt.Execute(Package("SwitchDirection", nullptr, true));
  Frames(120);
  ASSERT_FALSE(belt.IsActive);
  Checkpoints().SetCheckpoint();
  // The live belt is off and turned round by now, yet the checkpoint holds its starting state,
  // running left.
  EXPECT_EQ(belt.CheckpointState(), -1);
  // This command carries no ignore flag and changes the live belt after the save, so the restore
  // has something to undo.
  belt.Execute(Package("SwitchActive"));  // on again, running right
  Frames(200);
  ASSERT_EQ(belt.State(), 1);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_TRUE(belt.IsActive);
  EXPECT_EQ(belt.direction, -1);
  EXPECT_FLOAT_EQ(belt.CurrentSpeed(), -50);
  EXPECT_EQ(belt.State(), -1);
}

}  // namespace
}  // namespace mechanisms_test
