#pragma once
// One world's grid of level cards in the selector scene. Each card is
// named "<build index>:<scene name>" ("2:labFase01") and has the children
// "Coletaveis" (the trophies "0", "1" and "2"), "Numero" (the level number
// in two colours) and "Lock". Setting the grid up registers every card's
// level with the level loader (so that a level's next level is the scene
// after it in the build), and shows each card's lock, collected candies
// and number colour from the save document: an open card loads its level,
// a locked one offers the sugar unlock of the next level.
//
// A card whose scene is not in the build (a level not made yet) is shown
// locked, is not registered and takes no click.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "menus/click_bindings.hpp"

namespace engine {
class Transform;
}
namespace engine::ui {
class UIItem;
}

class SugarMeterController;

class DemoLevelSelection : public engine::Behaviour {
 public:
  static constexpr const char* kLoadingName = "TelaLoading";
  // The number of a card never completed with points.
  static constexpr engine::Color kUnplayedUp{0.36f, 0.18f, 0.11f, 1};
  static constexpr engine::Color kUnplayedDown{0.13f, 0.07f, 0.04f, 1};

  // --- scene data ----------------------------------------------------------------
  engine::Color TextUpColor = engine::Color::white();
  engine::Color TextDownColor = engine::Color::white();
  engine::Ref<SugarMeterController> sugarMeterController;

  // --- run time --------------------------------------------------------------------
  // The open card colours have not been taken from the first card yet.
  bool first = true;
  engine::Ref<engine::Transform> loading;

  void OnStarted() override;
  void OnDestroyed() override;

  // Sets every card up; true when none of them is open (the world is
  // locked).
  bool Setup();
  // Trophy i is opaque white when bit i of the mask is set, else clear.
  static void UpdateTrophies(engine::Transform* container, int mask);
  void OnLockedClick(engine::ui::UIItem& item);
  void OnButtonClick(engine::ui::UIItem& item);

 private:
  // The card's part after the ':' (the scene), and its build index.
  struct CardName {
    int buildIndex = -1;
    std::string scene;
  };
  static bool ParseCardName(const std::string& name, CardName& out);
  void FindLoading();

  menus::ClickBindings clicks_;
};
