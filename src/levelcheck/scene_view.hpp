#pragma once
// What the checks ask of a loaded scene: its components by type, whether it
// is a level, and the level's geometry as boxes in the plane of play (what
// can be stood on, where the reset zones are).

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/bounds.hpp"

namespace levelcheck {

class SceneView {
 public:
  explicit SceneView(const engine::Scene& scene);

  const engine::Scene& scene() const { return scene_; }

  // Every component of (or deriving from) T, inactive objects included, in
  // scene order.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    scene_.ForEachObject([&out](engine::GameObject& g) {
      for (T* c : g.GetComponents<T>()) out.push_back(c);
    });
    return out;
  }

  // A level is a scene with the characters in it (the splash and the
  // selector are not).
  bool IsLevel() const { return isLevel_; }

  struct Box {
    engine::Bounds bounds;
    const engine::GameObject* object = nullptr;
    // Part of a body that moves (an elevator, a crate).
    bool moves = false;
  };
  // The solid colliders of active objects that a character can stand on:
  // not triggers, not the characters' own, not the HUD's.
  const std::vector<Box>& Solids() const { return solids_; }
  // The zones of the reset triggers.
  const std::vector<Box>& ResetZones() const { return resetZones_; }

  // The top of the highest solid under `x` at or below `y` (within
  // `slack` to either side); null when there is none.
  const Box* SolidBelow(float x, float y, float slack = 0, bool staticOnly = false) const;

 private:
  const engine::Scene& scene_;
  bool isLevel_ = false;
  std::vector<Box> solids_;
  std::vector<Box> resetZones_;
};

}  // namespace levelcheck
