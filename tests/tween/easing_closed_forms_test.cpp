// The standard curves against the classic (t, b, c, d) formulas, written
// out here independently of the game's curves, over the whole 0..1 range.
// The elastic curves are compared inside the range only: the classic ones
// pin their two ends to exactly b and b + c, ours do not (a tween never
// asks a curve at its ends).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tween/easing/back.hpp"
#include "tween/easing/bounce.hpp"
#include "tween/easing/ease.hpp"
#include "tween/easing/elastic.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"
#include "../support/case_names.hpp"

namespace {

using namespace Tweening::Easing;

// Samples each curve in steps of a thousandth and compares it with a reference formula that takes
// time, start, change and duration. A table row pairs a function that fetches the curve with a
// lambda that calls the formula for a start of 0, a change of 1 and a duration of 1, so the
// formula returns a bare ratio. The row also says whether the two ends take part. The references
// share only this constant and the elastic phase helper, and use nothing from the curves under
// test.
constexpr double kPi = 3.14159265358979323846;

namespace classic {

double inQuad(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double outQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double inOutQuad(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  --t;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
// The cosine falls from 1 to 0, so the curve is built downwards from c and needs the extra + c to
// start at b.
double inSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }
double outSine(double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }
double inOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }

// The result stays below b until t passes s / (s + 1), about 0.63 for the default s, and only then
// rises towards b + c.
double inBack(double t, double b, double c, double d, double s = 1.70158) {
  t /= d;
  return c * t * t * ((s + 1) * t - s) + b;
}
// t is shifted to run from -1 to 0, so the squared term vanishes at the end and leaves exactly c +
// b.
double outBack(double t, double b, double c, double d, double s = 1.70158) {
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

// Four parabolas that meet at the full value. 7.5625 is 2.75 squared, so the first reaches 1 at t
// = 1 / 2.75. The branches must stay in this order, as each tests only its upper bound.
double outBounce(double t, double b, double c, double d) {
  t /= d;
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    // Moves the origin to the middle of the arc, where it dips to .75. At its edges t is 0.5 /
    // 2.75 away, which adds .25 and brings it back to 1. The later arcs work the same way with
    // smaller dips.
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
// The out curve run backwards in time and subtracted from the change. The inner call gets a start
// of 0 so that b is added only once.
double inBounce(double t, double b, double c, double d) { return c - outBounce(d - t, 0, c, d) + b; }
// Each half runs at double speed and half height; the second also starts from half the change.
double inOutBounce(double t, double b, double c, double d) {
  if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
  return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}

// The time shift that makes the sine term equal c when the oscillation is at full strength. With a
// equal to c it is a quarter period, 0.075 for p = 0.3. An amplitude smaller than c in size makes
// asin return not-a-number.
double phase(double c, double a, double p) { return p / (2 * kPi) * std::asin(c / a); }

double inElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  const double s = phase(c, a, p);
  t -= 1;
  // t was divided by d for the power of two, but s and p are in units of time, so it is multiplied
  // by d again inside the sine.
  return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double outElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  t /= d;
  // Without this check the decayed sine would remain at the end, up to a / 1024 away from b + c.
  if (t == 1) return b + c;
  const double s = phase(c, a, p);
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
// Time runs over 0..2 and the halves join at t = 1, where both formulas give b + c / 2.
double inOutElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  t /= d / 2;
  if (t == 2) return b + c;
  const double s = phase(c, a, p);
  if (t < 1) {
    t -= 1;
    return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  }
  t -= 1;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

}  // namespace classic

// One curve with its reference. The curve is held as a function, so it is fetched inside the
// running test and not while the table is built.
struct ClosedForm {
  const char* name;
  std::function<std::shared_ptr<Ease>()> curve;
  std::function<double(double)> reference;  // at progress p, b = 0, c = 1, d = 1
  bool endsPinned;                          // compare at p = 0 and 1 too
};

void PrintTo(const ClosedForm& c, std::ostream* os) { *os << c.name; }

class StandardCurve : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(StandardCurve, MatchesTheClassicFormula) {
  const ClosedForm& c = GetParam();
  const auto curve = c.curve();
  // Rows without pinned ends run from 0.001 to 0.999, which leaves out the two points where the
  // elastic references return early.
  const int from = c.endsPinned ? 0 : 1;
  const int to = c.endsPinned ? 1000 : 999;
  for (int i = from; i <= to; ++i) {
    // Divided afresh from the integer at each step, so rounding errors do not build up and the
    // last pinned point is exactly 1.
    const double p = i / 1000.0;
    EXPECT_NEAR(curve->getRatio(p), c.reference(p), 1e-6) << c.name << " at " << p;
  }
}

// Tuned rows must give the same parameters to the curve and to its reference. The plain elastic
// rows spell out amplitude 1 and period 0.3, so they also fix the defaults of those curves.
INSTANTIATE_TEST_SUITE_P(
    Classic, StandardCurve,
    ::testing::Values(
        ClosedForm{"QuadIn", [] { return Quad::easeIn(); }, [](double p) { return classic::inQuad(p, 0, 1, 1); }, true},
        ClosedForm{"QuadOut", [] { return Quad::easeOut(); }, [](double p) { return classic::outQuad(p, 0, 1, 1); }, true},
        ClosedForm{"QuadInOut", [] { return Quad::easeInOut(); },
                   [](double p) { return classic::inOutQuad(p, 0, 1, 1); }, true},
        ClosedForm{"SineIn", [] { return Sine::easeIn(); }, [](double p) { return classic::inSine(p, 0, 1, 1); }, true},
        ClosedForm{"SineOut", [] { return Sine::easeOut(); }, [](double p) { return classic::outSine(p, 0, 1, 1); }, true},
        ClosedForm{"SineInOut", [] { return Sine::easeInOut(); },
                   [](double p) { return classic::inOutSine(p, 0, 1, 1); }, true},
        ClosedForm{"BackIn", [] { return Back::easeIn(); }, [](double p) { return classic::inBack(p, 0, 1, 1); }, true},
        ClosedForm{"BackOut", [] { return Back::easeOut(); }, [](double p) { return classic::outBack(p, 0, 1, 1); }, true},
        ClosedForm{"BackInTuned", [] { return std::make_shared<BackIn>(3.0f); },
                   [](double p) { return classic::inBack(p, 0, 1, 1, 3.0); }, true},
        ClosedForm{"BackOutTuned", [] { return std::make_shared<BackOut>(0.5f); },
                   [](double p) { return classic::outBack(p, 0, 1, 1, 0.5); }, true},
        ClosedForm{"BounceIn", [] { return Bounce::easeIn(); }, [](double p) { return classic::inBounce(p, 0, 1, 1); }, true},
        ClosedForm{"BounceOut", [] { return Bounce::easeOut(); }, [](double p) { return classic::outBounce(p, 0, 1, 1); }, true},
        ClosedForm{"BounceInOut", [] { return Bounce::easeInOut(); },
                   [](double p) { return classic::inOutBounce(p, 0, 1, 1); }, true},
        ClosedForm{"ElasticIn", [] { return Elastic::easeIn(); },
                   [](double p) { return classic::inElastic(p, 0, 1, 1, 1, 0.3); }, false},
        ClosedForm{"ElasticOut", [] { return Elastic::easeOut(); },
                   [](double p) { return classic::outElastic(p, 0, 1, 1, 1, 0.3); }, false},
        ClosedForm{"ElasticInOut", [] { return Elastic::easeInOut(); },
                   [](double p) { return classic::inOutElastic(p, 0, 1, 1, 1, 0.3); }, false},
        ClosedForm{"ElasticOutTuned", [] { return ElasticOut::config(2.5, 0.45); },
                   [](double p) { return classic::outElastic(p, 0, 1, 1, 2.5, 0.45); }, false},
        ClosedForm{"ElasticInOutTuned", [] { return ElasticInOut::config(1.5, 0.45); },
                   [](double p) { return classic::inOutElastic(p, 0, 1, 1, 1.5, 0.45); }, false}),
                         test_support::PrintedName());

}  // namespace
