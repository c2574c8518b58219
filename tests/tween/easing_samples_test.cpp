// Ease values at known progress points, and the behaviour of each curve
// family that callers rely on: shared instances, curves that stand in for
// others, the power-curve table, curve functions, and the tunable bounces
// with their deliberate infinities.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "tween/easing/back.hpp"
#include "tween/easing/bounce.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/ease.hpp"
#include "tween/easing/elastic.hpp"
#include "tween/easing/linear.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"
#include "../support/case_names.hpp"

namespace {

using namespace Tweening::Easing;

// Evaluates curves through getRatio and compares the result with known numbers, with another curve
// or with a formula written in the test. Table rows carry a function that returns the curve, so
// the test body fetches it, asks for the ratio at one progress and checks it within the row's own
// tolerance. Other tests compare shared pointers to tell one shared curve object from separate
// ones with the same shape. The rest build curves directly from a type and power, a callback or
// bounce parameters, including parameters whose gains are infinite or not a number.
struct Sample {
  const char* name;
  std::function<std::shared_ptr<Ease>()> curve;
  double p;
  double expected;
  double tolerance;
};

// Progress is printed too, because several rows share a name and differ only in p.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name << " at " << s.p; }

class EaseSample : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseSample, GivesTheKnownRatio) {
  const Sample& s = GetParam();
  // A tolerance of 0 demands the exact double, which suits rows whose arithmetic has no rounding,
  // such as 1 - 0.75 * 0.75 = 0.4375.
  EXPECT_NEAR(s.curve()->getRatio(s.p), s.expected, s.tolerance);
}

// The sine and cosine of a quarter of pi, which is the angle the sine curves reach at half
// progress.
const double kSqrtHalf = std::sqrt(0.5);

