#pragma once
// A switch's targets as it collects them: Target first, then Targets.

#include <vector>

#include "engine/core/transform.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

namespace levelcheck {

inline std::vector<const engine::Transform*> SwitchTargets(const SwitchControllerBase& s) {
  std::vector<const engine::Transform*> out;
  if (const engine::Transform* t = s.Target.get()) out.push_back(t);
  for (const auto& t : s.Targets)
    if (t.get()) out.push_back(t.get());
  return out;
}

}  // namespace levelcheck
