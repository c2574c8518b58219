/*
 * Fills the registry with the tables of the pop-up windows, the sugar meter, the world selection
 * and the level cards. RegisterSelectionTypes runs three local helpers in turn on the same
 * registry, and they share no other state. Fields hold what scene data sets, members are there for
 * tweens, and operations are called by name. An operation is given as a method pointer where that
 * is enough, and as a lambda where the value must be converted, defaulted or dropped.
 */
#include "menus/selection_types.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/demo_level_selection.hpp"
#include "menus/menu_demo.hpp"
#include "menus/more_sugar_pop_up_controller.hpp"
#include "menus/pop_up_controller.hpp"
#include "menus/quit_pop_up_controller.hpp"
#include "menus/sugar_meter_controller.hpp"
#include "menus/unlock_pop_up_controller.hpp"
#include "menus/world_selection.hpp"

namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;

// PopUpController is registered before the three windows that name it as their base; keep that
// order when adding a window.
void RegisterPopUps(engine::TypeRegistry& registry) {
  // ToggleWindow has two overloads, so a bare method pointer would be ambiguous. The lambda picks
  // the one without a callback and ignores the value, which leaves closeCallback as it was.
  engine::Register<PopUpController, TuxaDruvQubBehaviour>(registry, "PopUpController")
      .Field("closeButton", &PopUpController::closeButton)
      .Operation("ToggleWindow", [](PopUpController& p, const engine::Value&) { p.ToggleWindow(); });

  using U = UnlockPopUpController;
  // Lists just the window's own parts: one text, button and panel each for level, sewer and
  // airport. closeButton stands in the base's table.
  engine::Register<U, PopUpController>(registry, "UnlockPopUpController")
      .Field("levelCostText", &U::levelCostText)
      .Field("levelUnlockButton", &U::levelUnlockButton)
      .Field("levelPanel", &U::levelPanel)
      .Field("sewerCostText", &U::sewerCostText)
      .Field("sewerUnlockButton", &U::sewerUnlockButton)
      .Field("sewerPanel", &U::sewerPanel)
      .Field("airportCostText", &U::airportCostText)
      .Field("airportUnlockButton", &U::airportUnlockButton)
      .Field("airportPanel", &U::airportPanel);

  // requestRewardCallback is a std::function handed over in code at each opening, so it has no
  // entry for scene data.
  engine::Register<MoreSugarPopUpController, PopUpController>(registry, "MoreSugarPopUpController")
      .Field("requestRewardButton", &MoreSugarPopUpController::requestRewardButton);

  engine::Register<QuitPopUpController, PopUpController>(registry, "QuitPopUpController")
      .Field("quitButton", &QuitPopUpController::quitButton)
      .Field("cancelButton", &QuitPopUpController::cancelButton)
      .Operation("Quit", &QuitPopUpController::Quit)
      .Operation("Cancel", &QuitPopUpController::Cancel);
}

// AddSugar and ReplayAddSugar read their amount from the value as an integer, while the operations
// given as method pointers need no conversion here.
void RegisterSugarMeter(engine::TypeRegistry& registry) {
  using S = SugarMeterController;
  // progress is a Member rather than a Field because it is a value for tweens to drive, not one to
  // be set up in the scene.
  engine::Register<S, TuxaDruvQubBehaviour>(registry, "SugarMeterController")
      .Field("sugarAmountText", &S::sugarAmountText)
      .Field("sugarSumText", &S::sugarSumText)
      .Field("rewardedVideoButton", &S::rewardedVideoButton)
      .Field("rewardParticle", &S::rewardParticle)
      .Field("unlockPopup", &S::unlockPopup)
      .Field("moreSugarPopup", &S::moreSugarPopup)
      .Field("notReadyPopup", &S::notReadyPopup)
      .Field("menuController", &S::menuController)
      .Field("AutoRefresh", &S::AutoRefresh)
      .Member("progress", &S::progress)
      .Operation("RefreshSugarAmount", &S::RefreshSugarAmount)
      .Operation("ReplayAddSugar", [](S& s, const engine::Value& v) { s.ReplayAddSugar(v.ToInt32()); })
      .Operation("AddSugar", [](S& s, const engine::Value& v) { s.AddSugar(v.ToInt32()); })
      .Operation("RequestReward", &S::RequestReward)
      .Operation("OpenUnlockLevelPopup", &S::OpenUnlockLevelPopup)
      .Operation("OpenUnlockWorldPopup", [](S& s, const engine::Value& v) {
        // A call without an argument falls back to world 2; a call with 3 passes 3 on.
        s.OpenUnlockWorldPopup(v.IsNone() ? 2 : v.ToInt32());
      });
}

// Setup and Clear drop the value they are called with, so a caller may send an argument without
// changing the result.
void RegisterWorldSelection(engine::TypeRegistry& registry) {
  using W = WorldSelection;
  engine::Register<W, TuxaDruvQubBehaviour>(registry, "WorldSelection")
      .Field("fundoBotoes", &W::fundoBotoes)
      .Field("CameraMenu", &W::CameraMenu)
      .Field("LevelCards", &W::LevelCards)
      .Field("sugarMeterController", &W::sugarMeterController)
      .Member("progress", &W::progress)
      .Operation("Setup", [](W& w, const engine::Value&) { w.Setup(); })
      .Operation("Clear", [](W& w, const engine::Value&) { w.Clear(); });

  using D = DemoLevelSelection;
  engine::Register<D, engine::Behaviour>(registry, "DemoLevelSelection")
      .Field("TextUpColor", &D::TextUpColor)
      .Field("TextDownColor", &D::TextDownColor)
      .Field("sugarMeterController", &D::sugarMeterController)
      .Operation("Setup", [](D& d, const engine::Value&) { d.Setup(); });

  // The class is empty, but the selector scene carries it, so its name must still be known to the
  // registry.
  engine::Register<MenuDemo, engine::Behaviour>(registry, "MenuDemo");
}

}  // namespace

void RegisterSelectionTypes(engine::TypeRegistry& registry) {
  RegisterPopUps(registry);
  RegisterSugarMeter(registry);
  RegisterWorldSelection(registry);
}
