#pragma once
// A trigger that shows a hint when the characters it waits for arrive:
// either a HUD button that opens the hint panel, or (without a button) the
// panel itself. The panel closes with its close button "BotaoFecha" or, once
// opened from the button, with the back key; closing it ends the tutorial
// for good.
//
// A character of exactly DeactivateOnCharacter arriving switches the
// trigger off instead of being counted (a grouped form holding it is
// another weight and counts as usual).

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace engine {
class Transform;
}
namespace engine::ui {
class UIItem;
class UITweenItem;
}  // namespace engine::ui

class TutorialTriggerController : public TriggerControllerBase {
 public:
  static constexpr const char* kCloseButtonName = "BotaoFecha";

  TutorialTriggerController();

  // --- level data ------------------------------------------------------------
  // Optional: a HUD button that opens the panel.
  engine::Ref<engine::Transform> Button;
  engine::Ref<engine::Transform> Panel;
  Weights DeactivateOnCharacter = static_cast<Weights>(0);

  // --- run time ------------------------------------------------------------------
  engine::Ref<engine::ui::UIItem> uiItem;
  // The close button's press effect, enabled once the panel is opened.
  engine::Ref<engine::ui::UITweenItem> buttonTween;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnTriggerActivatorEnter(TriggerActivator& target, Character& character) override;
  void Execute() override;
  void OnInvalidate() override;

  void OnUiItemClick();
  void OnCloseButtonClick();

 private:
  static void Show(const engine::Ref<engine::Transform>& t, bool visible);

  engine::Ref<engine::ui::UIItem> closeItem_;
  engine::EventToken buttonToken_, closeToken_;
};
