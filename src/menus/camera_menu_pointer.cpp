// The menu camera's pointer: presses of the picture's UI items told apart
// from camera drags, and the replay of a quick tap.

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/camera_menu_controller.hpp"

namespace {

// The toolkit holds a press of one of its own items (a button of the
// buttons camera): the menu leaves that press alone.
bool ToolkitHoldsAPress() { return engine::ui::UISystem::Get().pressedItem() != nullptr; }

// Narrows the toolkit's frame time to the float that a UITouch's deltaTime is filled with.
float UiFrameTime() { return static_cast<float>(engine::Time::uiDeltaTime()); }

}  // namespace

// Mouse and finger input both end up in touches built here. They carry one fixed finger id, so the
// phases of a press, live or replayed, share the same identity.
engine::ui::UITouch CameraMenuController::MakeTouch(engine::TouchPhase phase, engine::Vector2 position,
                                                    engine::Vector2 delta, float time) {
  engine::ui::UITouch t;
  t.phase = phase;
  t.fingerId = kSyntheticFinger;
  t.position = position;
  t.deltaPosition = delta;
  t.deltaTime = time;
  return t;
}

// Runs at most one handler per call. With no touches the mouse stands in for the finger; otherwise
// only touch 0 counts and further fingers are ignored.
void CameraMenuController::ReadPointer() {
  const engine::Input& input = engine::Input::Get();
  if (input.touchCount() == 0) {
    cursorPosition = engine::Vector3(input.mousePosition());
    // Down is tested before held, so the landing state is recorded even when both are true at
    // once.
    if (input.GetMouseButtonDown(0))
      FingerDown();
    else if (input.GetMouseButton(0))
      FingerStay();
    else if (input.GetMouseButtonUp(0))
      FingerUp();
    return;
  }
  const engine::Touch& touch = input.GetTouch(0);
  cursorPosition = engine::Vector3(touch.position.x, touch.position.y, 0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      FingerDown();
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      FingerStay();
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      FingerUp();
      break;
  }
}

// Only records where, when and on what the pointer landed. Nothing is pressed yet: FingerStay
// decides between a long press and a drag, and FingerUp turns what is left into a tap.
void CameraMenuController::FingerDown() {
  if (ToolkitHoldsAPress()) return;
  // Set here too, so the first delta in FingerStay starts at the landing point and not where the
  // previous gesture ended.
  lastMousePosition = cursorPosition;
  mouseLandPosition = cursorPosition;
  clickedTime = engine::Time::timeSinceLevelLoad();
  clickedItem = engine::RefTo(RaycastUIItem());
}

// A gesture becomes either a press or a drag and keeps that role until FingerUp.
void CameraMenuController::FingerStay() {
  if (ToolkitHoldsAPress()) return;
  // Must be taken before lastMousePosition is overwritten, or it would be zero on each call.
  const engine::Vector3 delta = cursorPosition - lastMousePosition;
  lastMousePosition = cursorPosition;
  const engine::Vector2 fromLand = mouseLandPosition.xy() - cursorPosition.xy();

  if (isPressing) {
    if (engine::ui::UIItem* item = clickedItem.get()) {
      item->CurrentOverItem(RaycastUIItem());
      const bool still = fromLand == engine::Vector2{};
      item->UpdateTouch(MakeTouch(still ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved,
                                  cursorPosition.xy(), fromLand, UiFrameTime()));
    }
    return;
  }
  // Tried before the drag. Once a drag has begun clickedItem is empty, so this test can no longer
  // succeed.
  if (ValidateUIPressed()) {
    isPressing = true;
    clickedItem->Press(MakeTouch(engine::TouchPhase::Began, cursorPosition.xy(), {}, 0));
    return;
  }
  if (isDragging || ValidateDragDistance()) {
    // The target moves against the pointer: 12 to the right becomes -12.
    MoveTarget(engine::Vector3(-delta.x, -delta.y, -delta.z));
    isDragging = true;
    // Letting go of the item keeps a drag from turning into a press or a replayed tap later.
    clickedItem.reset();
  }
}

// Has no toolkit check, unlike the other two handlers, so the gesture state is cleared on each
// release.
void CameraMenuController::FingerUp() {
  if (isPressing) {
    if (engine::ui::UIItem* item = clickedItem.get()) {
      std::shared_ptr<engine::ui::UIItem> hold = clickedItem.lock();  // a click may load another scene
      item->CurrentOverItem(RaycastUIItem());
      item->UpdateTouch(MakeTouch(engine::TouchPhase::Ended, cursorPosition.xy(),
                                  mouseLandPosition.xy() - cursorPosition.xy(), UiFrameTime()));
      item->Release();
    }
    isPressing = false;
  } else if (!isDragging && clickedItem) {
    // Released before the press delay ran out and without a drag: a quick tap. The routine gets
    // its own handle, since clickedItem is emptied just below.
    StartRoutine(SimulateClick(clickedItem, mouseLandPosition.xy()));
  }
  isDragging = false;
  clickedItem.reset();
}

bool CameraMenuController::ValidateUIPressed() const {
  return clickedItem && engine::Time::timeSinceLevelLoad() - clickedTime > kPressDelay;
}

// Relies on FingerStay having already moved lastMousePosition to the current position, so this
// measures landing point to pointer.
bool CameraMenuController::ValidateDragDistance() const {
  return engine::Vector3::Distance(mouseLandPosition, lastMousePosition) > static_cast<float>(DragEpslon);
}

engine::ui::UIItem* CameraMenuController::RaycastUIItem() const {
  const engine::Camera* camera = OwnCamera();
  return camera ? engine::ui::UISystem::RaycastThrough(*camera, cursorPosition.xy()) : nullptr;
}

// Plays Began, Stationary and Ended over several frames. Parameters are taken by value because the
// routine outlives its caller, and the item is looked up again after each wait because it may be
// gone by then.
engine::Routine CameraMenuController::SimulateClick(engine::Ref<engine::ui::UIItem> item,
                                                    engine::Vector2 mousePosition) {
  if (engine::ui::UIItem* i = item.get()) i->Press(MakeTouch(engine::TouchPhase::Began, mousePosition, {}, 0));
  co_await engine::WaitFrames(1);
  if (engine::ui::UIItem* i = item.get()) {
    // The item is named as its own over item, with no new raycast, so a pointer that has since
    // moved elsewhere does not change it.
    i->CurrentOverItem(i);
    i->UpdateTouch(MakeTouch(engine::TouchPhase::Stationary, cursorPosition.xy(), {}, UiFrameTime()));
  }
  co_await engine::WaitSeconds(kReplayedTapHold);
  if (engine::ui::UIItem* i = item.get()) {
    std::shared_ptr<engine::ui::UIItem> hold = item.lock();  // a click may load another scene
    i->CurrentOverItem(i);
    i->UpdateTouch(MakeTouch(engine::TouchPhase::Ended, cursorPosition.xy(), {}, UiFrameTime()));
    i->Release();
  }
}