// The bounce rows sample the arcs at their middles. 0.775 lies halfway between 0.7 and 0.85, where
// the out curve has dropped by 0.1 to 0.9; 0.925 lies halfway between 0.85 and 1, with a drop of
// 0.026. The in curve shows the same depths at 0.225 and 0.075. The value 0.25 / 0.49 is (0.5 /
// 0.7) squared, the first rise sampled at the middle.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseSample,
    ::testing::Values(
        Sample{"Quad.easeOut", [] { return Quad::easeOut(); }, 0.25, 0.4375, 0},
        Sample{"Quad.easeIn", [] { return Quad::easeIn(); }, 0.25, 0.0625, 0},
        Sample{"Quad.easeInOut", [] { return Quad::easeInOut(); }, 0.25, 0.125, 0},
        Sample{"Quad.easeInOut", [] { return Quad::easeInOut(); }, 0.75, 0.875, 0},
        Sample{"Quad.easeInOut", [] { return Quad::easeInOut(); }, 0.5, 0.5, 0},
        Sample{"Sine.easeIn", [] { return Sine::easeIn(); }, 0.5, 1 - kSqrtHalf, 1e-15},
        Sample{"Sine.easeOut", [] { return Sine::easeOut(); }, 0.5, kSqrtHalf, 1e-15},
        Sample{"Sine.easeInOut", [] { return Sine::easeInOut(); }, 0.5, 0.5, 1e-15},
        Sample{"Sine.easeOut", [] { return Sine::easeOut(); }, 1.0, 1.0, 0},
        Sample{"Bounce.easeOut", [] { return Bounce::easeOut(); }, 1.0, 1.0, 1e-15},
        Sample{"Bounce.easeOut", [] { return Bounce::easeOut(); }, 0.5, 0.765625, 1e-12},
        Sample{"Bounce.easeIn", [] { return Bounce::easeIn(); }, 0.0, 0.0, 1e-15},
        Sample{"Bounce.easeInOut", [] { return Bounce::easeInOut(); }, 0.5, 0.5, 1e-15},
        Sample{"Elastic.easeOut", [] { return Elastic::easeOut(); }, 0.0, 0.0, 1e-12},
        // Not exactly 1 at the end: 1 + 2^-10 * sin(pi / 6).
        Sample{"Elastic.easeOut", [] { return Elastic::easeOut(); }, 1.0, 1.0 + 0.5 / 1024, 1e-12},
        Sample{"Elastic.easeIn", [] { return Elastic::easeIn(); }, 1.0, 1.0, 1e-12},
        Sample{"Elastic.easeInOut", [] { return Elastic::easeInOut(); }, 0.5, 0.5, 1e-12},
        Sample{"Back.easeIn", [] { return Back::easeIn(); }, 1.0, 1.0, 1e-6},
        Sample{"Back.easeIn", [] { return Back::easeIn(); }, 0.4, -0.0993517, 1e-6},
        Sample{"Back.easeOut", [] { return Back::easeOut(); }, 0.6, 1.0993517, 1e-6},
        Sample{"Back.easeInOut", [] { return Back::easeInOut(); }, 0.5, 0.5, 1e-15},
        Sample{"BackInOut.ease", [] { return BackInOut::ease(); }, 0.5, 0.5, 1e-15},
        Sample{"CustomBounceOut.ease", [] { return CustomBounceOut::ease(); }, 0.775, 0.9, 1e-12},
        Sample{"CustomBounceOut.ease", [] { return CustomBounceOut::ease(); }, 0.925, 0.974, 1e-12},
        Sample{"CustomBounceOut.ease", [] { return CustomBounceOut::ease(); }, 0.7, 1.0, 1e-12},
        Sample{"CustomBounceOut.ease", [] { return CustomBounceOut::ease(); }, 1.0, 1.0, 0},
        Sample{"CustomBounceIn.ease", [] { return CustomBounceIn::ease(); }, 0.225, 0.1, 1e-12},
        Sample{"CustomBounceIn.ease", [] { return CustomBounceIn::ease(); }, 0.075, 0.026, 1e-12},
        Sample{"CustomBounceIn.ease", [] { return CustomBounceIn::ease(); }, 1.0, 1.0, 1e-15},
        Sample{"CustomBounceInOut.ease just below the middle", [] { return CustomBounceInOut::ease(); }, 0.5 - 1e-12,
               1 - 0.25 / 0.49, 1e-9},
        Sample{"CustomBounceInOut.ease", [] { return CustomBounceInOut::ease(); }, 0.5, 0.25 / 0.49, 1e-12},
        Sample{"jump arc", [] { return std::make_shared<CustomBounceIn>(1, 1, 1, 1, 1, 1); }, 0.25, 0.75, 1e-15},
        Sample{"jump arc", [] { return std::make_shared<CustomBounceIn>(1, 1, 1, 1, 1, 1); }, 0.75, 0.75, 1e-15},
        Sample{"jump arc", [] { return std::make_shared<CustomBounceIn>(1, 1, 1, 1, 1, 1); }, 0.5, 1.0, 1e-15},
        Sample{"jump arc", [] { return std::make_shared<CustomBounceIn>(1, 1, 1, 1, 1, 1); }, 0.0, 0.0, 0}),
                         test_support::PrintedName());

TEST(Linear, IsOneMinusOneMinusP) {
  for (double p : {0.0, 0.1, 0.25, 1.0 / 3.0, 0.7, 0.9999999, 1.0}) {
    // Exact equality with the double subtraction, which is not always p itself: for 0.1 it gives
    // slightly less than 0.1. Returning p directly would fail here while still passing the looser
    // check below.
    EXPECT_EQ(Linear::ease()->getRatio(p), 1.0 - (1.0 - p)) << p;
    EXPECT_NEAR(Linear::ease()->getRatio(p), p, 1e-15) << p;
  }
}

TEST(Linear, AllNamesAreOneCurve) {
  const auto& one = Linear::ease();
  EXPECT_EQ(Linear::easeNone(), one);
  EXPECT_EQ(Linear::easeIn(), one);
  EXPECT_EQ(Linear::easeOut(), one);
  EXPECT_EQ(Linear::easeInOut(), one);
  // A type of 1 with power 0 means no raising to a power, so the out form 1 - (1 - p) is all that
  // remains.
  EXPECT_EQ(one->type(), 1);
  EXPECT_EQ(one->power(), 0);
}

