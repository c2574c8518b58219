/*
 * Fills the type registry with the four HUD behaviours, tying each string key to a C++ member
 * pointer or a small lambda so that members can be reached by name.
 */
#include "hud/hud_types.hpp"

#include "engine/core/type_builder.hpp"
#include "hud/game_menu_controller.hpp"
#include "hud/mandala_controller.hpp"
#include "hud/minimap_controller.hpp"
#include "hud/trophy_controller.hpp"

void RegisterHudTypes(engine::TypeRegistry& registry) {
  // The quoted keys stand apart from the C++ identifiers, so renaming a member leaves its key
  // unchanged. bgAlpha goes through Member and not Field because it is tweened at run time and is
  // no level setting.
  engine::Register<GameMenuController, engine::Behaviour>(registry, "GameMenuController")
      .Field("DragEpslon", &GameMenuController::DragEpslon)
      .Field("TrophyCatchDuration", &GameMenuController::TrophyCatchDuration)
      .Field("TrophyCatchOpenMenuDuration", &GameMenuController::TrophyCatchOpenMenuDuration)
      .Field("OpenMenuCommand", &GameMenuController::OpenMenuCommand)
      .Member("bgAlpha", &GameMenuController::bgAlpha);

  // The second template argument names the direct base class. Each operation is called with a
  // Value, which the lambdas drop because the wheel's selection methods take no argument.
  engine::Register<MandalaController, Assets::Scripts::Core::TuxaDruvQubBehaviour>(registry, "MandalaController")
      .Field("TargetCommand", &MandalaController::TargetCommand)
      .Field("LineHeight", &MandalaController::LineHeight)
      .Field("LineWidth", &MandalaController::LineWidth)
      .Field("ExpandedLineDimensions", &MandalaController::ExpandedLineDimensions)
      .Field("CollapsedLineDimensions", &MandalaController::CollapsedLineDimensions)
      .Field("AnimDuration", &MandalaController::AnimDuration)
      .Operation("SelectNextCharacter", [](MandalaController& m, const engine::Value&) { m.SelectNextCharacter(); })
      .Operation("SelectPreviousCharacter",
                 [](MandalaController& m, const engine::Value&) { m.SelectPreviousCharacter(); })
      .Operation("SelectTuxa", [](MandalaController& m, const engine::Value&) { m.SelectTuxa(); })
      .Operation("SelectDruv", [](MandalaController& m, const engine::Value&) { m.SelectDruv(); })
      .Operation("SelectQub", [](MandalaController& m, const engine::Value&) { m.SelectQub(); });

  // Only the name and the base are registered here, since this behaviour offers no field by name.
  engine::Register<MinimapController, engine::Behaviour>(registry, "MinimapController");

  engine::Register<TrophyController, engine::Behaviour>(registry, "TrophyController")
      .Field("TweenDuration", &TrophyController::TweenDuration);
}
