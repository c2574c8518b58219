/*
 * Logs a component's problem once per kind: the caller's mask keeps a bit for each, so a repeated
 * kWarnedMass is silent while kWarnedDrag still logs.
 */
#include "engine/physics/physics_limits.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine::physics_limits {

void WarnOnce(std::uint32_t& warned, Warned kind, const Component& component, std::string_view what) {
  if (warned & kind) return;
  warned |= kind;
  log::Warning("Physics: {} on '{}' {}", component.TypeName(), component.gameObject().Path(), what);
}

}  // namespace engine::physics_limits
