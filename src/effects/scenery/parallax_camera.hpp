#pragma once
// ParallaxCamera: gives a scene depth by moving extra background cameras
// more slowly (or faster) than the object it sits on, the root. Each layer
// camera stands at the root's start position plus the root's displacement
// since then times the layer's speed, on all three axes (so a layer camera
// takes the root's depth, not its own).
//
// The layers are placed at the end of the frame, after every late frame,
// so that they follow where the level camera ends once it has been clamped
// into its sections, never where it stood before the clamp.

#include <vector>

#include "effects/scenery/parallax_layer.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class ParallaxCamera : public engine::Behaviour {
 public:
  std::vector<ParallaxLayer> layers;
  engine::Vector3 rootPosition{};

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Takes the current position as the new root and puts every layer camera
  // there.
  void ResetOffsets();
  // Places every layer camera for the root's current position.
  void PlaceLayers();
};
