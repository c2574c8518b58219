/*
 * Finds the level's cameras, moves the main one through a state machine and keeps its view inside
 * the open sections. Requests such as MoveTo and FollowTarget only change the state; the state
 * moves the camera in OnLateFrame, and a dirty mark then has the view clamped in that same call.
 * Checkpoint events store the last requested section and later send the camera back to it.
 */
#include "characters/camera/camera_controller.hpp"

#include <algorithm>
#include <cmath>

#include "characters/camera/camera_states/camera_following_target.hpp"
#include "characters/camera/camera_states/camera_moving_to_section.hpp"
#include "characters/camera/camera_states/camera_stopped.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

namespace {

namespace CameraStates = Assets::Scripts::Controllers::Camera::CameraStates;
using Assets::Scripts::Core::StateMachine::StateMachine;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;

// Restoring a checkpoint travels back quickly, to the section's middle
// height, without the panorama.
constexpr float kCheckpointSpeed = 1000.0f;
constexpr float kCheckpointHeight = 0.5f;

}  // namespace

// The order matters: SetUpMotion puts the drag target at the camera, and both are found by
// FindViews.
void CameraController::OnCreated() {
  FindViews();
  SetUpMotion();
}

void CameraController::FindViews() {
  camera_ = engine::RefTo(engine::Camera::main());
  if (!camera_) engine::log::Error("CameraController ({}): the scene has no main camera", gameObject().Path());
  // Shared by all controllers, and overwritten even when this scene has no main camera.
  toolkitCamera_ = camera_;

  // Emptied first, so a repeated search cannot keep an earlier camera. A missing HUD object is
  // accepted silently; one without a camera is logged.
  hudCamera_.reset();
  if (engine::GameObject* hud = engine::FindGameObject(HudCameraName)) {
    hudCamera_ = engine::RefTo(hud->GetComponent<engine::Camera>());
    if (!hudCamera_) engine::log::Error("CameraController: \"{}\" has no camera", hud->Path());
  }

  target_ = engine::RefTo(transform().Find(kCameraTargetName));
}

engine::Vector3 CameraController::CameraPosition() const {
  const engine::Camera* camera = camera_.get();
  return camera ? camera->transform().position() : engine::Vector3{};
}

void CameraController::SetCameraPosition(engine::Vector3 position) {
  if (engine::Camera* camera = camera_.get()) camera->transform().SetPosition(position);
}

// Spans the rectangle between two opposite viewport corners. Taking the smaller and larger
// coordinate keeps the size from going negative whichever way the corners fall: corners at x 480
// and -480 give xMin -480 and width 960.
engine::Rect CameraController::ViewOf(const engine::Camera* camera) {
  if (!camera) return {};
  const engine::Vector3 a = camera->ViewportToWorldPoint({0, 0, 0});
  const engine::Vector3 b = camera->ViewportToWorldPoint({1, 1, 0});
  const float xMin = std::min(a.x, b.x);
  const float yMin = std::min(a.y, b.y);
  return {xMin, yMin, std::max(a.x, b.x) - xMin, std::max(a.y, b.y) - yMin};
}

engine::Rect CameraController::GetCamBoundaries() const { return ViewOf(camera_.get()); }

engine::Rect CameraController::GetHudCamBoundaries() const { return ViewOf(hudCamera_.get()); }

// --- motion -------------------------------------------------------------------

void CameraController::SetUpMotion() {
  // The states get a weak handle back to the controller, which owns the machine that holds them.
  stateMachine = std::make_unique<StateMachine>(std::make_shared<CameraStates::CameraStopped>(engine::RefTo(*this)));
  Sections();
  SubscribeCheckpoints();
  ResetTargetPosition();
  Invalidate();
}

SectionsController* CameraController::Sections() {
  // The handle empties once the sections controller is destroyed, so the next call looks it up
  // again.
  if (SectionsController* held = sectionsController.get()) return held;
  SectionsController* found = Managers::Get<ControllerManager>().Sections();
  sectionsController = engine::RefTo(found);
  return found;
}

void CameraController::OnLateFrame() {
  // The state moves the camera before the mark is tested, so a move made here is clamped in the
  // same frame.
  if (stateMachine) stateMachine->Update();
  if (isDirty) Validate();
}

void CameraController::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  UnsubscribeCheckpoints();
}

bool CameraController::MoveTo(std::int32_t sectionId, float transitionSpeed, float height, bool panorama) {
  return StartTravel(sectionId, transitionSpeed, height, panorama, false);
}

// Shared by MoveTo and the checkpoint restore, which differ in `force`: only the restore may
// replace a travel that cannot be interrupted. The view is marked for clamping even if the request
// is then refused.
bool CameraController::StartTravel(std::int32_t sectionId, float transitionSpeed, float height, bool panorama,
                                   bool force) {
  Invalidate();
  lastSection = sectionId;
  SectionsController* sections = Sections();
  Section* section = sections ? sections->GetSection(sectionId) : nullptr;
  if (!section) {
    engine::log::Error("CameraController ({}): no camera section has the id {}", gameObject().Path(), sectionId);
    return false;
  }
  if (!stateMachine) return false;
  auto travel = std::make_shared<CameraStates::CameraMovingToSection>(engine::RefTo(*this), engine::RefTo(*section),
                                                                      transitionSpeed, height, panorama);
  stateMachine->SetState(travel, force);
  // SetState may turn the travel down, so success means that this very object is now the current
  // state.
  return stateMachine->PeekState() == travel;
}

