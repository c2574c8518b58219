#pragma once
// The unlock window: one of three panels (the next level, the sewer world,
// the airport world) with its price and its unlock button. A click on the
// shown panel's button runs the callback of the opening.

#include <functional>

#include "menus/pop_up_controller.hpp"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

enum class UnlockType : int { Level = 0, Sewer = 1, Airport = 2 };

class UnlockPopUpController : public PopUpController {
 public:
  engine::Ref<engine::TextMesh> levelCostText;
  engine::Ref<engine::ui::UIItem> levelUnlockButton;
  engine::Ref<engine::Transform> levelPanel;
  engine::Ref<engine::TextMesh> sewerCostText;
  engine::Ref<engine::ui::UIItem> sewerUnlockButton;
  engine::Ref<engine::Transform> sewerPanel;
  engine::Ref<engine::TextMesh> airportCostText;
  engine::Ref<engine::ui::UIItem> airportUnlockButton;
  engine::Ref<engine::Transform> airportPanel;
  Action unlockCallback;

  void OnCreated() override;

  // Shows the type's panel alone with its price, keeps the callback and
  // toggles the window. A type outside the three does nothing at all.
  void ToggleUnlockPopUp(UnlockType type, int cost, Action callback);
  // Writes a new price into the shown panel.
  void ShowCost(int cost);
  UnlockType ShownType() const { return type_; }

 private:
  void OnUnlockButtonClick();

  UnlockType type_ = UnlockType::Level;
};
