/*
 * Binds the click of the object's own UI item at start, passes the page to the platform's URL
 * opener on a click, and drops the binding on destruction.
 */
#include "menus/like_button_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"
#include "platform/url_opener.hpp"

void LikeButtonController::OnStarted() {
  clicks_.Bind(GetComponent<engine::ui::UIItem>(), *this, &LikeButtonController::OnButtonClick);
}

void LikeButtonController::OnDestroyed() {
  clicks_.Clear();
}

void LikeButtonController::OnButtonClick() { platform::UrlOpener::Instance().Open(kStudioPage); }