void CameraController::MoveTarget(engine::Vector3 distance) {
  engine::Transform* target = target_.get();
  const engine::Camera* toolkit = ToolkitCamera();
  if (!target || !toolkit) return;
  const engine::Vector2 scaled = toolkit->ScaledResolution();
  const engine::Vector2 design = toolkit->TargetResolution();
  // A design size of zero would divide by zero below, so the drag is dropped.
  if (design.x == 0 || design.y == 0) return;
  // With a scaled width of 1920 and a design width of 960, a drag of 10 moves the target 20 units.
  // Its z stays as it was.
  target->SetPosition(target->position() +
                      engine::Vector3{distance.x * scaled.x / design.x, distance.y * scaled.y / design.y, 0});
}

void CameraController::FollowTarget() {
  if (!stateMachine) return;
  // A follow already running is kept instead of being replaced by a new one.
  if (dynamic_cast<CameraStates::CameraFollowingTarget*>(stateMachine->PeekState().get())) return;
  stateMachine->SetState(std::make_shared<CameraStates::CameraFollowingTarget>(engine::RefTo(*this), target_));
}

void CameraController::ResetTargetPosition() {
  if (engine::Transform* target = target_.get()) target->SetPosition(CameraPosition());
}

void CameraController::Stop() {
  if (stateMachine) stateMachine->Reset();
}

void CameraController::Validate() {
  ClampPosition();
  // Cleared even when ClampPosition returned early for want of a camera or sections; the next
  // attempt then waits for another Invalidate.
  isDirty = false;
}

void CameraController::ClampPosition() {
  if (!camera_) return;
  SectionsController* sections = Sections();
  if (!sections) return;
  const engine::Rect area = sections->Boundaries();
  engine::Vector3 position = CameraPosition();
  // A position that is no number (a huge drag, a bad value) has no edge to
  // pull back: it starts again from the middle of the open area.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    if (!std::isfinite(position.x)) position.x = area.xMin() + area.width / 2;
    if (!std::isfinite(position.y)) position.y = area.yMin() + area.height / 2;
    // Written back before the view is read, because the view is derived from the camera's
    // position. Bounds that are not numbers would fail each comparison below and leave the camera
    // unclamped.
    SetCameraPosition(position);
  }
  const engine::Rect view = GetCamBoundaries();

  // One axis: centre a view larger than the area, else pull back an edge
  // that went past the area's.
  auto clamp = [](float& at, float viewMin, float viewMax, float viewSize, float areaMin, float areaMax,
                  float areaSize) {
    // The axis is shifted by a difference between edges or centres, so the camera need not stand
    // at the middle of its view. In an area from 0 to 600, a view from 100 to 900 is too large and
    // moves by 300 - 500 = -200, to -100 ... 700. In an area from 0 to 2000, a view from 1500 to
    // 2300 moves back by 300.
    if (viewSize > areaSize)
      at += (areaMin + areaSize / 2) - (viewMin + viewSize / 2);
    else if (viewMax > areaMax)
      at -= viewMax - areaMax;
    else if (viewMin < areaMin)
      at += areaMin - viewMin;
  };
  // Both axes use the view measured before the move, which works because neither shift affects the
  // other. The position is then written once.
  clamp(position.x, view.xMin(), view.xMax(), view.width, area.xMin(), area.xMax(), area.width);
  clamp(position.y, view.yMin(), view.yMax(), view.height, area.yMin(), area.yMax(), area.height);
  SetCameraPosition(position);
}

// --- checkpoints --------------------------------------------------------------

void CameraController::SubscribeCheckpoints() {
  // A second subscription would overwrite the tokens, and the first could no longer be removed.
  if (checkpointsSubscribed_) return;
  CheckpointManager& checkpoints = Managers::Get<CheckpointManager>();
  // Weak handles: the service never calls into a camera that is gone.
  engine::Ref<CameraController> self = engine::RefTo(*this);
  checkpointSetToken_ = checkpoints.CheckpointSet.Subscribe([self] {
    if (CameraController* camera = self.get()) camera->OnCheckpointSet();
  });
  checkpointLoadedToken_ = checkpoints.CheckpointLoaded.Subscribe([self] {
    if (CameraController* camera = self.get()) camera->OnCheckpointLoaded();
  });
  // Remembered so that UnsubscribeCheckpoints can tell whether the tokens still belong to the
  // current registry.
  checkpointGeneration_ = Managers::Generation();
  checkpointsSubscribed_ = true;
}

void CameraController::UnsubscribeCheckpoints() {
  if (!checkpointsSubscribed_) return;
  // Cleared before the registry test, so a later call does nothing even if this one returns early.
  checkpointsSubscribed_ = false;
  // Only from the registry that took the subscription; never build a new
  // one on the way out.
  if (!Managers::IsInitialized() || Managers::Generation() != checkpointGeneration_) return;
  CheckpointManager& checkpoints = Managers::Get<CheckpointManager>();
  checkpoints.CheckpointLoaded.Unsubscribe(checkpointLoadedToken_);
  checkpoints.CheckpointSet.Unsubscribe(checkpointSetToken_);
}

// Takes the last section asked for, even if that travel was refused. Until a checkpoint is set, a
// restore goes to section 0.
void CameraController::OnCheckpointSet() { checkpointSection = lastSection; }

void CameraController::OnCheckpointLoaded() {
  // A restore puts everything back at once; a travel still running (the
  // player restarted during a pan) must not keep the camera on the section
  // the player is leaving, so this one replaces it.
  StartTravel(checkpointSection, kCheckpointSpeed, kCheckpointHeight, false, true);
}
