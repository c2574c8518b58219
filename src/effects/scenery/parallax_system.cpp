#include "effects/scenery/parallax_system.hpp"

#include <algorithm>

#include "effects/scenery/parallax_camera.hpp"

void ParallaxSystem::EndFrame() {
  // A copy: placing a layer never adds or removes parallaxes, but a handle
  // may have expired since.
  std::erase_if(parallaxes_, [](const auto& p) { return p.expired(); });
  for (const auto& p : std::vector<engine::Ref<ParallaxCamera>>(parallaxes_))
    if (ParallaxCamera* parallax = p.get(); parallax && parallax->started()) parallax->PlaceLayers();
}

void ParallaxSystem::Add(ParallaxCamera& parallax) {
  if (std::none_of(parallaxes_.begin(), parallaxes_.end(), [&](const auto& p) { return p.get() == &parallax; }))
    parallaxes_.push_back(engine::RefTo(parallax));
}

void ParallaxSystem::Remove(ParallaxCamera& parallax) {
  std::erase_if(parallaxes_, [&](const auto& p) { return p.expired() || p.get() == &parallax; });
}
