// The effect behaviours on a clock of exact 1/64 s frames and a fixed seed:
// activation edges, the colour pulse, the random flash's cycle, the
// transform pulse and its pause, the steady rotation and the tilt limiter.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "effects/color_pulser.hpp"
#include "effects/random_flash.hpp"
#include "effects/rotation.hpp"
#include "effects/rotation_locker.hpp"
#include "effects/transform_pulser.hpp"
#include "effects_scene.hpp"
#include "engine/render/sprite.hpp"

namespace effects_test {
namespace {

// Drives the effects on a live scene and compares sprite colours and transforms with values worked
// out by hand from the frame times. The fixtures build an object, set the effect's fields before
// the first frame and pin the phase seed where the result has to be a function of time alone. Most
// checks then run the clock to a chosen moment and read the result back. Where randomness is the
// subject, a test draws the same numbers itself from an equal generator state.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Counts the hooks the base calls.
class CountingEffect : public EffectBehaviour {
 public:
  // Running totals: a hook called per frame instead of per change would show up as a count that
  // keeps growing.
  int activations = 0, deactivations = 0;

 protected:
  void OnActivateEffect() override { ++activations; }
  void OnDeactivateEffect() override { ++deactivations; }
};

using EffectBehaviourTest = EffectsSceneTest;

TEST_F(EffectBehaviourTest, ChangesOfTheFlagBecomeOneHookEach) {
  auto& on = Create("On").AddComponent<CountingEffect>();
  auto& off = Create("Off").AddComponent<CountingEffect>();
  // Cleared before the first frame, so the base first looks at an effect that is already off and
  // has no change to report.
  off.IsActive = false;
  Step();
  EXPECT_EQ(on.activations, 1) << "an effect that starts active is switched on at its first frame";
  EXPECT_EQ(off.activations + off.deactivations, 0) << "an effect that starts off gets no hook";
  // Ten frames with the flag left alone must not raise the count, which shows that the hook
  // follows the change and not the state.
  Frames(10);
  EXPECT_EQ(on.activations, 1);

  on.IsActive = false;
  off.IsActive = true;
  Frames(3);
  EXPECT_EQ(on.deactivations, 1);
  EXPECT_EQ(off.activations, 1);
  on.IsActive = true;
  on.IsActive = false;  // switched back before anyone looked: no edge
  Frames(3);
  EXPECT_EQ(on.activations, 1);
  EXPECT_EQ(on.deactivations, 1);
}

TEST_F(EffectBehaviourTest, TheEdgeIsSeenOnPhysicsStepsAtTimeScaleOneAndOnFramesAtZero) {
  auto& effect = Create("Effect").AddComponent<CountingEffect>();
  Step();
  // At time scale zero no physics step comes due, so the cleared flag can be noticed only on the
  // frame itself.
  engine::Time::SetTimeScale(0);
  effect.IsActive = false;
  Step();
  EXPECT_EQ(effect.deactivations, 1) << "a paused game still draws the switched-off effect as off";
  engine::Time::SetTimeScale(1);
}

// --- ColorPulser -------------------------------------------------------------

class ColorPulserTest : public EffectsSceneTest {
 protected:
  // The sprite gets its colour before the first frame, when the pulser takes it over as BaseColor.
  // With the random seed off and Seed at 0 the blend depends on game time alone.
  ColorPulser& MakePulser(float speed, Color base, Color pulse) {
    auto& g = Create("Lamp");
    sprite = &g.AddComponent<engine::Sprite>();
    sprite->SetColor(base);
    auto& p = g.AddComponent<ColorPulser>();
    p.Speed = speed;
    p.PulseColor = pulse;
    p.UseRandomSeed = false;
    p.Seed = 0;
    return p;
  }
  engine::Sprite* sprite = nullptr;
};

TEST_F(ColorPulserTest, PulsesFromItsColourToThePulseColourAndBackOncePerSecond) {
  MakePulser(1, kRed, kWhite);
  struct Row {
    double t;
    Color expected;
  };
  // The blend towards the pulse colour fits (1 - sin(2 pi t)) / 2: at 0.25 s the sine is 1 and the
  // base colour shows, at 0.5 s it is 0 and gives the half blend, at 0.75 s it is -1 and gives the
  // full pulse colour. 2.75 s is the same phase two cycles later.
  const Row rows[] = {{0.25, kRed},  {0.5, {1, 0.5f, 0.5f, 1}}, {0.75, kWhite},
                      {1.0, {1, 0.5f, 0.5f, 1}}, {1.25, kRed}, {2.75, kWhite}};
  for (const Row& row : rows) {
    RunTo(row.t);
    SCOPED_TRACE(row.t);
    ExpectColor(sprite->color(), row.expected);
  }
}

TEST_F(ColorPulserTest, AlphaBlendsAndSpeedZeroHoldsOneBlend) {
  // Speed 0 freezes the phase at sine 0, so the blend stays at one half. Alpha is blended like the
  // other channels: from 1 to 0 gives 0.5.
  MakePulser(0, {1, 0, 0, 1}, {0, 0, 1, 0});
  for (double t : {0.25, 1.0, 3.5}) {
    RunTo(t);
    ExpectColor(sprite->color(), {0.5f, 0, 0.5f, 0.5f});
  }
}

TEST_F(ColorPulserTest, KeepsItsLastColourWhileInactiveAndPicksUpTheClockAgain) {
  auto& p = MakePulser(1, kRed, kWhite);
  RunTo(0.5);
  p.IsActive = false;
  const Color held = sprite->color();
  // A pulser still running would be white by now, so the half blend held from 0.5 s proves that it
  // stopped.
  RunTo(0.75);
  ExpectColor(sprite->color(), held);
  p.IsActive = true;
  // Red is the colour for 1.25 s of game time. Had the phase stood still during the 0.25 s pause,
  // it would be at 1.0 s now and show the half blend.
  RunTo(1.25);
  {
    SCOPED_TRACE("the colour pulse follows game time");
    ExpectColor(sprite->color(), kRed);
  }
}

TEST_F(ColorPulserTest, TakesItsPhaseFromTheSeededRandomNumbers) {
  // Draws the first number after seed 77 and scales it to a phase between 0 and 2 pi. Seeding
  // again below rewinds the generator, so the pulser must draw that same number; an extra draw
  // before it would break the match.
  engine::Random::Seed(77);
  const float expected = engine::Random::Value() * 2 * kPi;
  engine::Random::Seed(77);
  auto& p = MakePulser(1, kRed, kWhite);
  // Has to be set before the first frame, because that is when Seed is drawn.
  p.UseRandomSeed = true;
  Step();
  EXPECT_FLOAT_EQ(p.Seed, expected);
  EXPECT_EQ(p.BaseColor, kRed);
}

TEST_F(ColorPulserTest, WithoutASpriteItDoesNothing) {
  auto& p = Create("Bare").AddComponent<ColorPulser>();
  p.Speed = 1;
  Frames(5);
  EXPECT_FALSE(p.Sprite);
}

// --- RandomFlash -------------------------------------------------------------

class RandomFlashTest : public EffectsSceneTest {
 protected:
  static constexpr Color kBase{0.2f, 0.3f, 0.4f, 1};
  static constexpr Color kFlash{1, 1, 0, 1};

