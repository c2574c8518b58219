#pragma once
// The clicks a menu behaviour listens to: each bound item's click runs its
// handler while the item lives; Clear (or the end of the list) takes every
// subscription away from the items still alive. Handlers that call back
// into their owner capture it by weak handle, so a click that comes after
// the owner is gone does nothing.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {
class UIItem;
}

namespace menus {

class ClickBindings {
 public:
  ClickBindings() = default;
  ClickBindings(const ClickBindings&) = delete;
  ClickBindings& operator=(const ClickBindings&) = delete;
  ~ClickBindings() { Clear(); }

  // Binds the item's click (a null item binds nothing); whether it bound.
  bool Bind(engine::ui::UIItem* item, std::function<void()> handler);
  // Binds to a member of `owner`, called only while the owner lives.
  template <class T>
  bool Bind(engine::ui::UIItem* item, T& owner, void (T::*handler)()) {
    return Bind(item, [self = engine::RefTo(owner), handler] {
      if (T* me = self.get()) (me->*handler)();
    });
  }
  void Clear();
  std::size_t size() const { return bound_.size(); }

 private:
  std::vector<std::pair<engine::Ref<engine::ui::UIItem>, engine::EventToken>> bound_;
};

}  // namespace menus
