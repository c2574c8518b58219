/*
 * Schedules the whole title intro up front: one call measures the board and the HUD, then queues
 * tweens and delayed calls whose start times all derive from FallTime, RotateDelay and RotateTime.
 * Nothing polls for progress; the completion of the last fall hands over to the step that hides
 * the board and brings in the HUD. That step also runs directly when no board is set, so both
 * paths end by raising IntroFinished. The queued callbacks hold a Ref and check it before use,
 * because the component may be gone when they run.
 */
#include "levelflow/level_name_trigger_controller.hpp"

#include "characters/camera/camera_controller.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "hud/game_menu_controller.hpp"
#include "hud/mandala_controller.hpp"
#include "platform/localization/localization.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"

namespace {

using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;
namespace Easing = Tweening::Easing;

}  // namespace

void LevelNameTriggerController::OnStarted() { Execute(); }

std::string LevelNameTriggerController::DisplayedName(const std::string& levelName) {
  // An empty name skips the lookup and leaves the title blank.
  if (levelName.empty()) return levelName;
  return platform::Localization::Instance().GetTranslation(levelName).value_or(levelName);
}

void LevelNameTriggerController::Execute() {
  // Clears this component's earlier tweens first, so a repeated call does not run two timelines on
  // one board.
  KillAllTweens();
  CameraController* camera = Managers::Get<ControllerManager>().Camera();
  camController = camera ? engine::RefTo(*camera) : engine::Ref<CameraController>();

  engine::GameObject* board = NameObject.get();
  if (!board) {
    // Without a board there is nothing to show, but the HUD must still
    // come in or the level cannot be played.
    engine::log::Error("LevelNameTriggerController '{}': no NameObject is set", gameObject().Path());
    Finish();
    return;
  }
  board->SetActive(true);
  engine::Transform& t = board->transform();
  engine::Transform* leaves = t.Find(kLeavesName);
  engine::ParticleSystem* particles = leaves ? leaves->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
  ExplodeLeaves = particles ? engine::RefTo(*particles) : engine::Ref<engine::ParticleSystem>();
  engine::Transform* anchor = t.Find(kAnchorName);
  if (auto* text = board->GetComponentInChildren<engine::TextMesh>()) {
    text->SetText(DisplayedName(LevelName));
    text->Commit();
  }

  // Read before any tween moves the board: the exit point below reuses this x and z.
  const engine::Vector3 start = t.position();
  t.SetLocalScale(engine::Vector3(0, 0, 0));

  engine::Rect hud;
  // Without a camera the intro still runs, using the default rectangle, so the HUD still comes in
  // at the end.
  if (camera)
    hud = camera->GetHudCamBoundaries();
  else
    engine::log::Error("LevelNameTriggerController '{}': the level has no camera controller", gameObject().Path());
  const engine::Vector2 centre = hud.center();
  const engine::Vector3 offset = anchor ? anchor->localPosition() : engine::Vector3(0, 0, 0);
  // Subtracting the anchor's offset puts the anchor, not the board's own origin, on the HUD
  // centre: with centre (0, 0) and offset (30, -20) the board lands at (-30, 20).
  const engine::Vector3 landing = engine::Vector3(centre.x, centre.y, 0) - offset;
  const engine::Vector3 gone(start.x, hud.y - kFallBelow, start.z);

  engine::Ref<LevelNameTriggerController> self = engine::RefTo(*this);
  const engine::Value target(engine::RefTo(t));
  const double fall = FallTime;

  // The burst and the sound below share this 0.7 factor, so change them together to keep them in
  // step.
  DelayedCall(fall * 0.7, [self](const engine::Value&) {
    if (auto* me = self.get())
      if (engine::ParticleSystem* p = me->ExplodeLeaves.get()) p->Play();
  });
  To(target, fall,
     Tweening::OptionList{{"localScale", engine::Vector3(1, 1, 1)},
                          {"position", landing},
                          {"ease", engine::Value::Box(Easing::CustomBounceOut::ease())}});
  DelayedCall(fall * 0.7, [self](const engine::Value&) {
    if (auto* me = self.get()) engine::AudioPlayer::Get().Play(me->HitSound);
  });
  To(target, RotateTime,
     Tweening::OptionList{{"localEulerAngles", engine::Vector3(0, 0, RotateAngle)},
                          {"delay", fall + RotateDelay},
                          {"ease", engine::Value::Box(Easing::Sine::easeIn())}});
  auto onGone = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) me->Finish();
  });
  // Starts when a fifth of the tilt has passed, so the two overlap. With FallTime 1, RotateDelay 2
  // and RotateTime 0.5, the hit comes at 0.7 s, the tilt runs from 3.0 to 3.5 s and this fall from
  // 3.1 to 4.1 s, when Finish is called.
  To(target, fall,
     Tweening::OptionList{{"position", gone},
                          {"delay", fall + RotateDelay + RotateTime * 0.2},
                          {"ease", engine::Value::Box(Easing::Quad::easeIn())},
                          {"onComplete", onGone}});
}

void LevelNameTriggerController::Finish() {
  if (engine::GameObject* board = NameObject.get()) board->SetActive(false);
  // The top bar comes in closed and the selector wheel slides in over 1 s.
  auto& controllers = Managers::Get<ControllerManager>();
  if (GameMenuController* menu = controllers.GameMenu()) menu->CloseMenu();
  if (MandalaController* wheel = controllers.Mandala()) wheel->ShowMandala(kWheelShowTime);
  // Raised last, after the menu and wheel calls, and even when either of them is absent.
  IntroFinished.Invoke();
}
