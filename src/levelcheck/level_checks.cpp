#include "levelcheck/level_checks.hpp"

#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_check_registry.hpp"

namespace levelcheck {

void RegisterLevelChecks() {
  SceneCheckRegistry& registry = SceneCheckRegistry::Instance();
  registry.Add("hub switch ids", &CheckHubSwitchIds);
  registry.Add("hub tables", &CheckHubTables);
  registry.Add("interaction reach", &CheckInteractionReach);
  registry.Add("section characters", &CheckSectionCharacters);
  registry.Add("asset names", &CheckAssetNames);
  registry.Add("targets", &CheckTargets);
  registry.Add("child names", &CheckChildNames);
  registry.Add("level exit", &CheckLevelExit);
  registry.Add("section checkpoints", &CheckSectionCheckpoints);
  registry.Add("drop resets", &CheckDropResets);
}

}  // namespace levelcheck
