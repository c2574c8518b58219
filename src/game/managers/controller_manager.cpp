/*
 * Finds the scene's controllers and HUD objects by name and keeps the components found in slots.
 * HUD searches start from the camera controller, so they depend on the Camera slot being
 * resolvable first. A failed search returns null, and faults in the scene data go through
 * ReportOnce, which keeps repeated calls from repeating the message.
 */
#include "game/managers/controller_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/scene_load_counter.hpp"
#include "game/utils/transform_extension.hpp"

namespace Assets::Scripts::Managers {

void ControllerManager::Init() {
  Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
      [this](const std::string&, const std::string&) { ClearCache(); });
}

void ControllerManager::ClearCache() {
  for (auto& slot : slots_) slot.reset();
  // Forgetting the reported texts too lets the same fault be logged again after the next load
  // request.
  reported_.clear();
}

Core::ICameraViews* ControllerManager::CameraViews() {
  auto& slot = slots_[Index(Slot::Camera)];
  // The slot holds a plain component, so the cast crosses to the interface; an empty slot casts to
  // null and falls through to the search.
  if (auto* held = dynamic_cast<Core::ICameraViews*>(slot.get())) return held;
  Core::ICameraViews* views = nullptr;
  if (engine::GameObject* child = FindControllerObject("CameraController")) {
    views = child->GetComponent<Core::ICameraViews>();
    if (!views) ReportMissingComponent(*child, "CameraController");
  }
  // Storing null only empties the slot, so the next call searches again.
  Store(Slot::Camera, views);
  return views;
}

engine::GameObject* ControllerManager::FindControllerObject(const std::string& name) {
  engine::GameObject* controllers = engine::FindGameObject(kControllersObjectName);
  if (!controllers) return nullptr;  // a scene without controllers (the menus)
  // A direct child only: the name is not a path.
  for (engine::Transform* child : controllers->transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  ReportOnce(fmt::format("ControllerManager: \"{}\" has no child \"{}\"", controllers->Path(), name));
  return nullptr;
}

engine::GameObject* ControllerManager::FindHudObject(std::string_view pattern) {
  Core::ICameraViews* views = CameraViews();
  engine::Camera* hud = views ? views->HudCamera() : nullptr;
  // No log here: CameraViews has already reported a missing controller where "Controllers" exists.
  if (!hud) return nullptr;
  engine::Transform* found = Utils::TransformExtension::FindChildRecursive(hud->transform(), pattern);
  if (!found) {
    ReportOnce(fmt::format("ControllerManager: nothing below the HUD camera \"{}\" matches \"{}\"",
                           hud->gameObject().Path(), pattern));
    return nullptr;
  }
  return &found->gameObject();
}

void ControllerManager::ReportMissingComponent(const engine::GameObject& object, const std::string& typeName) {
  ReportOnce(fmt::format("ControllerManager: \"{}\" has no {}", object.Path(), typeName));
}

void ControllerManager::ReportOnce(const std::string& text) {
  // A getter asked every frame must not flood the log: once per scene.
  const std::uint64_t scene = SceneLoadCounter::Current();
  if (scene != reportedScene_) {
    reported_.clear();
    reportedScene_ = scene;
  }
  // The insert succeeds only for a text not yet seen in this scene, so two faults with different
  // paths or names each get one line.
  if (reported_.insert(text).second) engine::log::Error(text);
}

}  // namespace Assets::Scripts::Managers
