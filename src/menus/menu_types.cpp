#include "menus/menu_types.hpp"

#include "engine/core/type_builder.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/config_menu_controller.hpp"

namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;

void RegisterMenuCamera(engine::TypeRegistry& registry) {
  using C = CameraMenuController;
  engine::Register<C, TuxaDruvQubBehaviour>(registry, "CameraMenuController")
      .Field("MainMenuBoundaries", &C::MainMenuBoundaries)
      .Field("mainMenuposition", &C::mainMenuposition)
      .Field("WorldSelectionBoundaries", &C::WorldSelectionBoundaries)
      .Field("MovieBoundaries", &C::MovieBoundaries)
      .Field("DragEpslon", &C::DragEpslon)
      .Field("SmoothFactor", &C::SmoothFactor)
      .Field("sugarMeter", &C::sugarMeter)
      .Operation("GoBack", &C::GoBack)
      .Operation("UnlockLevel", &C::UnlockLevel)
      .Operation("UnlockWorld", &C::UnlockWorld)
      .Operation("SetState", [](C& c, const engine::Value& v) { c.SetState(static_cast<C::CameraStates>(v.ToInt32())); });
}

void RegisterSettings(engine::TypeRegistry& registry) {
  using C = ConfigMenuController;
  engine::Register<C, TuxaDruvQubBehaviour>(registry, "ConfigMenuController")
      .Operation("OpenMenu", &C::OpenMenu)
      .Operation("CloseMenu", [](C& c, const engine::Value&) { c.CloseMenu(); });
}

}  // namespace

void RegisterMenuTypes(engine::TypeRegistry& registry) {
  RegisterMenuCamera(registry);
  RegisterSettings(registry);
}
