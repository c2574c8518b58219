#pragma once
// The scene check: a list of small checks, each a function over a loaded
// scene that has not started yet, run one after the other. A behaviour's
// author adds a check for a mistake its data invites beside the behaviour
// (see RegisterLevelChecks for the game's own).
//
// The check runs when a scene is loaded in a debug build, on the command
// line (tuxadruvqub --check-scene NAME) and over every shipped scene in the
// tests.

#include <string>
#include <vector>

#include "levelcheck/scene_warning.hpp"

namespace engine {
class Scene;
}

namespace levelcheck {

class SceneView;

using SceneCheck = void (*)(const SceneView& scene, Warnings& warnings);

class SceneCheckRegistry {
 public:
  static SceneCheckRegistry& Instance();

  // A check of that name is added once; adding it again changes nothing.
  void Add(std::string name, SceneCheck check);

  struct Entry {
    std::string name;
    SceneCheck check;
  };
  const std::vector<Entry>& checks() const { return checks_; }

 private:
  std::vector<Entry> checks_;
};

// Every registered check over `scene`, in registration order.
std::vector<SceneWarning> CheckScene(const engine::Scene& scene);

}  // namespace levelcheck
