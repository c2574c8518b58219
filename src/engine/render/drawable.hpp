#pragma once
// Anything the cameras draw: sprites, text meshes, particle systems. The
// display gathers the drawables of the live scenes, keeps those a camera's
// culling mask and view let through, and paints them farthest first (larger
// world z is farther; equal depths keep scene order).

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Drawable {
 public:
  virtual ~Drawable() = default;
  // Enabled, and its object active in the hierarchy.
  virtual bool IsDrawn() const = 0;
  virtual int DrawLayer() const = 0;
  virtual float DrawDepth() const = 0;
  // The world rectangle it covers (for culling against the view).
  virtual Rect bounds() const = 0;
  virtual void Emit(render::DrawList& out) const = 0;
};

}  // namespace engine
