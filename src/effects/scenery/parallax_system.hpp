#pragma once
// The engine hook that places the parallax layers once per frame, after
// every behaviour's late frame and before drawing.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"

class ParallaxCamera;

class ParallaxSystem : public engine::System {
 public:
  // Before the display (1000) draws.
  int Order() const override { return 900; }
  void EndFrame() override;

  void Add(ParallaxCamera& parallax);
  void Remove(ParallaxCamera& parallax);

 private:
  std::vector<engine::Ref<ParallaxCamera>> parallaxes_;
};