TEST(FamilyFields, AreOwnInstancesOfTheirCurves) {
  // Family fields are objects of their own, but the same shape as the
  // class's own instance.
  EXPECT_NE(std::shared_ptr<Ease>(Sine::easeOut()), std::shared_ptr<Ease>(SineOut::ease()));
  EXPECT_NE(std::shared_ptr<Ease>(Bounce::easeIn()), std::shared_ptr<Ease>(BounceIn::ease()));
  EXPECT_NE(std::shared_ptr<Ease>(Back::easeIn()), std::shared_ptr<Ease>(BackIn::ease()));
  for (double p : {0.1, 0.45, 0.8}) {
    EXPECT_EQ(Sine::easeOut()->getRatio(p), SineOut::ease()->getRatio(p));
    EXPECT_EQ(Bounce::easeInOut()->getRatio(p), BounceInOut::ease()->getRatio(p));
    EXPECT_EQ(Back::easeIn()->getRatio(p), BackIn::ease()->getRatio(p));
    EXPECT_EQ(Elastic::easeInOut()->getRatio(p), ElasticInOut::ease()->getRatio(p));
  }
  // The family field hands out the same object on every call and does not build a new curve.
  EXPECT_EQ(Quad::easeOut(), Quad::easeOut());
}

TEST(BackCurves, InOutAndTheOddEaseFieldsAreSineCurves) {
  // The declared pointer types are part of the test: these lines compile only while the two fields
  // convert to sine curves.
  std::shared_ptr<SineOut> backOutEase = BackOut::ease();
  std::shared_ptr<SineInOut> backInOutEase = BackInOut::ease();
  // Repeated addition lets p drift slightly, which does not matter because both curves are asked
  // at the same p.
  for (double p = 0.0; p <= 1.0; p += 0.05) {
    const double sineInOut = SineInOut::ease()->getRatio(p);
    EXPECT_EQ(Back::easeInOut()->getRatio(p), sineInOut) << p;
    EXPECT_EQ(backInOutEase->getRatio(p), sineInOut) << p;
    EXPECT_EQ(backOutEase->getRatio(p), SineOut::ease()->getRatio(p)) << p;
    // Never overshoots.
    EXPECT_GE(Back::easeInOut()->getRatio(p), 0.0);
    EXPECT_LE(Back::easeInOut()->getRatio(p), 1.0);
  }
}

TEST(BackCurves, InDipsToAboutMinusATenthBeforeRising) {
  // Both start outside the expected result, so if no ratio below 1 were found the checks at the
  // end would fail.
  double lowest = 1.0;
  double where = -1.0;
  for (int i = 0; i <= 1000; ++i) {
    const double p = i / 1000.0;
    const double r = Back::easeIn()->getRatio(p);
    if (r < lowest) {
      lowest = r;
      where = p;
    }
  }
  // For p * p * ((s + 1) * p - s) the minimum lies at p = 2s / (3(s + 1)). With s = 1.70158 that
  // is about 0.42, where the value is about -0.1.
  EXPECT_NEAR(lowest, -0.1, 0.002);
  EXPECT_NEAR(where, 0.42, 0.03);
}

TEST(BackCurves, OvershootIsTakenInSinglePrecision) {
  // (s + 1) in float, the rest in double. 1.1f + 1 is not exact in float,
  // so the two precisions give different ratios.
  const float s = 1.1f;
  const float s1 = s + 1.0f;
  // Guards the choice of 1.1f. With a value whose sum is exact in float, both precisions would
  // agree and the checks below would prove nothing.
  ASSERT_NE(double(s1), double(s) + 1.0);
  const BackIn in(s);
  const BackOut out(s);
  const double p = 0.3;
  // Compared exactly, so the order of operations matters; regrouping the product can change the
  // last bit.
  EXPECT_EQ(in.getRatio(p), p * p * (double(s1) * p - double(s)));
  const double q = 1.0 - p;
  // The in formula taken at the remaining progress q and subtracted from 1.
  EXPECT_EQ(out.getRatio(p), 1.0 - q * q * (q * double(s1) - double(s)));
}

// One row for a curve chosen only by its type and power numbers. Power n raises progress to n + 1,
// so power 2 is the cubic.
struct PowerCase {
  int type;
  int power;
  double p;
  double expected;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
  *os << "type" << c.type << "_power" << c.power << "_at_" << c.p;
}

