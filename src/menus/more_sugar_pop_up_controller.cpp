/*
 * Extends the pop-up base with a reward button whose click runs the callback stored by the latest
 * opening.
 */
#include "menus/more_sugar_pop_up_controller.hpp"

void MoreSugarPopUpController::OnCreated() {
  // Must come first, because the base empties clicks_ before it binds the close button.
  PopUpController::OnCreated();
  clicks_.Bind(requestRewardButton.get(), [self = engine::RefTo(*this)] {
    MoreSugarPopUpController* me = self.get();
    if (!me) return;
    if (Action request = me->requestRewardCallback) request();
  });
}

void MoreSugarPopUpController::ToggleMoreSugarPopUp(Action rewardCallback) {
  requestRewardCallback = std::move(rewardCallback);
  ToggleWindow();
}
