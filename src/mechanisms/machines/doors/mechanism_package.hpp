#pragma once
// What the doors, the gate, the bridge and the elevators read from a
// command package. Every key is optional; a value of the wrong kind counts
// as absent (a switch's level data must not be able to break a mechanism),
// and where it cannot be read at all that is logged with the object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace engine {
class Component;
class ParticleSystem;
class Transform;
}  // namespace engine

struct MechanismPackage {
  MechanismPackage() = delete;

  // "@ignoreCheckpoint" through a boolean conversion (the text "true"
  // reads true); false when absent or not convertible.
  static bool IgnoreCheckpoint(const engine::ValueMapPtr& package, const engine::Component& reader);
  // "@onComplete" when it holds a callback; null otherwise.
  static engine::CallbackPtr OnComplete(const engine::ValueMapPtr& package);
  // "Action" when it holds a text; "WTF Bro?" otherwise.
  static std::string Action(const engine::ValueMapPtr& package);
  // An integer key ("stop"), when present and convertible.
  static std::optional<int> Int(const engine::ValueMapPtr& package, std::string_view key,
                                const engine::Component& reader);
  // A boolean key ("state"), when present and convertible.
  static std::optional<bool> Bool(const engine::ValueMapPtr& package, std::string_view key,
                                  const engine::Component& reader);
  // "Gears": the transforms of the list (other entries are skipped).
  static std::vector<engine::Ref<engine::Transform>> Gears(const engine::ValueMapPtr& package);
  // "Particles": the particle systems of the list.
  static std::vector<engine::Ref<engine::ParticleSystem>> Particles(const engine::ValueMapPtr& package);
};
