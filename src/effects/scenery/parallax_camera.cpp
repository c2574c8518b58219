/*
 * Registers with ParallaxSystem while enabled and derives each layer's position afresh from the
 * root's total displacement, so no error builds up from frame to frame.
 */
#include "effects/scenery/parallax_camera.hpp"

#include "effects/scenery/parallax_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

void ParallaxCamera::OnStarted() {
  rootPosition = transform().position();
  for (auto& layer : layers)
    if (engine::Camera* camera = layer.camera.get()) layer.transform = engine::RefTo(camera->transform());
}

void ParallaxCamera::OnEnabled() { engine::Runtime::Instance().GetSystem<ParallaxSystem>().Add(*this); }

void ParallaxCamera::OnDisabled() {
  // Does nothing when no system is found, rather than asking for one with GetSystem.
  if (auto* system = engine::Runtime::Instance().FindSystem<ParallaxSystem>()) system->Remove(*this);
}

void ParallaxCamera::OnDestroyed() { OnDisabled(); }

void ParallaxCamera::ResetOffsets() {
  // Must precede PlaceLayers: the offset is then zero and every layer lands on the root.
  rootPosition = transform().position();
  PlaceLayers();
}

void ParallaxCamera::PlaceLayers() {
  const engine::Vector3 offset = transform().position() - rootPosition;
  // A root moved by 10 shifts a layer of speed 0.5 by 5; layers without a camera are skipped.
  for (const auto& layer : layers)
    if (engine::Transform* t = layer.transform.get()) t->SetPosition(rootPosition + offset * layer.speed);
}
