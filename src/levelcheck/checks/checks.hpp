#pragma once
// The game's own scene checks, one file each (see level_checks.cpp for
// what each reports).

#include "levelcheck/scene_warning.hpp"

namespace levelcheck {

class SceneView;

void CheckHubSwitchIds(const SceneView& scene, Warnings& warnings);
void CheckHubTables(const SceneView& scene, Warnings& warnings);
void CheckInteractionReach(const SceneView& scene, Warnings& warnings);
void CheckSectionCharacters(const SceneView& scene, Warnings& warnings);
void CheckAssetNames(const SceneView& scene, Warnings& warnings);
void CheckTargets(const SceneView& scene, Warnings& warnings);
void CheckChildNames(const SceneView& scene, Warnings& warnings);
void CheckLevelExit(const SceneView& scene, Warnings& warnings);
void CheckSectionCheckpoints(const SceneView& scene, Warnings& warnings);
void CheckDropResets(const SceneView& scene, Warnings& warnings);

}  // namespace levelcheck
