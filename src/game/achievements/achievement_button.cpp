/*
 * Ties the click event of the UI item on the same object to the achievements screen, from the
 * start hook until the destroy hook.
 */
#include "game/achievements/achievement_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/achievements/achievement_utils.hpp"

namespace Assets::Scripts::Achievements {

void AchievementButton::OnStarted() {
  engine::ui::UIItem* clickable = gameObject().GetComponent<engine::ui::UIItem>();
  if (clickable == nullptr) {
    engine::log::Warning("AchievementButton on '{}' has no clickable item on its object", gameObject().Path());
    return;
  }
  item = engine::RefTo(*clickable);
  token = clickable->OnClick.Subscribe([] { AchievementUtils::OpenAchievementsUI(); });
}

void AchievementButton::OnDestroyed() {
  // The item is null here when OnStarted found none or when it was destroyed first; the token is
  // then left unused.
  if (engine::ui::UIItem* clickable = item.get()) clickable->OnClick.Unsubscribe(token);
  item.reset();
}

}  // namespace Assets::Scripts::Achievements
