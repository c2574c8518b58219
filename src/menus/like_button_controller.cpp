#include "menus/like_button_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"
#include "platform/url_opener.hpp"

void LikeButtonController::OnStarted() {
  auto* item = GetComponent<engine::ui::UIItem>();
  if (!item) return;
  item_ = engine::RefTo(*item);
  engine::Ref<LikeButtonController> self = engine::RefTo(*this);
  click_ = item->OnClick.Subscribe([self] {
    if (auto* me = self.get()) me->OnButtonClick();
  });
}

void LikeButtonController::OnDestroyed() {
  if (auto* item = item_.get()) item->OnClick.Unsubscribe(click_);
}

void LikeButtonController::OnButtonClick() { platform::UrlOpener::Instance().Open(kStudioPage); }
