/*
 * Turns the pointer's down, held and up phases into presses that keep one destination. OnFrame
 * stores the cursor and dispatches; PressDown casts the rays and records the outcome in LastClick,
 * and PressHeld and PressUp read those flags instead of casting again. pressInProgress gates both
 * of them, so neither acts until PressDown has run.
 */
#include "characters/input/input_controller.hpp"

#include "characters/camera/camera_controller.hpp"
#include "characters/input/i_tap_receiver.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

using Assets::Scripts::Core::IInputHandler;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;

void InputController::ClickProperties::Reset() {
  IsTopHudClick = false;
  IsHudClick = false;
  IsDragged = false;
}

bool InputController::OverlayRaycastHit() const {
  return OverlayRaycastHitPredicate && OverlayRaycastHitPredicate({cursorPosition.x, cursorPosition.y});
}

void InputController::OnCreated() {
  Camera();
  TapReceiver();
}

CameraController* InputController::Camera() {
  if (!camController) camController = engine::RefTo(Managers::Get<ControllerManager>().Camera());
  return camController.get();
}

ITapReceiver* InputController::TapReceiver() {
  if (!charController) {
    if (engine::GameObject* o = Managers::Get<ControllerManager>().FindControllerObject(kCharactersControllerName))
      charController = engine::RefTo(o->GetComponent<ITapReceiver>());
  }
  return charController.get();
}

void InputController::OnFrame() {
  // The engine's pointer is already the first touch when there is one (its
  // phases exclusive), else the mouse's first button, whose down and up may
  // both fall in one frame (a quick click: a tap at the press point).
  const engine::Pointer& pointer = engine::Input::Get().pointer();
  cursorPosition = {pointer.position.x, pointer.position.y, 0};
  if (pointer.down)
    PressDown();
  else if (pointer.held)
    PressHeld();
  // This is no else branch: when down and up share a frame, PressDown must run first or PressUp
  // would find no press to finish.
  if (pointer.up) PressUp();
}

void InputController::OnDisabled() {
  // Whatever the pointer does while nobody listens is not part of a press.
  EndPress();
}

// LastClick is left alone, because PressUp calls this first and still needs its flags and
// positions afterwards.
void InputController::EndPress() {
  pressInProgress = false;
  isDragging = false;
}

engine::GameObject* InputController::Pick(const engine::Camera* camera, engine::Vector3 screen,
                                          const char* layerName) {
  if (!camera) return nullptr;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // A negative number cannot be shifted into a layer mask, so the pick ends here.
  if (layer < 0) return nullptr;
  engine::RaycastHit hit;
  // The mask has a single bit set, for example layer 9 gives 512, so colliders on other layers
  // neither match nor block the ray.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity, 1 << layer))
    return nullptr;
  engine::Collider* collider = hit.collider.get();
  return collider ? &collider->gameObject() : nullptr;
}

void InputController::PressDown() {
  pressInProgress = true;
  isDragging = false;
  // Without this, a press on the top HUD or the level would leave UiHandler reporting the part
  // that took the previous press.
  uiHandler.reset();
  LastClick.MouseLandPosition = cursorPosition;
  LastClick.LastMousePosition = cursorPosition;
  CameraController* camera = Camera();
  if (camera) camera->ResetTargetPosition();
  // The flags of the last press survive its release, so they must be cleared before the tests
  // below set at most one of them.
  LastClick.Reset();

  if (OverlayRaycastHit()) {
    engine::log::Info("quillet input hit");
    LastClick.IsTopHudClick = true;
    return;
  }
  // The order of the tests is their priority: overlay, top HUD, HUD, then the level. A point
  // covered by both HUD layers therefore belongs to the top one.
  if (Pick(engine::Camera::main(), cursorPosition, kTopHudLayer)) {
    LastClick.IsTopHudClick = true;
    return;
  }
  engine::GameObject* hud = Pick(camera ? camera->HudCamera() : nullptr, cursorPosition, kHudLayer);
  if (!hud) return;  // a press on the level
  LastClick.IsHudClick = true;
  // A HUD object without a handler swallows the press: no pan, no tap.
  uiHandler = engine::RefTo(hud->GetComponent<IInputHandler>());
  if (IInputHandler* handler = uiHandler.get()) handler->HandleMouseDown(LastClick.MouseLandPosition);
}

void InputController::PressHeld() {
  if (!pressInProgress || LastClick.IsTopHudClick) return;
  // The last position is updated before the threshold test, so movement within the threshold is
  // dropped. With DragEpslon 5 and a press at x 100, a move to 103 is discarded; at 108 the
  // distance is 8, but the first delta passed on is 5.
  const engine::Vector3 delta = cursorPosition - LastClick.LastMousePosition;
  LastClick.LastMousePosition = cursorPosition;
  // Once the press counts as dragged the distance is no longer tested, so coming back to the press
  // point keeps dragging and cannot turn into a tap.
  if (!LastClick.IsDragged &&
      engine::Vector3::Distance(LastClick.MouseLandPosition, LastClick.LastMousePosition) <= DragEpslon)
    return;

  if (LastClick.IsHudClick) {
    if (IInputHandler* handler = uiHandler.get()) handler->HandleMouseDrag(delta);
  } else if (CameraController* camera = Camera()) {
    // The view follows the finger: the target moves against the drag.
    camera->MoveTarget(-delta);
    camera->FollowTarget();
  }
  isDragging = true;
  LastClick.IsDragged = true;
}

void InputController::PressUp() {
  // Read before EndPress clears it.
  const bool seen = pressInProgress;
  EndPress();
  if (!seen || LastClick.IsTopHudClick) return;
  if (LastClick.IsHudClick) {
    // A HUD part gets its release after a drag too, while a level press is reported only if it
    // never became one. The position is the one stored by the last PressHeld, or the press point
    // if none ran.
    if (IInputHandler* handler = uiHandler.get()) handler->HandleMouseUp(LastClick.LastMousePosition);
  } else if (!LastClick.IsDragged) {
    if (ITapReceiver* receiver = TapReceiver()) receiver->HandleClick(LastClick.MouseLandPosition);
  }
}
