// A command hub picks the row of CommandValuesTable by the mask of its
// switches: it needs one row per combination (2 to the number of
// activators), each with one value per target. A short table only shows
// up as an error when the missing row is first asked for.

#include <fmt/format.h>

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"

namespace levelcheck {

void CheckHubTables(const SceneView& scene, Warnings& warnings) {
  for (CommandHubController* hub : scene.All<CommandHubController>()) {
    const int count = hub->NumberOfActivators;
    if (count < 0 || count > CommandHubController::kMaxActivators) {
      warnings.Add(*hub, "NumberOfActivators",
                   fmt::format("{} activators; a hub tracks 0 to {}", count, CommandHubController::kMaxActivators));
      continue;
    }
    const std::size_t rows = std::size_t{1} << static_cast<unsigned>(count);
    if (hub->CommandValuesTable.size() != rows) {
      warnings.Add(*hub, "CommandValuesTable",
                   fmt::format("{} rows for {} activators; the hub needs {} (one per combination of its switches)",
                               hub->CommandValuesTable.size(), count, rows));
    }
    const std::size_t targets = hub->Targets.size();
    for (std::size_t i = 0; i < hub->CommandValuesTable.size(); ++i) {
      const std::size_t columns = hub->CommandValuesTable[i].Columns.size();
      if (columns != targets) {
        warnings.Add(*hub, "CommandValuesTable",
                     fmt::format("row {} has {} values for {} targets", i, columns, targets));
      }
    }
    if (static_cast<int>(hub->DefaultActivatorStates.size()) != count) {
      warnings.Add(*hub, "DefaultActivatorStates",
                   fmt::format("{} states for {} activators", hub->DefaultActivatorStates.size(), count));
    }
    const std::size_t defaults = hub->DefaultCommandValues.Columns.size();
    if (defaults != 0 && defaults != targets) {
      warnings.Add(*hub, "DefaultCommandValues", fmt::format("{} values for {} targets", defaults, targets));
    }
  }
}

}  // namespace levelcheck
