#pragma once
// The level scene's single reader of the pointer (the object
// "InputController" under "Controllers"). Every frame it takes the first
// touch, or without touches the mouse's first button, and routes each
// press to one place for its whole duration:
//   - a press that an installed overlay claims, or whose ray from the main
//     camera meets the layer "TOPHUD", is left alone (the top HUD's own
//     clickable items take it through the UI toolkit);
//   - a press whose ray from the HUD camera meets the layer "HUD" goes to
//     the IInputHandler on the object hit (down, drags, up), even when the
//     pointer leaves that object; an object without one swallows it;
//   - any other press pans the camera once it has moved more than
//     DragEpslon screen units from where it began (only the movement of
//     each frame from then on, not the distance before), and otherwise is
//     a tap handed to the characters controller at the press point.
//
// Taps go through the ITapReceiver seam (i_tap_receiver.hpp): the first
// component implementing it on "Controllers/CharactersController". The
// camera is driven through CameraController's drag target.
//
// A press counts only from the frame this controller saw it go down:
// moves and releases of a press it never saw begin (a finger held across a
// scene load, the second finger left over when the first lifts, a press
// begun while the controller was disabled) are ignored, so they neither
// jump the camera nor tap a stale point.

#include <functional>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_input_handler.hpp"

class CameraController;
class ITapReceiver;

namespace engine {
class Camera;
class GameObject;
}

class InputController : public engine::Behaviour {
 public:
  static constexpr const char* kCharactersControllerName = "CharactersController";
  static constexpr const char* kTopHudLayer = "TOPHUD";
  static constexpr const char* kHudLayer = "HUD";

  // The record of the current press (screen positions, z 0).
  struct ClickProperties {
    bool IsTopHudClick = false;
    bool IsHudClick = false;
    bool IsDragged = false;
    engine::Vector3 MouseLandPosition{};  // where the press began
    engine::Vector3 LastMousePosition{};  // where the pointer was last seen during it
    // Clears the three flags; the positions stay.
    void Reset();
  };
  // Kept for level data and tools; the input code does not read it.
  struct AxisProperties {
    bool HasXAxis = false;
  };

  // An overlay's claim on screen points: a press it claims is ignored like
  // one on the top HUD. Process-wide, since an overlay belongs to the
  // platform rather than to a scene; the game itself installs none.
  using OverlayPredicate = std::function<bool(engine::Vector2 screenPoint)>;
  static inline OverlayPredicate OverlayRaycastHitPredicate;

  // --- scene data -------------------------------------------------------------
  // Distance in screen units from the press point beyond which a press
  // becomes a drag.
  float DragEpslon = 5;

  ClickProperties LastClick;
  AxisProperties AxisState;

  // Whether the installed overlay claims this frame's pointer position;
  // false when none is installed.
  bool OverlayRaycastHit() const;

  engine::Vector3 CursorPosition() const { return cursorPosition; }
  bool IsDragging() const { return isDragging; }
  // The HUD part that took the current press, or null.
  Assets::Scripts::Core::IInputHandler* UiHandler() const { return uiHandler.get(); }

  // Engine calls.
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void PressDown();
  void PressHeld();
  void PressUp();
  void EndPress();

  // The controllers, looked up at creation and again when found missing
  // (a scene built after this controller).
  CameraController* Camera();
  ITapReceiver* TapReceiver();
  // The first collider on `layerName` under the screen point as seen by
  // `camera`; null when there is no camera, no such layer or no hit.
  static engine::GameObject* Pick(const engine::Camera* camera, engine::Vector3 screen, const char* layerName);

  engine::Ref<ITapReceiver> charController;
  engine::Ref<CameraController> camController;
  engine::Ref<Assets::Scripts::Core::IInputHandler> uiHandler;
  engine::Vector3 cursorPosition{};
  bool isDragging = false;
  bool pressInProgress = false;
};
