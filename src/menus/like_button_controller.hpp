#pragma once
// The main menu's like button: a click on the UI item of its own object
// opens the studio's page in the player's browser.

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "menus/click_bindings.hpp"

namespace engine::ui {
class UIItem;
}

class LikeButtonController : public engine::Behaviour {
 public:
  // The studio's page (a build setting).
  static constexpr const char* kStudioPage = "https://tuxadruvqub.org/";

  void OnStarted() override;
  void OnDestroyed() override;
  void OnButtonClick();

 private:
  menus::ClickBindings clicks_;
};