class PowerCurve : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerCurve, FollowsTypeAndPower) {
  const PowerCase& c = GetParam();
  // Built with no callback and no extra parameters, so type and power alone decide the ratio.
  Ease ease(nullptr, std::nullopt, c.type, c.power);
  EXPECT_DOUBLE_EQ(ease.getRatio(c.p), c.expected) << "type " << c.type << " power " << c.power;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerCurve,
    ::testing::Values(PowerCase{2, 2, 0.5, 0.125},           // cubic in
                      PowerCase{1, 2, 0.5, 0.875},           // cubic out
                      PowerCase{2, 3, 0.5, 0.0625},          // quartic in
                      PowerCase{1, 4, 0.5, 1 - 0.03125},     // quintic out
                      PowerCase{3, 2, 0.25, 4 * 0.25 * 0.25 * 0.25},
                      PowerCase{3, 4, 0.75, 1 - 16 * 0.25 * 0.25 * 0.25 * 0.25 * 0.25},
                      PowerCase{0, 1, 0.25, 0.125},          // type 0 behaves as in-out
                      PowerCase{7, 1, 0.75, 0.875},          // so does any other type
                      PowerCase{2, 0, 0.3, 0.3},             // power 0: unraised
                      PowerCase{2, 9, 0.3, 0.3},             // out of range: unraised
                      PowerCase{1, -1, 0.3, 0.3},
                      PowerCase{3, 0, 0.3, 0.3}),
                         test_support::PrintedName());

TEST(EaseFunc, IsCalledWithProgressOverUnitStartChangeDuration) {
  std::vector<double> seen;
  // Starts at a value the callback must overwrite, so the later check for 0 also proves that the
  // callback ran.
  std::size_t extraCount = 99;
  auto ease = Ease::Func([&](double t, double b, double c, double d, std::span<const double> extra) {
    seen = {t, b, c, d};
    extraCount = extra.size();
    return 42.0;
  });
  // The callback's result comes back as it is, without being limited to 0..1.
  EXPECT_EQ(ease->getRatio(0.3), 42.0);
  EXPECT_EQ(seen, (std::vector<double>{0.3, 0.0, 1.0, 1.0}));
  EXPECT_EQ(extraCount, 0u);
  EXPECT_EQ(ease->type(), 0);
  EXPECT_EQ(ease->power(), 0);
  // A second call sees its own progress, the other slots untouched.
  ease->getRatio(0.8);
  EXPECT_EQ(seen, (std::vector<double>{0.8, 0.0, 1.0, 1.0}));
}

TEST(EaseFunc, PassesExtraParametersAndOverridesThePowerCurve) {
  std::vector<double> got;
  Ease ease([&](double t, double, double, double, std::span<const double> extra) {
    // Copied out because a span only views memory owned elsewhere and need not stay valid after
    // the call.
    got.assign(extra.begin(), extra.end());
    return t * 2;
  }, std::vector<double>{1.5, 2.5}, 2, 3);
  // The callback returns 2 * 0.25 = 0.5. Type 2 with power 3 would have given 0.25 to the fourth
  // power, about 0.0039, so the callback clearly takes precedence.
  EXPECT_EQ(ease.getRatio(0.25), 0.5);
  EXPECT_EQ(got, (std::vector<double>{1.5, 2.5}));
}

TEST(EaseFunc, QuadraticOutFunctionGivesTheDefaultCurve) {
  auto ease = Ease::Func([](double t, double, double, double d, std::span<const double>) {
    return -(t / d) * (t / d - 2);
  });
  for (double p : {0.0, 0.25, 0.5, 0.9, 1.0}) {
    // -t * (t - 2) expands to 1 - (1 - t) squared. The two forms round differently, so they are
    // compared within a few units in the last place.
    EXPECT_DOUBLE_EQ(ease->getRatio(p), 1 - (1 - p) * (1 - p)) << p;
  }
}

TEST(EaseObject, TravelsInAnOptionValue) {
  std::shared_ptr<Ease> ease = Quad::easeIn();
  engine::Value v = engine::Value::Box(ease);
  // The cast yields null if the boxed object is not an Ease, which is why the next line must stop
  // the test before back is used.
  auto back = std::dynamic_pointer_cast<Ease>(v.ToBoxed());
  ASSERT_NE(back, nullptr);
  // The same object has to come out, not a copy of it.
  EXPECT_EQ(back, ease);
  EXPECT_EQ(back->getRatio(0.5), 0.25);
}

