/*
 * Shows the panel that matches an unlock type, writes its price and passes a button click on to
 * the callback of the latest opening. The enum's values serve as indexes into the panel and text
 * arrays, so the order of all three must agree.
 */
#include "menus/unlock_pop_up_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"

void UnlockPopUpController::OnCreated() {
  PopUpController::OnCreated();
  for (engine::ui::UIItem* button : {levelUnlockButton.get(), sewerUnlockButton.get(), airportUnlockButton.get()})
    clicks_.Bind(button, *this, &UnlockPopUpController::OnUnlockButtonClick);
}

void UnlockPopUpController::OnUnlockButtonClick() {
  // Calls a copy, so the callback may reopen the window and replace `unlockCallback` while it
  // runs.
  if (Action unlock = unlockCallback) unlock();
}

void UnlockPopUpController::ToggleUnlockPopUp(UnlockType type, int cost, Action callback) {
  engine::Transform* panels[] = {levelPanel.get(), sewerPanel.get(), airportPanel.get()};
  const int picked = static_cast<int>(type);
  if (picked < 0 || picked > 2) return;
  type_ = type;
  for (int i = 0; i < 3; ++i)
    if (engine::Transform* panel = panels[i]) panel->gameObject().SetActive(i == picked);
  // Needs `type_` set above, since ShowCost picks the text by it.
  ShowCost(cost);
  unlockCallback = std::move(callback);
  ToggleWindow();
}

void UnlockPopUpController::ShowCost(int cost) {
  engine::TextMesh* texts[] = {levelCostText.get(), sewerCostText.get(), airportCostText.get()};
  if (engine::TextMesh* text = texts[static_cast<int>(type_)]) {
    text->SetText(GetSugarAmountString(cost));
    text->Commit();
  }
}
