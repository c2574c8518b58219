#pragma once
// A button that changes scene through the level loader when the UI item on
// its own object is clicked: the next level (`NextStage`), the current
// scene again (`ReloadScene`), both in that order, or else `SceneName`.
// With `LoadScreen` its loading picture is shown once the load is asked
// for. A load with no scene to go to (no next level, no name) is logged and
// the scene stays.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "menus/click_bindings.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIItem;
}

class ChangeScene : public engine::Behaviour {
 public:
  std::string SceneName;
  bool ReloadScene = false;
  bool NextStage = false;
  bool LoadScreen = false;
  engine::Ref<engine::GameObject> LoadImage;

  void OnStarted() override;
  void OnDestroyed() override;
  void NewScene();

 private:
  menus::ClickBindings clicks_;
};
