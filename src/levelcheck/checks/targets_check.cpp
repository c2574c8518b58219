// References a mechanism follows at run time without complaint when they
// lead nowhere useful: a switch or a hub target that takes no commands (the
// command is dropped), an empty entry in a list of targets, a switch that
// commands nothing and that no trigger watches, a trigger constraint
// whose target has no state to test (it never holds).

#include <fmt/format.h>

#include <cstddef>
#include <set>

#include "engine/core/game_object.hpp"
#include "game/core/i_trackable.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/checks/switch_targets.hpp"
#include "levelcheck/scene_view.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/commands/command_receivers.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace levelcheck {
namespace {

void TargetList(const engine::Component& owner, const char* field,
                const std::vector<engine::Ref<engine::Transform>>& targets, Warnings& warnings) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const engine::Transform* t = targets[i].get();
    if (!t) {
      warnings.Add(owner, field, fmt::format("entry {} is empty", i));
    } else if (!CommandReceivers::Of(t)) {
      warnings.Add(owner, field,
                   fmt::format("entry {}: '{}' takes no commands; what is sent to it is dropped", i,
                               t->gameObject().Path()));
    }
  }
}

}  // namespace

void CheckTargets(const SceneView& scene, Warnings& warnings) {
  std::set<const engine::GameObject*> watched;
  for (TriggerControllerBase* trigger : scene.All<TriggerControllerBase>()) {
    for (std::size_t i = 0; i < trigger->Constraints.size(); ++i) {
      const engine::Transform* t = trigger->Constraints[i].Target.get();
      if (!t) {
        warnings.Add(*trigger, "Constraints", fmt::format("constraint {} has no target; it never holds", i));
        continue;
      }
      watched.insert(&t->gameObject());
      if (!t->gameObject().GetComponent<Assets::Scripts::Core::ITrackable>()) {
        warnings.Add(*trigger, "Constraints",
                     fmt::format("constraint {}: '{}' has no state to test; it never holds", i, t->gameObject().Path()));
      }
    }
  }
  for (SwitchControllerBase* s : scene.All<SwitchControllerBase>()) {
    if (const engine::Transform* t = s->Target.get(); t && !CommandReceivers::Of(t)) {
      warnings.Add(*s, "Target", fmt::format("'{}' takes no commands; what is sent to it is dropped", t->gameObject().Path()));
    }
    TargetList(*s, "Targets", s->Targets, warnings);
    if (SwitchTargets(*s).empty() && !watched.count(&s->gameObject())) {
      warnings.Add(*s, "Targets", "the switch commands nothing and no trigger watches it");
    }
  }
  for (CommandHubController* hub : scene.All<CommandHubController>()) TargetList(*hub, "Targets", hub->Targets, warnings);
}

}  // namespace levelcheck
