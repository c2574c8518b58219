#pragma once
// The power curves' arithmetic, shared by Ease::getRatio and the tween
// pass (which computes the common curves without a call through the
// curve): in, out or in-out of r^(power + 1).

namespace Tweening::Easing {

// type: 1 out, 2 in, anything else in-out; power 0 to 4 (any other value
// leaves the base unraised).
inline double PowerCurveRatio(int type, int power, double p) {
  double r;
  if (type == 2) {
    r = p;
  } else if (type == 1) {
    r = 1.0 - p;
  } else {
    r = p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
  }

  switch (power) {
    case 1: r = r * r; break;
    case 2: r = r * r * r; break;
    case 3: r = r * r * r * r; break;
    case 4: r = r * r * r * r * r; break;
    default: break;
  }

  if (type == 2) return r;
  if (type == 1) return 1.0 - r;
  return p < 0.5 ? r / 2.0 : 1.0 - r / 2.0;
}

}  // namespace Tweening::Easing