TEST(Elastic, ConfigShapesTheCurve) {
  auto wide = ElasticOut::config(1.0, 0.6);
  EXPECT_NE(wide, ElasticOut::config(1.0, 0.6));  // a new curve each time
  // Amplitude 1: the phase is a quarter period, so the curve starts at 0.
  EXPECT_NEAR(wide->getRatio(0.0), 0.0, 1e-12);
  // Only the period differs from the default curve, 0.6 against 0.3, so a config that ignored its
  // period would be caught here.
  EXPECT_NE(wide->getRatio(0.3), Elastic::easeOut()->getRatio(0.3));
  // Amplitude 2, period 0.3: phase asin(0.5) * 0.3 / 2pi = 0.025.
  auto strong = ElasticIn::config(2.0, 0.3);
  const double p = 0.8;
  // At p = 0.8 the envelope is 2 * 2^-2 = 0.5 and the angle is -0.225 / 0.3, three quarters of a
  // turn backwards, whose sine is 1. The expected ratio is therefore about -0.5.
  EXPECT_NEAR(strong->getRatio(p),
              -(2.0 * std::pow(2.0, 10 * (p - 1)) * std::sin((p - 1 - 0.025) * 6.283185307179586 / 0.3)), 1e-12);
}

TEST(Elastic, AmplitudeBelowOneIsTakenAsOne) {
  // asin(1 / amplitude) has no value for amplitudes below 1 in size; the
  // curve would be not-a-number at every point and wreck any member it
  // moves.
  for (double a : {0.5, 0.0, -0.25, std::numeric_limits<double>::quiet_NaN()}) {
    auto out = ElasticOut::config(a, 0.3);
    auto in = ElasticIn::config(a, 0.3);
    auto inOut = ElasticInOut::config(a, 0.3);
    for (double p : {0.0, 0.2, 0.5, 0.9, 1.0}) {
      // Exact equality also rules out not-a-number, which never compares equal, even to itself.
      EXPECT_EQ(out->getRatio(p), Elastic::easeOut()->getRatio(p)) << a << " " << p;
      EXPECT_EQ(in->getRatio(p), Elastic::easeIn()->getRatio(p)) << a << " " << p;
      EXPECT_EQ(inOut->getRatio(p), Elastic::easeInOut()->getRatio(p)) << a << " " << p;
    }
  }
}

