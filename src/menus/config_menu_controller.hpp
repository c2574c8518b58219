#pragma once
// The main menu's settings drawer ("MenuConfig" under the buttons camera's
// upper-left anchor): it slides in from the upper left with the buttons
// for the sound effects, the music, the game-services sign-in and the
// language, which cycles through the game's languages and shows the
// current one's flag. While it is out (IsOpen) a background collider takes
// the taps outside its buttons and closes it, the menu camera leaves the
// pointer and the back key alone, and the back key closes the drawer.
//
// The volumes are the plain preferences "SFXVolume" (the categories
// "Seleciona", "Objetos" and "AcoesPersonagens") and "MusicVolume" (the
// category "Music"), 0 to 1, default 1; the pause menu writes the same two.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "menus/click_bindings.hpp"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class UIItem;
}  // namespace engine::ui
namespace Assets::Scripts::Managers {
class SaveManager;
}

class ConfigMenuController : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  static constexpr const char* kSfxVolumeKey = "SFXVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kMusicCategory = "Music";
  static constexpr const char* kSfxCategories[] = {"Seleciona", "Objetos", "AcoesPersonagens"};
  // The sound-effects button reads its state from this category.
  static constexpr const char* kSfxProbeCategory = "Objetos";
  static constexpr const char* kFlagPrefix = "Flag-";
  // The drawer's local positions, out and in.
  static constexpr engine::Vector3 kOpenPosition{50, -210, 20};
  static constexpr engine::Vector3 kClosedPosition{-100, -210, 20};
  static constexpr double kSlide = 1;

  // --- run time -------------------------------------------------------------------
  engine::Ref<engine::Transform> bg;
  bool isClosing = false;
  bool isOpening = false;
  bool IsOpen = false;
  engine::Ref<engine::ui::UIItem> sfxButton;
  engine::Ref<engine::ui::UIItem> musicButton;
  engine::Ref<engine::ui::UIItem> languageButton;
  engine::Ref<engine::ui::UIItem> servicesButton;
  engine::Ref<engine::Transform> musicOffIndicator;
  engine::Ref<engine::Transform> sfxOffIndicator;
  engine::Ref<engine::Transform> servicesOffIndicator;
  engine::Ref<engine::Sprite> flagSprite;
  int languageIndex = 0;
  std::vector<std::string> languageCodes;

  void OnCreated() override;
  void OnStarted() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  // Slides the drawer out (nothing while it is already coming out).
  void OpenMenu();
  void CloseMenu() { CloseMenu(kSlide); }
  // Slides it in over `time` seconds (nothing while it is already going
  // in); a close interrupts an opening slide and the reverse.
  void CloseMenu(double time);

  void SetSfxVolume(float volume);
  void SetMusicVolume(float volume);
  void OnSfxButtonClick();
  void OnMusicButtonClick();
  void OnServicesButtonClick();
  void OnLanguageButtonClick();
  // Shows the services "Off" mark exactly while signed out.
  void RefreshServicesButtonState();

 private:
  void SetBackgroundCollider(bool enabled);
  void ShowFlag();
  static void Show(const engine::Ref<engine::Transform>& indicator, bool shown);

  menus::ClickBindings clicks_;
  engine::EventToken connectedToken_;
  engine::EventToken disconnectedToken_;
  bool servicesSubscribed_ = false;
};
