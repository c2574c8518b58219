#pragma once
// Plays a sound for each event of a UI button (down, up, click, release)
// whose sound name is set; an empty name plays nothing. It listens while it
// is enabled.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {
class UIItem;
}

class ButtonSoundTrigger : public engine::Behaviour {
 public:
  // The button; its own object's item when not set.
  engine::Ref<engine::ui::UIItem> uiItem;
  std::string downButtonSound;
  std::string upButtonSound;
  std::string clickButtonSound;
  std::string releaseButtonSound;

  void OnEnabled() override;
  void OnDisabled() override;

  void PlayDownSound() { PlaySound(downButtonSound); }
  void PlayUpSound() { PlaySound(upButtonSound); }
  void PlayClickSound() { PlaySound(clickButtonSound); }
  void PlayReleaseSound() { PlaySound(releaseButtonSound); }
  void PlaySound(const std::string& name);

 private:
  struct Subscription {
    engine::Event<>* event;
    engine::EventToken token;
  };
  engine::Ref<engine::ui::UIItem> listened_;
  std::vector<Subscription> subscriptions_;
};
