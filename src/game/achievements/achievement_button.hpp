#pragma once
// A menu button that opens the platform's achievements screen when the
// clickable item on its own object is clicked.

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {
class UIItem;
}

namespace Assets::Scripts::Achievements {

class AchievementButton : public engine::Behaviour {
 public:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::ui::UIItem> item;
  engine::EventToken token{};
};

}  // namespace Assets::Scripts::Achievements
