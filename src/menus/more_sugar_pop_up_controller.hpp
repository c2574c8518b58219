#pragma once
// The window offered when the sugar does not reach a price: its button asks
// for a rewarded video through the callback of the opening.

#include "menus/pop_up_controller.hpp"

class MoreSugarPopUpController : public PopUpController {
 public:
  engine::Ref<engine::ui::UIItem> requestRewardButton;
  Action requestRewardCallback;

  void OnCreated() override;

  // Keeps the callback and toggles the window.
  void ToggleMoreSugarPopUp(Action rewardCallback);
};
