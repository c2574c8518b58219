/*
 * Wires a HUD button, a hint panel and its close button together at creation, then shows and hides
 * them as the trigger fires. Execute brings up the button or the panel, a click on the button
 * opens the panel and takes over the back key, and OnCloseButtonClick is the common end for both
 * ways of closing. The subscribed callbacks hold a weak reference to the trigger and test it
 * before use, so a click that comes after its destruction does nothing. OnDestroyed takes back the
 * subscriptions and the back key.
 */
#include "levelflow/tutorial_trigger_controller.hpp"

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_tween_item.hpp"
#include "hud/return_key_callback.hpp"

TutorialTriggerController::TutorialTriggerController() {
  // These members belong to the base class, so they are assigned in the body. The weights combine
  // as flags, and the OR takes in all three.
  TargetCharacters = Weights::Tuxa | Weights::Druv | Weights::Qub;
  DeactivateOnTrigger = true;
  IsActive = true;
}

void TutorialTriggerController::Show(const engine::Ref<engine::Transform>& t, bool visible) {
  if (engine::Transform* transform = t.get()) transform->gameObject().SetActive(visible);
}

void TutorialTriggerController::OnCreated() {
  TriggerControllerBase::OnCreated();
  engine::Ref<TutorialTriggerController> self = engine::RefTo(*this);
  if (engine::Transform* button = Button.get()) {
    Show(Button, false);
    Show(Panel, false);
    if (engine::ui::UIItem* item = button->gameObject().GetComponent<engine::ui::UIItem>()) {
      uiItem = engine::RefTo(*item);
      buttonToken_ = item->OnClick.Subscribe([self] {
        if (auto* me = self.get()) me->OnUiItemClick();
      });
    } else {
      engine::log::Error("TutorialTriggerController '{}': the button '{}' has no UIItem", gameObject().Path(),
                         button->gameObject().Path());
    }
  }

  // The button is already wired by now. Returning early below leaves closeItem_ and buttonTween
  // unset, which the later methods allow for by testing them.
  engine::Transform* panel = Panel.get();
  if (!panel) {
    engine::log::Error("TutorialTriggerController '{}': no Panel is set", gameObject().Path());
    return;
  }
  engine::Transform* close = panel->Find(kCloseButtonName);
  engine::ui::UIItem* closeItem = close ? close->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
  if (!closeItem) {
    engine::log::Error("TutorialTriggerController '{}': the panel '{}' has no close button \"{}\" with a UIItem",
                       gameObject().Path(), panel->gameObject().Path(), kCloseButtonName);
    return;
  }
  closeItem_ = engine::RefTo(*closeItem);
  closeToken_ = closeItem->OnClick.Subscribe([self] {
    if (auto* me = self.get()) me->OnCloseButtonClick();
  });
  // Added switched off; OnUiItemClick enables it when the button opens the panel.
  auto& effect = close->gameObject().AddComponent<engine::ui::UITweenItem>();
  effect.uiItem = closeItem_;
  effect.SetEnabled(false);
  buttonTween = engine::RefTo(effect);
}

void TutorialTriggerController::OnDestroyed() {
  // Either item may be gone before the trigger, hence the null tests.
  if (engine::ui::UIItem* item = uiItem.get()) item->OnClick.Unsubscribe(buttonToken_);
  if (engine::ui::UIItem* item = closeItem_.get()) item->OnClick.Unsubscribe(closeToken_);
  ReturnKeyCallback::ClearIfOwnedBy(*this);
  TriggerControllerBase::OnDestroyed();
}

void TutorialTriggerController::OnTriggerActivatorEnter(TriggerActivator& target, Character& character) {
  if (character.Weight() == DeactivateOnCharacter) {
    IsActive = false;
    return;
  }
  TriggerControllerBase::OnTriggerActivatorEnter(target, character);
}

void TutorialTriggerController::Execute() {
  if (Button)
    Show(Button, true);
  else
    Show(Panel, true);
}

void TutorialTriggerController::OnInvalidate() {
  if (Button) Show(Button, false);  // an open panel stays open
}

void TutorialTriggerController::OnUiItemClick() {
  if (engine::ui::UITweenItem* effect = buttonTween.get()) effect->SetEnabled(true);
  Show(Panel, true);
  engine::Ref<TutorialTriggerController> self = engine::RefTo(*this);
  ReturnKeyCallback::Set(*this, [self] {
    if (auto* me = self.get()) me->OnCloseButtonClick();
  });
}

// The back key's action also ends here, so the hook is cleared while it is still running.
void TutorialTriggerController::OnCloseButtonClick() {
  Show(Panel, false);
  if (Button) Show(Button, false);
  IsActive = false;
  ReturnKeyCallback::ClearIfOwnedBy(*this);
}