  // Takes an object that already carries its sprite. The deviations stay at their defaults, so a
  // test that needs exact times must set them to 0 before its first frame.
  RandomFlash& MakeFlash(engine::GameObject& g) {
    auto& f = g.AddComponent<RandomFlash>();
    f.FlashColor = kFlash;
    return f;
  }
  engine::Sprite& LitSprite(const std::string& name, Color c = kBase) {
    auto& s = Create(name).AddComponent<engine::Sprite>();
    s.SetColor(c);
    return s;
  }
};

TEST_F(RandomFlashTest, WithoutDeviationsItWaitsFlashesAndFadesOnAFixedTimeline) {
  auto& sprite = LitSprite("Lamp");
  auto& flash = MakeFlash(sprite.gameObject());
  flash.WaitDurationDeviation = 0;
  flash.FlashDurationDeviation = 0;
  Step();  // starts at t = 1/64: waits until 2 + 1/64
  const double t0 = kStep;
  ASSERT_EQ(flash.CurrentState, flash.Waiting.get());
  struct Row {
    double t;
    const char* state;
    Color color;
  };
  // The flash ends on the first frame at or after 2.2 s (2 + 13/64), the
  // fade 0.5 s later, and the next wait is 2 s from there.
  const double fadeStart = t0 + 2 + 13 * kStep;
  // Rows come in pairs, one frame before a change and on it, so a change that is a frame early or
  // late fails. In 64ths the flash starts at 2 + 1/64, the fade at 2 + 14/64, the next wait at 2 +
  // 46/64 and the next flash at 4 + 46/64. The fade rows leave the colour empty because it is
  // random there.
  const Row rows[] = {
      {t0 + 1.0, "Waiting", kBase},
      {t0 + 2.0 - kStep, "Waiting", kBase},
      {t0 + 2.0, "Playing", kFlash},
      {fadeStart - kStep, "Playing", kFlash},
      {fadeStart, "Fading", {}},
      {fadeStart + 0.5 - kStep, "Fading", {}},
      {fadeStart + 0.5, "Waiting", kBase},
      {fadeStart + 2.5 - kStep, "Waiting", kBase},
      {fadeStart + 2.5, "Playing", kFlash},
  };
  for (const Row& row : rows) {
    RunTo(row.t);
    SCOPED_TRACE(row.t);
    // States are told apart by address: CurrentState points at one of the state objects the flash
    // holds. Whatever is neither Waiting nor Playing counts as Fading.
    const char* state = flash.CurrentState == flash.Waiting.get()   ? "Waiting"
                        : flash.CurrentState == flash.Playing.get() ? "Playing"
                                                                    : "Fading";
    EXPECT_STREQ(state, row.state);
    if (std::string(row.state) != "Fading") ExpectColor(sprite.color(), row.color);
  }
}

TEST_F(RandomFlashTest, TheFadeFlickersWithAGrowingChanceOfTheBaseColour) {
  auto& sprite = LitSprite("Lamp");
  auto& flash = MakeFlash(sprite.gameObject());
  flash.WaitDurationDeviation = 0;
  flash.FlashDurationDeviation = 0;
  RunTo(kStep);
  while (flash.CurrentState != flash.Fading.get()) Step();
  // The cast reaches _initialTime, the moment the fade began, which the replay below needs to
  // rebuild the chance for each frame.
  auto& fading = static_cast<RandomFlash::FadingState&>(*flash.Fading);
  // Record the fade's colours, then replay its random numbers.
  const auto saved = engine::Random::Engine();
  std::vector<std::pair<double, bool>> frames;  // time, showed the flash colour
  // The step that ends the fade is recorded too, so the last entry already belongs to the wait.
  while (flash.CurrentState == flash.Fading.get()) {
    Step();
    frames.emplace_back(Now(), sprite.color() == kFlash);
  }
  ASSERT_EQ(frames.size(), 32u) << "0.5 s of 1/64 s frames";
  // Puts back the generator copied before the first recorded frame, so the draws below repeat
  // those the fade made, in the same order.
  engine::Random::Engine() = saved;
  int baseShown = 0;
  // Leaves out the last entry, which made no flicker draw, so 31 of the 32 frames are replayed.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    // x grows from 1 to 3.5 over the 0.5 s fade, and p = 1 - 1/x^2 is the chance of the base
    // colour. One frame in, x is 1.078 and p about 0.14; after 0.25 s, x is 2.25 and p about 0.80.
    const float x = (static_cast<float>(frames[i].first) - fading._initialTime) * 2.5f / 0.5f + 1;
    const float p = 1 - 1 / (x * x);
    EXPECT_EQ(frames[i].second, p < engine::Random::Value()) << "frame " << i;
    baseShown += frames[i].second ? 0 : 1;
  }
  // Both colours must turn up among the 31 frames, or the replay would pass on a fade that doesn't
  // flicker.
  EXPECT_GT(baseShown, 0);
  EXPECT_LT(baseShown, 31);
  {
    SCOPED_TRACE("back to waiting in the base colour");
    ExpectColor(sprite.color(), kBase);
  }
}

TEST_F(RandomFlashTest, WithTheDefaultsItFlashesForATenthToThreeTenthsEveryOneToThreeSeconds) {
  auto& sprite = LitSprite("Lamp");
  MakeFlash(sprite.gameObject());
  // The first wait starts on the first frame, so kStep stands for the end of a fade that never
  // was.
  double flashStart = -1, fadeEnd = kStep;
  int flashes = 0;
  bool lit = false;
  while (Now() < 60) {
    Step();
    const bool isFlash = sprite.color() == kFlash;
    auto& f = *sprite.gameObject().GetComponent<RandomFlash>();
    // lit makes a flash count once, on its first frame, although Playing lasts for several.
    if (f.CurrentState == f.Playing.get() && !lit) {
      lit = true;
      flashStart = Now();
      const double waited = flashStart - fadeEnd;
      // States change on frames and not between them, so the measured times get one frame of slack
      // at either end.
      EXPECT_GE(waited, 1.0 - kStep);
      EXPECT_LE(waited, 3.0 + kStep);
      ++flashes;
    }
    if (lit && f.CurrentState == f.Fading.get()) {
      const double flashed = Now() - flashStart;
      EXPECT_GE(flashed, 0.1 - kStep);
      EXPECT_LE(flashed, 0.3 + kStep);
      lit = false;
    }
    // The comparison holds only on the first waiting frame after a flash; later frames of the same
    // wait find fadeEnd already past flashStart and leave it.
    if (f.CurrentState == f.Waiting.get() && fadeEnd < flashStart) fadeEnd = Now();
    (void)isFlash;
  }
  // The longest cycle is 3 s of waiting, 0.3 s of flash and 0.5 s of fade, 3.8 s in all. 60 / 3.8
  // is 15.8, less one for a cycle cut off at the end, so at least 15 flashes are due.
  EXPECT_GE(flashes, 60 / 3.8 - 1);
}

TEST_F(RandomFlashTest, LightsItsTargetsAndSkipsATargetWithoutSprite) {
  auto& a = LitSprite("A", {0, 0, 1, 1});
  auto& b = LitSprite("B", {0, 1, 0, 1});
  auto& bare = Create("NoSprite");
  auto& own = LitSprite("Owner");
  auto& flash = MakeFlash(own.gameObject());
  flash.Targets = {engine::RefTo(a.gameObject()), engine::RefTo(bare), engine::RefTo(b.gameObject())};
  flash.WaitDurationDeviation = 0;
  Step();
  ASSERT_EQ(flash.Sprites.size(), 3u);
  // The target without a sprite keeps an empty slot, so Sprites stays in step with Targets by
  // index.
  EXPECT_FALSE(flash.Sprites[1]);
  RunTo(kStep + 2.0);
  ExpectColor(a.color(), kFlash);
  ExpectColor(b.color(), kFlash);
  {
    SCOPED_TRACE("with targets its own sprite is left alone");
    ExpectColor(own.color(), kBase);
  }
  flash.IsActive = false;
  // Left on, the flash and fade would be over by 2.9 s and A would be waiting in its own blue, so
  // the flash colour here proves the stop.
  RunTo(kStep + 4.0);
  {
    SCOPED_TRACE("switched off, the sprites keep the colours of the moment");
    ExpectColor(a.color(), kFlash);
  }
}

// --- TransformPulser ---------------------------------------------------------

TEST(TransformPulserFunc, TheFunctionTable) {
  using F = TransformPulser::Functions;
  struct Row {
    float v;
    F f;
    float expected;
  };
  // PosSin is the sine's absolute value and NegSin its negative. Pulse is no function of the sine
  // alone: pi/6 and 5 pi/6 share the sine 0.5 but give opposite signs. Values outside the enum
  // give 0 whatever the angle.
  const Row rows[] = {
      {kPi / 6, F::Sin, 0.5f},         {-kPi / 6, F::Sin, -0.5f},     {-kPi / 6, F::PosSin, 0.5f},
      {kPi / 6, F::NegSin, -0.5f},     {-kPi / 6, F::NegSin, -0.5f},  {kPi / 6, F::Pulse, -0.5f},
      {5 * kPi / 6, F::Pulse, 0.5f},   {-kPi / 6, F::Pulse, 0.5f},    {0, F::Pulse, 0.0f},
      {kPi / 6, static_cast<F>(7), 0}, {1.0f, static_cast<F>(-1), 0},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(TransformPulser::Func(r.v, r.f), r.expected, 1e-6f) << r.v << " " << static_cast<int>(r.f);
}

class TransformPulserTest : public EffectsSceneTest {
 protected:
  TransformPulser& MakePulser() {
    auto& p = Create("Sign").AddComponent<TransformPulser>();
    p.UseRandomSeed = false;
    p.Seed = 0;
    return p;
  }
  // Euler angles are read back as 0 to 360, so a swing to -10 arrives as 350 and is turned back by
  // taking off 360.
  static float SignedZ(const engine::Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(TransformPulserTest, ASymmetricRotationRocksTenDegreesEachWayOncePerSecond) {
  auto& p = MakePulser();
  // Expected swing: 10 * sin(2 pi (t - t0)), so 10 degrees a quarter second after the start and
  // -10 after three quarters.
  p.PulseRotation = {0, 0, 10};
  p.RotationSpeed = {0, 0, 1};
  Step();  // switched on at t0: the pulse starts at phase Seed
  const double t0 = kStep;
  EXPECT_TRUE(p.UseRotation);
  EXPECT_FALSE(p.UsePosition);
  EXPECT_NEAR(SignedZ(p.transform()), 0, 1e-4f);
  struct Row {
    double t;
    float z;
  };
  const Row rows[] = {{t0 + 0.25, 10}, {t0 + 0.5, 0}, {t0 + 0.75, -10}, {t0 + 1.25, 10}, {t0 + 1.125, 7.0710678f}};
  for (const Row& r : rows) {
    if (r.t < Now()) continue;
    RunTo(r.t);
    EXPECT_NEAR(SignedZ(p.transform()), r.z, 1e-3f) << r.t;
  }
}

TEST_F(TransformPulserTest, SwitchedOffItStandsStillAndResumesWhereItStopped) {
  // Whatever the length of the pause, the first frame after it continues the
  // swing one frame on from where it stood.
  for (double pause : {5.0, 5.5, 0.3}) {
    SCOPED_TRACE(pause);
    engine::Runtime::Instance().NewEmptyScene("Pause");
    auto& p = MakePulser();
    p.PulseRotation = {0, 0, 10};
    p.RotationSpeed = {0, 0, 1};
    Step();
    const double start = Now();
    RunTo(start + 0.25);
    EXPECT_NEAR(SignedZ(p.transform()), 10, 1e-3f);
    p.IsActive = false;
    // 5.0 s is a whole number of cycles, 5.5 s ends half a cycle off and 0.3 s falls in between.
    // Had the phase run on, the 5.5 s pause would come back near -10.
    RunTo(Now() + pause);
    EXPECT_NEAR(SignedZ(p.transform()), 10, 1e-3f) << "stands still while off";
    p.IsActive = true;
    Step();
    // The swing stopped at its peak, from where the sine goes on as a cosine: one frame later 10 *
    // cos(2 pi / 64) = 9.952, two frames later 9.808.
    const float next = 10 * std::cos(2 * kPi * static_cast<float>(kStep));
    EXPECT_NEAR(SignedZ(p.transform()), next, 1e-3f);
    Step();
    EXPECT_NEAR(SignedZ(p.transform()), 10 * std::cos(2 * kPi * static_cast<float>(2 * kStep)), 1e-3f);
  }
}

TEST_F(TransformPulserTest, ANonSymmetricPositiveSineMovesBetweenHalfAndWholePulse) {
  auto& g = Create("Arrow");
  g.transform().SetLocalPosition({5, 100, 3});
  auto& p = g.AddComponent<TransformPulser>();
  p.UseRandomSeed = false;
  p.PositionFunction = TransformPulser::Functions::PosSin;
  p.PulsePosition = {0, 20, 0};
  p.PositionSpeed = {0, 1, 0};
  float lo = 1e9f, hi = -1e9f;
  // 128 frames are two cycles with 16 frames to the quarter, so zeros and peaks of the sine both
  // fall on frames.
  for (int i = 0; i < 128; ++i) {
    Step();
    const Vector3 pos = g.transform().localPosition();
    EXPECT_FLOAT_EQ(pos.x, 5);
    EXPECT_FLOAT_EQ(pos.z, 3);
    lo = std::min(lo, pos.y);
    hi = std::max(hi, pos.y);
  }
  // The function value f enters as (f + 1) / 2 when the channel isn't symmetric. PosSin runs from
  // 0 to 1, so the offset from 100 runs from half of 20 to the whole 20.
  EXPECT_NEAR(lo, 110, 1e-3f);
  EXPECT_NEAR(hi, 120, 1e-3f);
}

TEST_F(TransformPulserTest, ScalePulsesAboutTheStartScaleAndChannelsNeedBothPulseAndSpeed) {
  auto& g = Create("Candy");
  g.transform().SetLocalScale({2, 2, 1});
  auto& p = g.AddComponent<TransformPulser>();
  p.UseRandomSeed = false;
  p.PulseScale = {1, 1, 0};
  p.ScaleSpeed = {2, 2, 0};
  p.PulsePosition = {10, 0, 0};  // no speed: the position channel stays off
  Step();
  EXPECT_TRUE(p.UseScale);
  EXPECT_FALSE(p.UsePosition);
  RunTo(kStep + 0.125);  // a quarter of a half-second cycle
  EXPECT_NEAR(g.transform().localScale().x, 3, 1e-4f);
  EXPECT_NEAR(g.transform().localScale().z, 1, 1e-6f);
  // Three quarters through the cycle the sine is -1, (f + 1) / 2 is 0 and the scale is back at its
  // start value of 2.
  RunTo(kStep + 0.375);
  EXPECT_NEAR(g.transform().localScale().y, 2, 1e-4f);
  EXPECT_EQ(g.transform().localPosition(), Vector3(0, 0, 0));
}

// --- Rotation and RotationLocker ----------------------------------------------

TEST_F(EffectsSceneTest, RotationTurnsBySpeedTurnsPerSecondOfGameTime) {
  auto& g = Create("Wheel");
  auto& r = g.AddComponent<Rotation>();
  // Half a turn per second for 0.5 s is a quarter turn, 90 degrees.
  r.Speed = {0, 0, 0.5f};
  RunTo(0.5);
  EXPECT_NEAR(g.transform().eulerAngles().z, 90, 1e-3f);
  r.IsActive = false;
  RunTo(1.0);
  EXPECT_NEAR(g.transform().eulerAngles().z, 90, 1e-3f);
  engine::Time::SetTimeScale(0);
  r.IsActive = true;
  Frames(10);
  EXPECT_NEAR(g.transform().eulerAngles().z, 90, 1e-3f) << "no turning while the game is paused";
  engine::Time::SetTimeScale(1);
}

TEST_F(EffectsSceneTest, RotationLockerLetsATiltWithinTheGapAloneAndPullsBackBeyondIt) {
  struct Row {
    float start, tilt, expected;
  };
  // A tilt is measured from the start angle the short way round, so 350 to 20 is 30 degrees. Up to
  // 15 it's left alone; the larger ones here lose a twentieth of the whole tilt in one frame: 40
  // gives back 2 and ends at 38, 30 gives back 1.5.
  const Row rows[] = {
      {0, 10, 10},   {0, 15, 15},     {0, 40, 38},      {0, 320, 322},    {350, 20, 18.5f},
      {350, 330, 331}, {170, 200, 198.5f}, {190, 150, 152}, {0, 180, 171},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.start << " -> " << r.tilt);
    engine::Runtime::Instance().NewEmptyScene("Locker");
    auto& g = Create("Sign");
    g.transform().SetLocalEulerAngles({0, 0, r.start});
    auto& locker = g.AddComponent<RotationLocker>();
    locker.IsActive = false;  // it works whatever the flag says
    // This frame lets the locker take the start angle; tilting before it would make the tilt
    // itself the reference.
    Step();
    g.transform().SetLocalEulerAngles({5, 6, r.tilt});
    Step();
    EXPECT_NEAR(g.transform().localEulerAngles().z, engine::mathf::Repeat360(r.expected), 1e-3f);
    EXPECT_FLOAT_EQ(g.transform().localEulerAngles().x, 5);
  }
}

}  // namespace
}  // namespace effects_test
