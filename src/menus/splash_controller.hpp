#pragma once
// The first scene's studio splash: a full-screen fade ("MiddleCenter/Fade"
// below this object) clears over the studio logo at one unit of alpha per
// second, holds a second, covers it again at the same rate, and then the
// selector scene opens on its main menu. The load goes to the engine
// directly: no level-load events are raised for it.

#include "engine/core/ref.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class SplashController : public engine::Behaviour {
 public:
  static constexpr const char* kNextScene = "SeletorFasesMundial";
  static constexpr double kHold = 1;

  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::Sprite> fadeSprite;
  engine::Ref<engine::GameObject> brenmar;
  engine::Ref<engine::GameObject> fundo;

  void OnStarted() override;

 private:
  engine::Routine Run();
  // One frame of the fade toward `target` (0 or 1) by the frame time;
  // false once the running alpha is there (or there is no fade).
  bool StepFade(float target, float& alpha);
};
