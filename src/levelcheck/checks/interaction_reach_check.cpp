// A character works a switch from its interaction points (children named
// "ActivatePosition", "DeactivatePosition", "InteractPosition"): it walks
// there on the ground and must then have its feet within reach of the
// point. A point floating above the ground, or over none, is a switch no
// one can work.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/states/character_activating_switch.hpp"
#include "characters/states/operating_state.hpp"
#include "characters/states/tuxa_activating_hand_switch.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

namespace levelcheck {
namespace {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

bool IsInteractionPoint(std::string_view name) {
  return name == "ActivatePosition" || name == "DeactivatePosition" || name == "InteractPosition";
}

void Points(const engine::Transform& t, std::vector<const engine::Transform*>& out) {
  for (const engine::Transform* child : t.children()) {
    if (IsInteractionPoint(child->gameObject().name())) out.push_back(child);
    Points(*child, out);
  }
}

}  // namespace

void CheckInteractionReach(const SceneView& scene, Warnings& warnings) {
  if (!scene.IsLevel()) return;
  const float reach = std::max(CS::CharacterActivatingSwitch::kVerticalReach, CS::TuxaActivatingHandSwitch::kVerticalReach);
  const float aside = CS::OperatingState::kHorizontalReach;
  for (SwitchControllerBase* s : scene.All<SwitchControllerBase>()) {
    if (!s->gameObject().activeInHierarchy()) continue;
    std::vector<const engine::Transform*> points;
    Points(s->transform(), points);
    for (const engine::Transform* point : points) {
      const engine::Vector3 p = point->position();
      const SceneView::Box* ground = scene.SolidBelow(p.x, p.y + reach, aside);
      const std::string name = point->gameObject().name();
      if (!ground) {
        warnings.Add(*s, "", fmt::format("no ground under its interaction point '{}' (x {}, y {}): no character can "
                                         "stand there to work it",
                                         name, p.x, p.y));
      } else if (const float height = p.y - ground->bounds.max().y; height > reach) {
        warnings.Add(*s, "", fmt::format("its interaction point '{}' is {} units above the ground '{}'; a character "
                                         "reaches {}",
                                         name, std::round(height), ground->object->Path(), reach));
      }
    }
  }
}

}  // namespace levelcheck
