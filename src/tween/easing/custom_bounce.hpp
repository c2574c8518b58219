#pragma once
// The tunable bounces. CustomBounceOut rises as a parabola to 1 at p1, then
// dips below 1 by g1, g2 and g3 in the arcs p1..p2, p2..p3 and p3..1.
// CustomBounceIn takes its parameters in its own time order (bumps above 0
// of heights g1, g2 and g3 ending at p1, p2 and p3, then a rise to 1) and is
// stored as the mirrored bounce-out. CustomBounceInOut, for a motion that
// interrupts another, is built like CustomBounceIn and follows the in-curve
// below p = 0.5 and the out-curve of the same stored shape from 0.5.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

// The stored form of a tunable bounce: a parabola from 0 up to 1 at P1,
// then three parabolic arcs below 1 (P1 to P2, P2 to P3, P3 to 1), each
// reaching its depth at its middle.
//
// Breakpoints may coincide (a first breakpoint of 0, a last of 1): the
// gains of empty arcs then come out as IEEE infinities or not-a-number and
// are stored as such. The arcs they belong to are never reached for
// progress in 0..1, so they are never read there.
struct CustomBounceShape {
  double a0 = 0.0;
  double G1 = 0.0;
  double G2 = 0.0;
  double G3 = 0.0;
  double P1 = 0.0;
  double P2 = 0.0;
  double P3 = 0.0;

  // -gain / ((m - pa)(m - pb)) with m the middle of pa..pb: the factor that
  // makes the arc through pa and pb reach `gain` at its middle.
  static double CalculateBounceGain(double pa, double pb, double gain);

  // An out-curve: rises to 1 at p1, dips g1, g2, g3 in the arcs ending at
  // p2, p3 and 1.
  static CustomBounceShape Out(double p1, double p2, double p3, double g1, double g2, double g3);
  // An in-curve given in its own time order (bumps g1, g2, g3 ending at p1,
  // p2, p3, then the rise to 1), stored as the mirrored out-curve.
  static CustomBounceShape MirroredIn(double p1, double p2, double p3, double g1, double g2, double g3);

  double OutRatio(double p) const;
  double InRatio(double p) const;
};

class CustomBounceOut : public Ease {
 public:
  CustomBounceOut(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0.7, 0.85, 1, 0.1, 0.026, 0).
  static const std::shared_ptr<CustomBounceOut>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

// CustomBounceIn(1, 1, 1, 1, 1, 1) is the parabola 4p(1 - p), the
// characters' jump arc; at p = 1 exactly it is not a number (0 times
// infinity), which its callers read as 0.
class CustomBounceIn : public Ease {
 public:
  CustomBounceIn(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0, 0.15, 0.3, 0, 0.026, 0.1).
  static const std::shared_ptr<CustomBounceIn>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

// Both halves read the plain progress, so the curve steps at 0.5 (for
// ease(): from about 0.4898 to about 0.5102); the step is kept, as the
// elevators move with it.
class CustomBounceInOut : public Ease {
 public:
  CustomBounceInOut(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0, 0.15, 0.3, 0, 0.026, 0.1).
  static const std::shared_ptr<CustomBounceInOut>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

}  // namespace Tweening::Easing
