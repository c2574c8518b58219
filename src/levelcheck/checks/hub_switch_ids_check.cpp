// A switch that sends to a command hub sets one bit of the hub's mask by
// its SwitchId (1 to the hub's number of activators). Id 0, the default,
// switches the hub itself on and off instead: with other activators on the
// hub that is almost always an id left unset.

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/checks/switch_targets.hpp"
#include "levelcheck/scene_view.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/commands/command_receivers.hpp"

namespace levelcheck {

void CheckHubSwitchIds(const SceneView& scene, Warnings& warnings) {
  for (SwitchControllerBase* s : scene.All<SwitchControllerBase>()) {
    for (const engine::Transform* target : SwitchTargets(*s)) {
      auto* hub = dynamic_cast<CommandHubController*>(CommandReceivers::Of(target).get());
      if (!hub) continue;
      const std::string where = hub->gameObject().Path();
      const int count = hub->NumberOfActivators;
      if (s->SwitchId == 0 && count > 0) {
        warnings.Add(*s, "SwitchId",
                     fmt::format("0 switches the hub '{}' on and off rather than setting one of its {} activators "
                                 "(ids 1 to {})",
                                 where, count, count));
      } else if (s->SwitchId < 0 || s->SwitchId > count) {
        warnings.Add(*s, "SwitchId",
                     fmt::format("{} is none of the hub '{}''s activators (ids 1 to {}); the hub ignores it",
                                 s->SwitchId, where, count));
      }
    }
  }
}

}  // namespace levelcheck
