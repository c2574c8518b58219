/*
 * Turns breakpoints and depths into stored arc factors once, at construction, so that each ratio
 * costs a few comparisons and one product. The in and in-out curves store their parameters
 * mirrored, which lets InRatio and OutRatio read the same shape. InRatio(p) equals 1 - OutRatio(1
 * - p), so a change to one arc formula must be made in both.
 */
#include "tween/easing/custom_bounce.hpp"

namespace Tweening::Easing {

double CustomBounceShape::CalculateBounceGain(double pa, double pb, double gain) {
  // The product of the two distances is negative, so a positive gain yields a positive factor: for
  // 0.7, 0.85 and 0.1 it is -0.1 / -0.005625, about 17.8, and the arc bottoms at 0.9.
  const double m = (pa + pb) / 2.0;
  return -gain / ((m - pa) * (m - pb));
}

CustomBounceShape CustomBounceShape::Out(double p1, double p2, double p3, double g1, double g2, double g3) {
  CustomBounceShape s;
  s.a0 = 1.0 / (p1 * p1);
  s.G1 = CalculateBounceGain(p1, p2, g1);
  s.G2 = CalculateBounceGain(p2, p3, g2);
  s.G3 = CalculateBounceGain(p3, 1.0, g3);
  s.P1 = p1;
  s.P2 = p2;
  s.P3 = p3;
  return s;
}

CustomBounceShape CustomBounceShape::MirroredIn(double p1, double p2, double p3, double g1, double g2,
                                                double g3) {
  CustomBounceShape s;
  // Mirroring reverses the order as well as the positions, so p3 becomes P1 and g3 goes to the
  // first arc. With (0, 0.15, 0.3) the stored breakpoints are 0.7, 0.85 and 1.
  s.P1 = 1.0 - p3;
  s.P2 = 1.0 - p2;
  s.P3 = 1.0 - p1;
  s.a0 = 1.0 / (s.P1 * s.P1);
  s.G1 = CalculateBounceGain(s.P1, s.P2, g3);
  s.G2 = CalculateBounceGain(s.P2, s.P3, g2);
  s.G3 = CalculateBounceGain(s.P3, 1.0, g1);
  return s;
}

double CustomBounceShape::OutRatio(double p) const {
  // Tested from the last breakpoint down with strict comparisons, so an empty arc is never picked:
  // when P2 equals P3, anything above P2 has already matched here.
  if (p > P3) return (p - 1.0) * (p - P3) * G3 + 1.0;
  if (p > P2) return (p - P3) * (p - P2) * G2 + 1.0;
  if (p > P1) return (p - P2) * (p - P1) * G1 + 1.0;
  return a0 * p * p;
}

double CustomBounceShape::InRatio(double p) const {
  const double q = 1.0 - p;
  // The mirrored form of the OutRatio arc with its 1 cancelled out; in the default shape p = 0.225
  // gives q = 0.775 and a bump of 0.1.
  if (q > P3) return -((q - 1.0) * (q - P3) * G3);
  if (q > P2) return -((q - P3) * (q - P2) * G2);
  if (q > P1) return -((q - P2) * (q - P1) * G1);
  return 1.0 - a0 * q * q;
}

CustomBounceOut::CustomBounceOut(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::Out(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceOut>& CustomBounceOut::ease() {
  // With p3 = 1 the last arc is empty and G3 is 0/0; p > P3 stays false up to p = 1, so it goes
  // unread.
  static const std::shared_ptr<CustomBounceOut> instance = std::make_shared<CustomBounceOut>(0.7, 0.85, 1, 0.1, 0.026, 0);
  return instance;
}

double CustomBounceOut::getRatio(double p) const { return _shape.OutRatio(p); }

CustomBounceIn::CustomBounceIn(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::MirroredIn(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceIn>& CustomBounceIn::ease() {
  static const std::shared_ptr<CustomBounceIn> instance = std::make_shared<CustomBounceIn>(0, 0.15, 0.3, 0, 0.026, 0.1);
  return instance;
}

double CustomBounceIn::getRatio(double p) const { return _shape.InRatio(p); }

CustomBounceInOut::CustomBounceInOut(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::MirroredIn(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceInOut>& CustomBounceInOut::ease() {
  static const std::shared_ptr<CustomBounceInOut> instance = std::make_shared<CustomBounceInOut>(0, 0.15, 0.3, 0, 0.026, 0.1);
  return instance;
}

double CustomBounceInOut::getRatio(double p) const { return p < 0.5 ? _shape.InRatio(p) : _shape.OutRatio(p); }

}  // namespace Tweening::Easing
