#pragma once
// The window that asks before the game quits: its quit button stops every
// sound and quits, its cancel button closes it. The menu camera opens it.

#include "menus/pop_up_controller.hpp"

class QuitPopUpController : public PopUpController {
 public:
  engine::Ref<engine::ui::UIItem> quitButton;
  engine::Ref<engine::ui::UIItem> cancelButton;

  void OnCreated() override;

  void Quit();
  void Cancel();
};
