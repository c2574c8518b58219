/*
 * Turns a click on its own object's UI item into scene loads through the level manager, then shows
 * the loading picture if a load was asked for.
 */
#include "menus/change_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "menus/scene_change.hpp"

void ChangeScene::OnStarted() {
  clicks_.Bind(GetComponent<engine::ui::UIItem>(), *this, &ChangeScene::NewScene);
}

void ChangeScene::OnDestroyed() {
  clicks_.Clear();
}

void ChangeScene::NewScene() {
  using Assets::Scripts::Managers::LevelManager;
  using Assets::Scripts::Managers::Managers;
  bool asked = false;
  if (NextStage) asked |= menus::LoadThroughLevelManager(Managers::Get<LevelManager>().GetNextLevelName(), "ChangeScene");
  // `|=` does not short-circuit: with both flags set, the reload is still requested after the next
  // level.
  if (ReloadScene) asked |= menus::LoadThroughLevelManager(menus::CurrentSceneName(), "ChangeScene");
  if (!NextStage && !ReloadScene) asked = menus::LoadThroughLevelManager(SceneName, "ChangeScene");
  if (asked && LoadScreen)
    if (engine::GameObject* picture = LoadImage.get()) picture->SetActive(true);
}
