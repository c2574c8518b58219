#pragma once
// The base of the components that draw a picture of their object (sprites,
// text meshes). Switching `enabled` off hides it without touching the
// object.

#include "engine/core/component.hpp"
#include "engine/render/drawable.hpp"

namespace engine {

class Renderer : public Component, public Drawable {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  bool IsDrawn() const override;
  int DrawLayer() const override;
  float DrawDepth() const override;

 protected:
  // Local point (z 0) to world, through the object's transform.
  Vector2 ToWorld(Vector2 local) const;
  // The world AABB of a local rectangle.
  Rect WorldRect(const Rect& local) const;

 private:
  bool enabled_ = true;
};

}  // namespace engine
