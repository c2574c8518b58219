#include "effects/scenery/track_scroll.hpp"

#include <cmath>

namespace scenery {

float WrapTrackOffset(float offset, float tileWidth) {
  if (!(tileWidth > 0) || !std::isfinite(offset)) return 0;
  float r = std::fmod(offset, tileWidth);
  if (r < 0) r += tileWidth;
  // fmod of a tiny negative value can round up to the width itself.
  if (r >= tileWidth) r = 0;
  return r;
}

}  // namespace scenery
