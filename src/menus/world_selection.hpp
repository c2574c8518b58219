#pragma once
// The row of world buttons in the selector scene. Each button shows
// whether its world is locked (no level card of its grid is open); a click
// on a locked world offers its sugar unlock, a click on an open one drops
// that world's grid of level cards into view while the menu camera zooms
// into the level selection, and a click on another world swaps the grids.
//
// Scene layout: every child that carries a UI item is a world button named
// "<name>:<world number>", with the children "Moveable" (the picture that
// pulses, holding "Locker", the lock, which may hold "Bottom", the price
// tag), "Luz" and "GlowTras" (shown while selected). The grids are the
// children of LevelCards named exactly like their buttons.
//
// A click is taken only when it can be carried out whole: not while a grid
// is still moving, and not while the menu camera is zooming (the camera
// would not follow into the level selection).

#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "menus/click_bindings.hpp"
#include "menus/i_world_selection.hpp"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class CameraMenuController;
class SugarMeterController;

class WorldSelection : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public IWorldSelection {
 public:
  static constexpr const char* kWorldKey = "World";
  static constexpr const char* kFadeCategory = "WorldSelection";
  // Where a selected world's grid stands, and where the others wait.
  static constexpr float kGridShownY = -330;
  static constexpr float kGridAwayY = 300;

  // --- scene data ----------------------------------------------------------------
  engine::Ref<engine::GameObject> fundoBotoes;
  engine::Ref<engine::Transform> CameraMenu;
  engine::Ref<engine::Transform> LevelCards;
  engine::Ref<SugarMeterController> sugarMeterController;

  // --- run time --------------------------------------------------------------------
  int WorldToUnlock = 0;
  std::map<int, bool> worldLocks;
  float alpha = 1;
  float progress = 0;

  int SelectedWorld() const { return _selectedWorld; }
  // Also stores the world under "World".
  void SetSelectedWorld(int world);
  // A grid is moving (a tween runs under a world button's name).
  bool isAnimating() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  // IWorldSelection.
  void Setup() override;
  void Clear() override;
  int GetWorldToUnlock() const override { return WorldToUnlock; }

  void OnButtonClick(engine::Transform& button);
  void SelectWorld(engine::Transform& button);
  void UnSelectWorld(engine::Transform& button);
  void ClearSelected();
  static void SetColorRecursive(engine::Transform& object, engine::Color color);
  static void ToggleTransformPulser(engine::Transform& object, bool on);

  // The number after the ':' of a name; 0 when there is none.
  static int WorldNumberOf(const std::string& name);

 private:
  engine::Transform* GridOf(const engine::Transform& button) const;
  engine::Sprite* Background() const;
  void FadeBackground(float to, double duration, bool deactivateAtEnd);

  int _selectedWorld = 0;
  engine::Ref<CameraMenuController> cameraMenu_;
  engine::Ref<engine::Sprite> backgroundSprite_;
  menus::ClickBindings clicks_;
  engine::SoundHandle worldSound_;
};
