/*
 * Subscribes handlers to item clicks and keeps each item's handle beside its token, which Clear
 * needs to unsubscribe from the items that still exist.
 */
#include "menus/click_bindings.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"

namespace menus {

bool ClickBindings::Bind(engine::ui::UIItem* item, std::function<void()> handler) {
  if (!item) return false;
  bound_.emplace_back(engine::RefTo(*item), item->OnClick.Subscribe(std::move(handler)));
  return true;
}

void ClickBindings::Clear() {
  for (auto& [item, token] : bound_)
    if (engine::ui::UIItem* i = item.get()) i->OnClick.Unsubscribe(token);
  bound_.clear();
}

}  // namespace menus
