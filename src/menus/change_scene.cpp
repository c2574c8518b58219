#include "menus/change_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "menus/scene_change.hpp"

void ChangeScene::OnStarted() {
  auto* item = GetComponent<engine::ui::UIItem>();
  if (!item) return;
  item_ = engine::RefTo(*item);
  engine::Ref<ChangeScene> self = engine::RefTo(*this);
  click_ = item->OnClick.Subscribe([self] {
    if (auto* me = self.get()) me->NewScene();
  });
}

void ChangeScene::OnDestroyed() {
  if (auto* item = item_.get()) item->OnClick.Unsubscribe(click_);
}

void ChangeScene::NewScene() {
  using Assets::Scripts::Managers::LevelManager;
  using Assets::Scripts::Managers::Managers;
  bool asked = false;
  if (NextStage) asked |= menus::LoadThroughLevelManager(Managers::Get<LevelManager>().GetNextLevelName(), "ChangeScene");
  if (ReloadScene) asked |= menus::LoadThroughLevelManager(menus::CurrentSceneName(), "ChangeScene");
  if (!NextStage && !ReloadScene) asked = menus::LoadThroughLevelManager(SceneName, "ChangeScene");
  if (asked && LoadScreen)
    if (engine::GameObject* picture = LoadImage.get()) picture->SetActive(true);
}
