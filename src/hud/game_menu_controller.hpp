#pragma once
// The pause menu ("MenuPausa" under the HUD camera): a bar at the top of
// the screen that hides above it, rests in view and pulls down into the
// menu. Open, the game is paused (time scale 0) and the menu offers
// restart, restart from the checkpoint, back to the selector and the two
// volume sliders; a tap on the grey screen behind it closes it. The bar
// also holds one trophy per candy of the level and drops briefly into view
// when one is collected.
//
// Bar positions (local y): hidden 150, closed 0, open -Topo.y, candy
// display -Transicao.y; x is always 0 and z stays. Every motion runs on the
// UI-time ticker, so it goes on while the game is paused.
//
// The back key runs the back-key hook when a tutorial panel has set one
// (ReturnKeyCallback), else it toggles the menu.
//
// Two things the pull-down gesture guards against: a drag never pulls a
// hidden bar into view (the level title is still playing), and a drag that
// begins while the bar opens or closes takes over that motion, so that its
// release always ends open or closed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "mechanisms/machines/crates/candy_registry.hpp"
#include "tween/tween_package.hpp"

class CandyController;
class TrophyController;

namespace Tweening::Core {
class Ticker;
}
namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class UIItem;
class UISlider;
}  // namespace engine::ui

class GameMenuController : public engine::Behaviour, public ICandyRegistry {
 public:
  static constexpr float kHiddenY = 150;
  static constexpr const char* kTrophyResource = "HUD/Trofeu";
  static constexpr const char* kAnalyticsSource = "Game Menu";
  // The preference keys of the two volumes (0 to 1, default 1).
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kSfxVolumeKey = "SFXVolume";
  static constexpr const char* kMusicCategory = "Music";
  // The sound categories the effects slider sets.
  static constexpr const char* kSfxCategories[] = {"Seleciona", "Objetos", "AcoesPersonagens"};
  // Seconds of UI time after the start before the bar leaves the screen.
  static constexpr double kHideAfterStart = 0.1;
  // How far above the line between the trophy marks the trophies stand.
  static constexpr float kTrophyLift = 40;

  // --- level data ------------------------------------------------------------
  // The speed (units per drag step) above which a released drag decides
  // by its direction alone.
  float DragEpslon = 10;
  float TrophyCatchDuration = 1;
  float TrophyCatchOpenMenuDuration = 1;
  // Optional: an object whose command receiver runs each time the menu
  // opens.
  engine::Ref<engine::Transform> OpenMenuCommand;

  // --- run time ----------------------------------------------------------------
  engine::Ref<engine::Transform> top;
  engine::Ref<engine::Transform> transition;
  engine::Ref<engine::Transform> trophiesArea;
  engine::Ref<engine::Transform> trophiesStart;
  engine::Ref<engine::Transform> trophiesEnd;
  engine::Ref<engine::Sprite> bg;
  std::shared_ptr<Tweening::Core::Ticker> ticker;
  float lastDragDelta = 0;
  // The grey screen's darkness; it shows black at bgAlpha x 0.5.
  float bgAlpha = 0;
  engine::Ref<engine::GameObject> trophyPrefab;
  engine::Ref<engine::ui::UISlider> sfxSlider;
  engine::Ref<engine::ui::UISlider> musicSlider;
  bool IsOpen = false;
  bool isOpening = false;
  bool isClosing = false;
  bool isHidden = false;

  engine::Event<> PauseMenuOpened;
  engine::Event<> PauseMenuClosed;

  // The trophies of the level's candies, in registration order.
  const std::vector<engine::Ref<TrophyController>>& Trophies() const { return trophies; }
  // Every candy that registered, in order, whether or not its trophy could
  // be made (the end of the level scores these).
  const std::vector<engine::Ref<CandyController>>& Candies() const { return candies; }

  // --- engine calls --------------------------------------------------------------
  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // --- the menu --------------------------------------------------------------------
  void OpenMenu();
  void CloseMenu();
  void ToggleMenu();
  // The bar leaves the screen over `duration` seconds; the time scale and
  // IsOpen stay. The next CloseMenu brings it back.
  void HideMenu(float duration);

  // --- the pull-down gesture (from the minimap) ----------------------------------------
  void BeginDrag();
  void Drag(float delta);
  void EndDrag();

  // --- candies -----------------------------------------------------------------------
  // Called by every candy when it starts: a trophy for it, and the bar
  // drops into view when it is collected.
  void RegisterCandy(CandyController& candy) override;

  // Subscribed to LevelManager.BeforeLoadLevel: no scene starts paused.
  void FixTimescale(const std::string& previousLevel, const std::string& nextLevel);

  // --- buttons and sliders -------------------------------------------------------------
  void OnPauseButtonClick();
  void OnRestartButtonClick();
  void OnCheckpointButtonClick();
  void OnLevelSelectButtonClick();
  void CloseMenuIfValidClick();
  void OnMusicScroll(engine::ui::UISlider& slider);
  void OnSfxScroll(engine::ui::UISlider& slider);
  void SetMusicVolume(float value);
  void SetSfxVolume(float value);

  void KillAllTweens();
  // b x t + a x (1 - t), t = position / seguiments.
  static engine::Vector3 GetPositionBetween(engine::Vector3 a, engine::Vector3 b, int seguiments, int position);
  // The bar's local y.
  float BarY() const;

 private:
  void ExecuteOpenMenuCommand();
  void CreateTrophy(CandyController& candy);
  void PositionTrophies();
  void OnCandyStateChanged(CandyController& candy);
  // Tweens the bar's local position to (0, y, z) and the grey screen's
  // darkness to `alpha` over 1 s, with `done` on the darkness's completion.
  void MoveBarWithShade(float y, float alpha, void (*done)(GameMenuController&));
  void MoveBar(float y, double duration, double delay = 0);
  void Keep(const Tweening::TweenPtr& tween);
  void SetShadeCollider(bool on);
  void ApplyShade();
  void BindClick(engine::Transform* item, void (GameMenuController::*handler)());
  void ReportMissing(const char* what) const;
  engine::Transform* Child(const char* path) const;

  std::vector<engine::Ref<TrophyController>> trophies;
  std::vector<engine::Ref<CandyController>> candies;
  struct CandyLink {
    engine::Ref<CandyController> candy;
    engine::EventToken token;
  };
  std::vector<CandyLink> candyLinks_;
  std::vector<Tweening::TweenPtr> tweens;
  struct Click {
    engine::Ref<engine::ui::UIItem> item;
    engine::EventToken token;
  };
  std::vector<Click> clicks_;
  engine::EventToken musicToken_, sfxToken_;
  engine::EventToken loadToken_;
  std::uint64_t loadGeneration_ = 0;
  bool loadSubscribed_ = false;
};
