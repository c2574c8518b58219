#pragma once
// engine::ui::UISystem: the UI toolkit's frame. Right after input it takes
// the frame's pointer (the first touch, or the mouse's first button) and
// presses, updates and releases the topmost clickable item under it; at the
// end of the frame, before drawing, it keeps anchored objects at the edges
// of their camera's view.
//
// Topmost: cameras are tried from the one drawn last (highest depth) down;
// within a camera, among the items whose layer it draws and whose hit box
// holds the point, the nearest to the camera (smallest z) wins, and at equal
// z the later in scene order (drawn on top). So a HUD button wins over a
// world object under it.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_touch.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class UIAnchor;

class UISystem final : public System {
 public:
  UISystem();
  static UISystem& Get();

  int Order() const override { return -800; }  // after input (-1000) and audio
  void BeginFrame() override;
  void EndFrame() override;

  struct Hit {
    UIItem* item = nullptr;
    Camera* camera = nullptr;
    Vector3 world;  // the point in that camera's world
  };
  // The topmost item under a screen point, through the cameras the toolkit
  // takes presses through.
  std::optional<Hit> Raycast(Vector2 screen) const;
  UIItem* RaycastItem(Vector2 screen) const;
  // The topmost item under a screen point as one camera sees it (among the
  // layers of `mask` that it draws), whether or not the toolkit takes
  // presses through that camera: for code that presses items itself, such
  // as the selector's menu camera.
  static UIItem* RaycastThrough(const Camera& camera, Vector2 screen, std::uint32_t mask = ~0u);
  // The item the toolkit's own pointer holds (not those pressed by code).
  UIItem* pressedItem() const { return pressed_.get(); }

  // The cameras presses go through, topmost first, each with the layers it
  // takes presses on.
  struct PressCamera {
    Camera* camera;
    std::uint32_t mask;
  };
  static std::vector<PressCamera> PressCameras();
  // The topmost camera that draws this object (its layer), or null.
  static Camera* CameraFor(const GameObject& object);

 private:
  UITouch TouchFromPointer() const;
  static std::vector<UIItem*> LiveItems();
  // The nearest of `items` under the world point on the layers of `mask`.
  static UIItem* Nearest(const std::vector<UIItem*>& items, const Camera& camera, Vector3 world, std::uint32_t mask);

  Ref<UIItem> pressed_;
  Vector2 lastPosition_;
  // The live scenes' anchors in scene order, gathered again only when the
  // structure changed (a destroyed anchor changes it before it is freed).
  std::vector<UIAnchor*> anchors_;
  std::uint64_t anchorsVersion_ = 0;
};

// The main camera's world-to-screen conversion, for input scripts that give
// world coordinates (the screen point itself when there is no main camera).
Vector2 MainCameraWorldToScreen(Vector3 world);
// Installs it in the input layer (the UI system does so when it starts,
// unless a converter is already there).
void InstallScriptConverter();

}  // namespace engine::ui
