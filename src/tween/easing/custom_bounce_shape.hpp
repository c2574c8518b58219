#pragma once
// The stored form of a tunable bounce: a parabola from 0 up to 1 at P1,
// then three parabolic arcs below 1 (P1 to P2, P2 to P3, P3 to 1), each
// reaching its depth at its middle.
//
// Breakpoints may coincide (a first breakpoint of 0, a last of 1): the
// gains of empty arcs then come out as IEEE infinities or not-a-number and
// are stored as such. The arcs they belong to are never reached for
// progress in 0..1, so they are never read there.

namespace Tweening::Easing {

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

}  // namespace Tweening::Easing
