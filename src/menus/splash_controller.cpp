/*
 * Plays the splash as one routine: the fade picture goes clear, the screen holds, the picture
 * turns opaque again and the next scene loads. OnStarted finds the parts first, because StepFade
 * works on the sprite stored there, one step per frame.
 */
#include "menus/splash_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/game_context.hpp"

namespace {

// A missing child gives an empty reference, so callers test the reference rather than a raw
// pointer.
engine::Ref<engine::GameObject> ChildObject(const engine::Transform& parent, const char* path) {
  engine::Transform* t = parent.Find(path);
  return t ? engine::RefTo(t->gameObject()) : engine::Ref<engine::GameObject>();
}

}  // namespace

void SplashController::OnStarted() {
  fade = ChildObject(transform(), "MiddleCenter/Fade");
  brenmar = ChildObject(transform(), "MiddleCenter/Brenmar");
  fundo = ChildObject(transform(), "MiddleCenter/Fundo");
  if (engine::GameObject* f = fade.get()) fadeSprite = engine::RefTo(f->GetComponent<engine::Sprite>());
  if (!fadeSprite) engine::log::Warning("SplashController '{}': no fade picture; the splash only holds", gameObject().Path());
  Assets::Scripts::Core::GameContext::MenuBoundaries = Assets::Scripts::Core::MenuBoundaries::MainMenu;
  StartRoutine(Run());
}

bool SplashController::StepFade(float target, float& alpha) {
  engine::Sprite* sprite = fadeSprite.get();
  if (!sprite) return false;
  // The target picks the direction: below 1 fades out, otherwise in. From alpha 1 towards 0 with
  // frames of 0.25 seconds, four calls step to 0.75, 0.5, 0.25 and 0, and the fifth returns false.
  if (target < 1 ? alpha <= target : alpha >= target) return false;
  engine::Color c = sprite->color();
  const float step = static_cast<float>(engine::Time::deltaTime());
  c.a += target < 1 ? -step : step;
  sprite->SetColor(c);
  // The alpha given is read back, so both directions end.
  alpha = sprite->alpha();
  return true;
}

engine::Routine SplashController::Run() {
  // The 1 just lets the first test pass; after each step alpha follows the sprite. Without a
  // sprite both loops end at once, and the hold and the scene load still happen.
  float alpha = 1;
  while (StepFade(0, alpha)) co_await engine::WaitFrames(1);
  co_await engine::WaitSeconds(kHold);
  while (StepFade(1, alpha)) co_await engine::WaitFrames(1);
  engine::Runtime::Instance().LoadScene(kNextScene);
}
