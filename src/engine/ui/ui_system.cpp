/*
 * Drives the UI toolkit once per frame from the pointer and the cameras. BeginFrame builds a touch
 * record, finds the item under a new press by trying cameras from the highest depth down, and
 * steers that one item until the pointer goes up. EndFrame repositions the active anchors. Between
 * frames the system keeps the pressed item, the last pointer position and a cached anchor list
 * tied to the runtime's structure version.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_anchor.hpp"
#include "engine/ui/ui_camera.hpp"

namespace engine::ui {

Vector2 MainCameraWorldToScreen(Vector3 world) {
  Camera* c = Camera::main();
  return c ? c->WorldToScreenPoint(world).xy() : world.xy();
}

void InstallScriptConverter() { Input::Get().SetWorldToScreen(&MainCameraWorldToScreen); }

UISystem::UISystem() {
  // A converter installed earlier is left in place.
  if (!Input::Get().worldToScreen()) InstallScriptConverter();
}

UISystem& UISystem::Get() { return Runtime::Instance().GetSystem<UISystem>(); }

std::vector<UISystem::PressCamera> UISystem::PressCameras() {
  std::vector<Camera*> cameras = Camera::allCameras();
  // The stable sort keeps cameras of equal depth in their listed order, which agrees with
  // CameraFor, where the first of equals wins.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  std::vector<PressCamera> marked, all;
  for (Camera* c : cameras) {
    // Masks are handled as unsigned bits, so a mask of -1 means all 32 layers.
    auto mask = static_cast<std::uint32_t>(c->cullingMask);
    all.push_back({c, mask});
    for (UICamera* u : c->GetComponents<UICamera>())
      if (u->isActiveAndEnabled()) marked.push_back({c, mask & static_cast<std::uint32_t>(u->raycastMask)});
  }
  return marked.empty() ? all : marked;
}

Camera* UISystem::CameraFor(const GameObject& object) {
  std::vector<Camera*> cameras = Camera::allCameras();
  Camera* best = nullptr;
  for (Camera* c : cameras)
    if (c->Sees(object.layer()) && (!best || c->depth > best->depth)) best = c;
  return best;
}

std::vector<UIItem*> UISystem::LiveItems() {
  // The runtime's cached list of live behaviours, rather than a walk of
  // every object.
  std::vector<UIItem*> items;
  for (Behaviour* b : Runtime::Instance().Behaviours())
    if (auto* i = dynamic_cast<UIItem*>(b); i && i->isActiveAndEnabled() && !i->IsDestroying()) items.push_back(i);
  return items;
}

UIItem* UISystem::Nearest(const std::vector<UIItem*>& items, const Camera& camera, Vector3 world,
                          std::uint32_t mask) {
  float camZ = camera.transform().position().z;
  UIItem* best = nullptr;
  float bestDistance = 0;
  for (UIItem* i : items) {
    int layer = i->gameObject().layer();
    // The range is tested first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
    if (!i->Contains(world.xy())) continue;
    float d = i->transform().position().z - camZ;
    // The <= lets a later item win at equal z. With the camera at z -10, items at z 0 and 5 lie at
    // 10 and 15, so the first wins.
    if (!best || d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<UISystem::Hit> UISystem::Raycast(Vector2 screen) const {
  std::vector<UIItem*> items = LiveItems();
  if (items.empty()) return std::nullopt;
  for (const PressCamera& pc : PressCameras()) {
    // A camera whose screen area misses the point, or that has no item there, passes the press on
    // to the next one.
    if (!pc.camera->pixelRect().Contains(screen)) continue;
    Vector3 world = pc.camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    if (UIItem* best = Nearest(items, *pc.camera, world, pc.mask)) return Hit{best, pc.camera, world};
  }
  return std::nullopt;
}

UIItem* UISystem::RaycastThrough(const Camera& camera, Vector2 screen, std::uint32_t mask) {
  if (!camera.pixelRect().Contains(screen)) return nullptr;
  std::vector<UIItem*> items = LiveItems();
  Vector3 world = camera.ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  return Nearest(items, camera, world, mask & static_cast<std::uint32_t>(camera.cullingMask));
}

UIItem* UISystem::RaycastItem(Vector2 screen) const {
  auto hit = Raycast(screen);
  return hit ? hit->item : nullptr;
}

UITouch UISystem::TouchFromPointer() const {
  const Pointer& p = Input::Get().pointer();
  UITouch t;
  t.position = p.position;
  // This needs last frame's position, so BeginFrame must call this method before it overwrites
  // lastPosition_.
  t.deltaPosition = p.position - lastPosition_;
  t.deltaTime = static_cast<float>(Time::uiDeltaTime());
  if (p.isTouch) {
    const Touch& first = Input::Get().GetTouch(0);
    t.fingerId = first.fingerId;
    t.phase = p.phase;
  } else {
    t.fingerId = UIItem::kMouseFinger;
    // The mouse phase is derived: button changes come first, then whether the pointer moved since
    // the last frame.
    t.phase = p.down ? TouchPhase::Began
              : p.up ? TouchPhase::Ended
              : (t.deltaPosition == Vector2{}) ? TouchPhase::Stationary
                                               : TouchPhase::Moved;
  }
  return t;
}

void UISystem::BeginFrame() {
  const Pointer& p = Input::Get().pointer();
  UITouch touch = TouchFromPointer();
  lastPosition_ = p.position;

  // A handler may free the scene (a scene loaded at once): the items being
  // called are held alive until their call returns.
  if (p.down) {
    if (auto held = pressed_.lock()) held->Release();  // a press whose up never came
    pressed_.reset();
    if (auto hit = Raycast(p.position)) {
      std::shared_ptr<UIItem> item = std::static_pointer_cast<UIItem>(hit->item->shared_from_this());
      // Recorded before Press, so that handlers of OnDown already find it as the pressed item.
      pressed_ = item;
      item->Press(touch);
    }
  }
  // Not an else branch: when down and up fall in the same frame, the new press is also released
  // here and can still click.
  if ((p.held || p.up) && !pressed_.expired()) {
    std::shared_ptr<UIItem> item = pressed_.lock();
    // The item may have been disabled or released by code since the press; it is then dropped
    // without further events.
    if (!item->isActiveAndEnabled() || !item->isHeld()) {
      pressed_.reset();
    } else {
      UIItem* over = RaycastItem(p.position);
      // Order matters: whether the pointer is over the item must be settled before Release, which
      // clicks only if it is, and the touch must be current before its handlers read it.
      item->CurrentOverItem(over);
      touch.phase = p.up ? (p.isTouch ? p.phase : TouchPhase::Ended) : touch.phase;
      item->UpdateTouch(touch);
      if (p.up) {
        // Forgotten before Release runs its handlers, so they see no pressed item; the local
        // shared pointer keeps it alive meanwhile.
        pressed_.reset();
        item->Release();
      }
    }
  }
  if (p.up) pressed_.reset();
}

void UISystem::EndFrame() {
  Runtime& rt = Runtime::Instance();
  // The cached pointers are raw and own nothing, so the list may be used only while the structure
  // version is unchanged.
  if (anchorsVersion_ != rt.structureVersion()) {
    anchors_.clear();
    for (Behaviour* b : rt.Behaviours())
      if (auto* a = dynamic_cast<UIAnchor*>(b)) anchors_.push_back(a);
    anchorsVersion_ = rt.structureVersion();
  }
  // Which of them are on is read before any moves, as a move may turn
  // another off.
  std::vector<UIAnchor*> on;
  for (UIAnchor* a : anchors_)
    if (a->isActiveAndEnabled()) on.push_back(a);
  for (UIAnchor* a : on) a->Reposition();
}

}  // namespace engine::ui
