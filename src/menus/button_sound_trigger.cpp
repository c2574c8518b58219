/*
 * Turns button events into sounds: OnEnabled subscribes a handler for each event that has a sound
 * name, and OnDisabled takes those handlers off again. A name filled in while enabled is not heard
 * until the next enable, whereas changing a name that was already set works at once, because the
 * handler reads the field when it runs.
 */
#include "menus/button_sound_trigger.hpp"

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"

void ButtonSoundTrigger::OnEnabled() {
  if (!uiItem) uiItem = engine::RefTo(GetComponent<engine::ui::UIItem>());
  engine::ui::UIItem* item = uiItem.get();
  if (!item) return;
  // Kept apart from uiItem, so OnDisabled tests the item that was really subscribed to, even if
  // uiItem has changed since.
  listened_ = uiItem;
  engine::Ref<ButtonSoundTrigger> self = engine::RefTo(*this);
  auto listen = [&](engine::Event<>& event, const std::string& sound, void (ButtonSoundTrigger::*play)()) {
    if (sound.empty()) return;
    subscriptions_.push_back({&event, event.Subscribe([self, play] {
                                if (auto* me = self.get()) (me->*play)();
                              })});
  };
  listen(item->OnDown, downButtonSound, &ButtonSoundTrigger::PlayDownSound);
  listen(item->OnUp, upButtonSound, &ButtonSoundTrigger::PlayUpSound);
  listen(item->OnClick, clickButtonSound, &ButtonSoundTrigger::PlayClickSound);
  listen(item->OnRelease, releaseButtonSound, &ButtonSoundTrigger::PlayReleaseSound);
}

void ButtonSoundTrigger::OnDisabled() {
  // The events live on the item: only while it does are they touched.
  if (listened_)
    for (const Subscription& s : subscriptions_) s.event->Unsubscribe(s.token);
  subscriptions_.clear();
  listened_.reset();
}

void ButtonSoundTrigger::PlaySound(const std::string& name) {
  if (!name.empty()) engine::AudioPlayer::Get().Play(name);
}
