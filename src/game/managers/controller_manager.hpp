#pragma once
// The cached look-up of the scene's controllers (the direct children of the
// object "Controllers", each named after its controller's class) and of the
// HUD parts (found by name below the HUD camera).
//
// The controllers live in libraries above this one (characters, hud,
// menus), which link `game`; `game` must not link them back. So the typed
// getters are header-only templates whose type parameter defaults to the
// controller class, declared here only: `Characters()` compiles where the
// caller has included characters_controller.hpp, and nothing in this
// library ever needs the complete type. The search itself (by name) is
// compiled here. The base behaviour, which lives in this library, reaches
// the camera through the ICameraViews interface instead (CameraViews()).
//
// The slots are weak handles: a controller destroyed with its scene reads
// as empty and is looked up again, even after a load made without
// LevelManager or a look-up made between a load request and the swap.
// An empty result is not kept: the next call looks again.
//
// Scene-data errors ("Controllers" without the asked child, a HUD camera
// below which nothing matches) give none with one error logged per scene,
// never a crash. A scene without "Controllers" (the menus) gives none
// silently.

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_camera_views.hpp"
#include "game/managers/i_manager.hpp"
#include "game/managers/service_type_name.hpp"

class CharactersController;
class SectionsController;
class CameraController;
class InputController;
class MandalaController;
class MinimapController;
class GameMenuController;
class SkillManager;

namespace Assets::Scripts::Managers {

class ControllerManager : public IManager {
 public:
  static constexpr const char* kControllersObjectName = "Controllers";
  static constexpr const char* kMandalaObjectName = "MandalaSelecao";
  static constexpr const char* kMinimapObjectName = "Minimap";
  static constexpr const char* kGameMenuObjectName = "MenuPausa";

  // The cache slots, in their declared order.
  enum class Slot : std::size_t {
    Characters,
    Sections,
    Camera,
    Input,
    Mandala,
    Minimap,
    GameMenu,
    Skill,
    Count,
  };

  // Subscribes the cache clearing to LevelManager.BeforeLoadLevel.
  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  void ClearCache();

  template <class T = ::CharactersController>
  T* Characters() {
    return CachedController<T>(Slot::Characters);
  }
  template <class T = ::SectionsController>
  T* Sections() {
    return CachedController<T>(Slot::Sections);
  }
  template <class T = ::CameraController>
  T* Camera() {
    return CachedController<T>(Slot::Camera);
  }
  template <class T = ::InputController>
  T* Input() {
    return CachedController<T>(Slot::Input);
  }
  template <class T = ::SkillManager>
  T* Skill() {
    return CachedController<T>(Slot::Skill);
  }
  template <class T = ::MandalaController>
  T* Mandala() {
    return CachedHud<T>(Slot::Mandala, kMandalaObjectName);
  }
  template <class T = ::MinimapController>
  T* Minimap() {
    return CachedHud<T>(Slot::Minimap, kMinimapObjectName);
  }
  template <class T = ::GameMenuController>
  T* GameMenu() {
    return CachedHud<T>(Slot::GameMenu, kGameMenuObjectName);
  }

  // The camera controller's views (the same slot as Camera()).
  Core::ICameraViews* CameraViews();

  // The T of the direct child of "Controllers" named after T's class.
  template <class T>
  T* GetController() {
    const std::string name = BareTypeName<T>();
    engine::GameObject* child = FindControllerObject(name);
    if (!child) return nullptr;
    T* found = child->GetComponent<T>();
    if (!found) ReportMissingComponent(*child, name);
    return found;
  }
  // The T of the first object below the HUD camera whose name matches
  // `objectName` (a pattern; T's class name when empty).
  template <class T>
  T* GetHudComponent(std::string_view objectName = {}) {
    const std::string typeName = BareTypeName<T>();
    engine::GameObject* object = FindHudObject(objectName.empty() ? std::string_view(typeName) : objectName);
    if (!object) return nullptr;
    T* found = object->GetComponent<T>();
    if (!found) ReportMissingComponent(*object, typeName);
    return found;
  }

  // The searches behind the getters. FindControllerObject: the child of
  // the active object "Controllers" with exactly that name. FindHudObject:
  // the first match below the HUD camera's object. Null when not found.
  engine::GameObject* FindControllerObject(const std::string& name);
  engine::GameObject* FindHudObject(std::string_view pattern);

  // The slot's current content (tests).
  engine::Component* CachedSlot(Slot slot) const { return slots_[Index(slot)].get(); }

 private:
  static constexpr std::size_t Index(Slot s) { return static_cast<std::size_t>(s); }

  template <class T>
  T* CachedController(Slot slot) {
    if (T* held = dynamic_cast<T*>(slots_[Index(slot)].get())) return held;
    T* found = GetController<T>();
    Store(slot, found);
    return found;
  }
  template <class T>
  T* CachedHud(Slot slot, std::string_view objectName) {
    if (T* held = dynamic_cast<T*>(slots_[Index(slot)].get())) return held;
    T* found = GetHudComponent<T>(objectName);
    Store(slot, found);
    return found;
  }
  template <class T>
  void Store(Slot slot, T* found) {
    auto* component = dynamic_cast<engine::Component*>(found);
    slots_[Index(slot)] = component ? engine::RefTo(*component) : engine::Ref<engine::Component>();
  }

  void ReportMissingComponent(const engine::GameObject& object, const std::string& typeName);
  // Logs a scene-data error once per scene.
  void ReportOnce(const std::string& text);

  std::array<engine::Ref<engine::Component>, static_cast<std::size_t>(Slot::Count)> slots_;
  std::set<std::string, std::less<>> reported_;
  std::uint64_t reportedScene_ = 0;
};

}  // namespace Assets::Scripts::Managers
