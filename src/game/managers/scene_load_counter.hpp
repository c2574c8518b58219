#pragma once
// Which scene is current, as an id that changes with every scene the
// engine swaps in (through LevelManager or not) and is never reused in the
// process. Services that keep per-level data (the checkpoint, the
// controller look-ups' error reports) compare it to notice that the level
// they were filled in is gone.

#include <cstdint>

#include "engine/core/runtime.hpp"

namespace Assets::Scripts::Managers {

class SceneLoadCounter final : public engine::System {
 public:
  SceneLoadCounter();
  void OnSceneLoaded(engine::Scene&) override;

  // The id of the current scene (installs the counter into the runtime on
  // first use).
  static std::uint64_t Current();

 private:
  std::uint64_t current_;
};

}  // namespace Assets::Scripts::Managers