// The gain is the depth divided by the square of half the arc's width. From 0.7 to 0.85 the half
// width is 0.075, which gives about 17.8 for a depth of 0.1.
TEST(CustomBounce, GainMakesTheArcReachItsDepthAtItsMiddle) {
  const double g = CustomBounceOut::CalculateBounceGain(0.7, 0.85, 0.1);
  EXPECT_NEAR(g, 0.1 / (0.075 * 0.075), 1e-9);
  EXPECT_EQ(CustomBounceIn::CalculateBounceGain(0.7, 0.85, 0.1), g);
  EXPECT_TRUE(std::isnan(CustomBounceOut::CalculateBounceGain(1, 1, 0)));  // -0 / 0
  // An arc of no width divides by zero. The sign of the infinity is pinned as well, so rearranging
  // the formula can break this line even where ordinary gains stay the same.
  EXPECT_EQ(CustomBounceOut::CalculateBounceGain(0, 0, 1), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(CustomBounceOut::CalculateBounceGain(0, 1, 1), 4.0);
}

TEST(CustomBounce, JumpArcIsAParabolaAndNotANumberExactlyAtTheEnd) {
  // All breakpoints coincide at 1, leaving a single arc over the whole range. It starts at 0,
  // peaks at 1 halfway and falls back towards 0.
  CustomBounceIn arc(1, 1, 1, 1, 1, 1);
  for (double p = 0.0; p < 1.0; p += 0.01) {
    EXPECT_NEAR(arc.getRatio(p), 4 * p * (1 - p), 1e-12) << p;
  }
  // This is why the loop stops short of 1 and why this parameter set is absent from the table of
  // curves that must end on 1.
  EXPECT_TRUE(std::isnan(arc.getRatio(1.0)));
}

TEST(CustomBounce, InIsTheMirroredOut) {
  // The static in- and out-curves store the same shape.
  for (double p = 0.0; p <= 1.0; p += 0.01) {
    // For example, the in curve at 0.225 equals 1 minus the out curve at 0.775, or 1 - 0.9 = 0.1.
    // The tolerance covers the rounding in 1 - p.
    EXPECT_NEAR(CustomBounceIn::ease()->getRatio(p), 1 - CustomBounceOut::ease()->getRatio(1 - p), 1e-12) << p;
  }
}

TEST(CustomBounce, InOutStepsAtTheMiddle) {
  const auto& inOut = CustomBounceInOut::ease();
  for (double p = 0.0; p < 0.5; p += 0.01) {
    // Progress is passed on without rescaling, so only the first half of the in curve and the
    // second half of the out curve are ever seen. That is what causes the step.
    EXPECT_EQ(inOut->getRatio(p), CustomBounceIn::ease()->getRatio(p)) << p;
  }
  // Begins at exactly 0.5, which belongs to the out half.
  for (double p = 0.5; p <= 1.0; p += 0.01) {
    EXPECT_EQ(inOut->getRatio(p), CustomBounceOut::ease()->getRatio(p)) << p;
  }
  // The largest double below 0.5, the last point still answered by the in half.
  const double below = inOut->getRatio(std::nextafter(0.5, 0.0));
  const double at = inOut->getRatio(0.5);
  EXPECT_NEAR(at - below, 0.5 / 0.49 - 1.0, 1e-12);  // about 0.0204
}

// One set of constructor arguments. The six numbers are handed over in the order they are
// declared, so reordering the fields would silently change the positional rows below.
struct BounceParams {
  const char* use;
  int kind;  // 0 out, 1 in, 2 in-out
  double p1, p2, p3, g1, g2, g3;
};

void PrintTo(const BounceParams& b, std::ostream* os) { *os << b.use; }

class GameBounce : public ::testing::TestWithParam<BounceParams> {};

// The parameter sets that the levels use, some with coinciding breakpoints
// whose gains are infinite or not a number: every ratio a tween can ask
// for (progress above 0 up to 1) is a finite number, and the curve ends on 1.
TEST_P(GameBounce, IsFiniteOverTheTweenRangeAndEndsOnOne) {
  // kind must be 0, 1 or 2. Any other number leaves ease null, and the loop would then dereference
  // it.
  const BounceParams& b = GetParam();
  std::shared_ptr<Ease> ease;
  if (b.kind == 0) ease = std::make_shared<CustomBounceOut>(b.p1, b.p2, b.p3, b.g1, b.g2, b.g3);
  if (b.kind == 1) ease = std::make_shared<CustomBounceIn>(b.p1, b.p2, b.p3, b.g1, b.g2, b.g3);
  if (b.kind == 2) ease = std::make_shared<CustomBounceInOut>(b.p1, b.p2, b.p3, b.g1, b.g2, b.g3);
  // Starts at 1 because progress 0 is outside the promise; nothing is checked there.
  for (int i = 1; i <= 1000; ++i) {
    const double p = i / 1000.0;
    // isfinite rejects both infinities and not-a-number, so it covers either way a coinciding pair
    // of breakpoints can spoil the ratio.
    EXPECT_TRUE(std::isfinite(ease->getRatio(p))) << b.use << " at " << p;
  }
  EXPECT_NEAR(ease->getRatio(1.0), 1.0, 1e-12) << b.use;
}

// The cargo lift rows are the ones with coinciding breakpoints, at 1 for the out curve and at 0
// for the in-out curve. The last row repeats the numbers of the interrupted elevator with the
// plain in curve, so the same gains are also run through the second half of the range.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameBounce,
    ::testing::Values(BounceParams{"elevator from rest", 0, 0.7, 0.85, 1, 0.1, 0.026, 0},
                      BounceParams{"elevator interrupted", 2, 0, 0.15, 0.3, 0, 0.026, 0.1},
                      BounceParams{"cargo lift from rest", 0, 0.85, 1, 1, 0.026, 0, 0},
                      BounceParams{"cargo lift interrupted", 2, 0, 0, 0.25, 0, 0, 0.026},
                      BounceParams{"switch squash", 0, 0, 0.33, 0.66, 120, -60, 10},
                      BounceParams{"weight scale", 0, 0.33, 0.66, 1, -0.3, 0.12, -0.05},
                      BounceParams{"static in", 1, 0, 0.15, 0.3, 0, 0.026, 0.1}),
                         test_support::PrintedName());

}  // namespace
