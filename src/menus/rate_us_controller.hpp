#pragma once
// The rate-us panel: a window with three buttons ("ButtonYes",
// "ButtonNotNow", "BotaoFecha" on its child "Panel") that the rate-us
// service opens at a level start. It stops game time while it is open and
// hands the answer to the service once.
//
// It gives back the time scale it found (a game that was paused stays
// paused), answers the back key as "not now" (in a level through the back-
// key hook, so the pause menu does not open behind it; in the selector
// through the menu camera's back stack), and a close while it is hidden
// does nothing, so a second back key never reports or opens the store
// again. The scene puts it on the layer "TOPHUD", so that no press on it
// reaches the level.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/managers/i_rate_us_panel.hpp"
#include "menus/click_bindings.hpp"

namespace engine {
class Transform;
}
namespace engine::ui {
class UIItem;
}

class CameraMenuController;

class RateUsController : public engine::Behaviour, public Assets::Scripts::Managers::IRateUsPanel {
 public:
  using RateUsResult = Assets::Scripts::Model::RateUsResult;

  AnswerHandler callback;
  engine::Ref<engine::Transform> panel;
  engine::Ref<engine::ui::UIItem> sureButton;
  engine::Ref<engine::ui::UIItem> nopeButton;
  engine::Ref<engine::ui::UIItem> closeButton;

  void OnCreated() override;
  void OnDestroyed() override;

  void ShowPanel(AnswerHandler onAnswer) override;
  void ClosePanel(RateUsResult result);
  void SureButtonClick() { ClosePanel(RateUsResult::Sure); }
  void NopeButtonClick() { ClosePanel(RateUsResult::NotNow); }
  void CloseButtonClick() { ClosePanel(RateUsResult::Cancel); }

  bool IsShown() const;

 private:
  // The button on the panel's child, its click bound to `handler`.
  engine::Ref<engine::ui::UIItem> BindClick(const char* child, void (RateUsController::*handler)());
  void TakeBackKey();
  void ReleaseBackKey();

  menus::ClickBindings clicks_;
  double timeScaleBefore_ = 1;
  engine::Ref<CameraMenuController> menu_;
};
