#include "menus/loading_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"

void LoadingController::OnStarted() {
  engine::Transform* hud = cameraHUD.get();
  if (!hud) {
    engine::log::Warning("LoadingController '{}': no HUD camera set", gameObject().Path());
    return;
  }
  // One overlay, held by the HUD camera and gone with it: a scene that
  // starts again does not stack another on top.
  if (overlay_) return;
  engine::Ref<engine::GameObject> prefab = engine::io::Resources::Load(kOverlayResource);
  if (!prefab) {
    engine::log::Warning("LoadingController: no resource \"{}\"", kOverlayResource);
    return;
  }
  overlay_ = engine::Instantiate(*prefab, hud);
  if (engine::GameObject* o = overlay_.get()) o->transform().SetLocalPosition({0, 0, 0});
}
