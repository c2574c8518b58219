/*
 * Builds the reflection tables through which scene data sets fields and callers reach operations
 * by name on the menu behaviours. RegisterMenuTypes is the entry: it passes one registry through
 * four local helpers, grouped by role, and then on to RegisterSelectionTypes. Each Register call
 * names a type, its base and its string, and the chained calls add to that entry. The strings are
 * plain literals, so renaming a C++ member leaves its entry unchanged, while changing a string
 * breaks the data that uses it.
 */
#include "menus/menu_types.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/ui/ui_item.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/button_sound_trigger.hpp"
#include "menus/change_scene.hpp"
#include "menus/config_menu_controller.hpp"
#include "menus/demo_lock_and_reset.hpp"
#include "menus/like_button_controller.hpp"
#include "menus/loading_controller.hpp"
#include "menus/nova_cena.hpp"
#include "menus/rate_us_controller.hpp"
#include "menus/selection_types.hpp"
#include "menus/splash_controller.hpp"

namespace {

using Assets::Scripts::Core::TuxaDruvQubBehaviour;

// SetState needs a lambda because its argument arrives as an engine::Value: it is read as an
// integer and cast to CameraStates, so the caller must pass the number of an existing state.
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

// CloseMenu goes through a lambda that drops the value, so an argument sent with the call has no
// effect on closing.
void RegisterSettings(engine::TypeRegistry& registry) {
  using C = ConfigMenuController;
  engine::Register<C, TuxaDruvQubBehaviour>(registry, "ConfigMenuController")
      .Operation("OpenMenu", &C::OpenMenu)
      .Operation("CloseMenu", [](C& c, const engine::Value&) { c.CloseMenu(); });
}

// The base in each call follows the class declaration: LoadingController derives from
// TuxaDruvQubBehaviour, LikeButtonController from engine::Behaviour directly. Change both places
// together.
void RegisterMenuButtons(engine::TypeRegistry& registry) {
  using engine::Behaviour;
  engine::Register<LikeButtonController, Behaviour>(registry, "LikeButtonController")
      .Operation("OnButtonClick", &LikeButtonController::OnButtonClick);
  // Both fades have empty bodies but stay registered, so a scene or animation that calls them by
  // name still finds an operation.
  engine::Register<LoadingController, TuxaDruvQubBehaviour>(registry, "LoadingController")
      .Field("FadeTime", &LoadingController::FadeTime)
      .Field("cameraHUD", &LoadingController::cameraHUD)
      .Operation("FadeIn", &LoadingController::FadeIn)
      .Operation("FadeOut", &LoadingController::FadeOut);
  engine::Register<ButtonSoundTrigger, Behaviour>(registry, "ButtonSoundTrigger")
      .Field("uiItem", &ButtonSoundTrigger::uiItem)
      .Field("downButtonSound", &ButtonSoundTrigger::downButtonSound)
      .Field("upButtonSound", &ButtonSoundTrigger::upButtonSound)
      .Field("clickButtonSound", &ButtonSoundTrigger::clickButtonSound)
      .Field("releaseButtonSound", &ButtonSoundTrigger::releaseButtonSound)
      .Operation("PlayDownSound", &ButtonSoundTrigger::PlayDownSound)
      .Operation("PlayUpSound", &ButtonSoundTrigger::PlayUpSound)
      .Operation("PlayClickSound", &ButtonSoundTrigger::PlayClickSound)
      .Operation("PlayReleaseSound", &ButtonSoundTrigger::PlayReleaseSound);
  engine::Register<DemoLockAndReset, Behaviour>(registry, "DemoLockAndReset")
      .Operation("LockAll", &DemoLockAndReset::LockAll)
      .Operation("ResetData", &DemoLockAndReset::ResetData);
  // The panel and its buttons are not fields, since OnCreated finds them by child name. The three
  // operations end in ClosePanel, so calling one while the panel is hidden does nothing.
  engine::Register<RateUsController, Behaviour>(registry, "RateUsController")
      .Operation("SureButtonClick", &RateUsController::SureButtonClick)
      .Operation("NopeButtonClick", &RateUsController::NopeButtonClick)
      .Operation("CloseButtonClick", &RateUsController::CloseButtonClick);
}

void RegisterSceneChanges(engine::TypeRegistry& registry) {
  using engine::Behaviour;
  // No fields or operations are needed here: the splash finds its pictures by path and starts its
  // own routine.
  engine::Register<SplashController, Behaviour>(registry, "SplashController");
  engine::Register<ChangeScene, Behaviour>(registry, "ChangeScene")
      .Field("SceneName", &ChangeScene::SceneName)
      .Field("ReloadScene", &ChangeScene::ReloadScene)
      .Field("NextStage", &ChangeScene::NextStage)
      .Field("LoadScreen", &ChangeScene::LoadScreen)
      .Field("LoadImage", &ChangeScene::LoadImage)
      .Operation("NewScene", &ChangeScene::NewScene);
  // With proximaBonus true, proxima_Cena loads faseBonus, otherwise proximaCena. reinicia reads
  // none of the four fields.
  engine::Register<NovaCena, Behaviour>(registry, "NovaCena")
      .Field("cenaRetorno", &NovaCena::cenaRetorno)
      .Field("proximaCena", &NovaCena::proximaCena)
      .Field("faseBonus", &NovaCena::faseBonus)
      .Field("proximaBonus", &NovaCena::proximaBonus)
      .Operation("proxima_Cena", &NovaCena::proxima_Cena)
      .Operation("cena_Retorno", &NovaCena::cena_Retorno)
      .Operation("reinicia", &NovaCena::reinicia);
}

}  // namespace

void RegisterMenuTypes(engine::TypeRegistry& registry) {
  RegisterMenuCamera(registry);
  RegisterSettings(registry);
  RegisterMenuButtons(registry);
  RegisterSceneChanges(registry);
  RegisterSelectionTypes(registry);
}
