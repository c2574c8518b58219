#pragma once
// The parts of a lever switch with a lamp: the lever ("Manopla") with its
// two poses, the lamp ("LuzSpirte") and its glow ("LuzAura"), and the
// sprite ids lever and lamp show on and off. The crank lever, the airport
// lever and the one-position lever share it; each names its own sprites.
// Missing parts are logged once at set-up and then left alone.

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

struct LeverLook {
  struct SpriteNames {
    std::string activatedLeaver;
    std::string deactivatedLeaver;
    std::string activatedLight;
    std::string deactivatedLight;
  };

  // The glow on and off: green and red at half alpha.
  static constexpr engine::Color kGlowOn{0, 1, 0, 0.5f};
  static constexpr engine::Color kGlowOff{1, 0, 0, 0.5f};

  engine::Ref<engine::Transform> leaver;
  engine::Ref<engine::Transform> activatedLeaverTransform;
  engine::Ref<engine::Transform> deactivatedLeaverTransform;
  engine::Ref<engine::Sprite> leaverSprite;
  engine::Ref<engine::Sprite> lightSprite;
  engine::Ref<engine::Sprite> brightSprite;
  int activated_leaverSpriteId = -1;
  int deactivated_leaverSpriteId = -1;
  int activated_lightSpriteId = -1;
  int deactivated_lightSpriteId = -1;
  SpriteNames names;

  // Finds the parts among the direct children of `root` and looks the ids
  // up in the lever's and the lamp's collections.
  void Find(engine::Transform& root, SpriteNames spriteNames);
  // Snaps the lever to a pose: world position and rotation.
  void SnapTo(bool activated) const;
  // Snaps the lever to a pose: local position and local rotation.
  void SnapLocalTo(bool activated) const;
  // Lever and lamp sprites and the glow colour of one state.
  void Show(bool on) const;
  engine::Transform* Pose(bool activated) const;
};
