#pragma once
// The level camera. This first part holds its views: which cameras the
// scene has, where the main camera stands and which world rectangle each
// camera shows. The base behaviour places sounds with them, the scene
// look-up finds the HUD parts below the HUD camera, the HUD centres on the
// HUD rectangle. The camera's motion (states, sections, checkpoints) grows
// on this class.
//
// The views are found when the controller is created, before anything
// else of it runs. "The toolkit camera" (the sprite toolkit's camera, with
// its scaled and design resolutions) is the engine camera itself here:
// engine::Camera knows both (ScaledResolution, TargetResolution).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "game/core/i_camera_views.hpp"
#include "game/core/state_machine.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace engine {
class Transform;
}

class SectionsController;

class CameraController : public Assets::Scripts::Core::TuxaDruvQubBehaviour,
                         public Assets::Scripts::Core::ICameraViews {
 public:
  static constexpr const char* kCameraTargetName = "CameraTarget";
  static constexpr const char* kDefaultHudCameraName = "HudCamera";

  // --- scene data -----------------------------------------------------------
  // The name of the HUD camera object, which the level and selector scenes
  // share.
  std::string HudCameraName = kDefaultHudCameraName;

  // --- views ----------------------------------------------------------------
  engine::Camera* Camera() const override { return camera_.get(); }
  engine::Camera* HudCamera() const override { return hudCamera_.get(); }
  // The toolkit camera of the main camera, found by the last controller
  // created; null before any or once it is gone.
  static engine::Camera* ToolkitCamera() { return toolkitCamera_.get(); }
  // The child "CameraTarget" (the point the view follows while dragging).
  engine::Transform* CameraTarget() const { return target_.get(); }
  // The main camera's world position; setting it moves the main camera
  // only. The origin (and no move) without a main camera.
  engine::Vector3 CameraPosition() const;
  void SetCameraPosition(engine::Vector3 position);

  engine::Rect GetCamBoundaries() const override;
  engine::Rect GetHudCamBoundaries() const override;

  // --- motion ---------------------------------------------------------------
  // The camera moves by a small stack of states (stopped at the bottom,
  // following the drag target, travelling to a section) and, after every
  // move, is clamped into the union of the open sections at the end of the
  // frame.

  // Sends the camera to the section with that id: `transitionSpeed` in world
  // units per second (5 ... 2000), `height` from 0 (the view's bottom on the
  // section's bottom) to 1 (its top on the section's top), `panorama` a
  // sweep over a wide section first. Refused while another travel runs.
  // The id becomes the last section asked for whether or not the travel
  // starts, so a checkpoint set afterwards returns there. An id no section
  // has is refused with a logged error. True when the travel started.
  bool MoveTo(std::int32_t sectionId, float transitionSpeed, float height, bool panorama);
  // Moves the drag target by a distance in screen units, turned into world
  // units with the toolkit camera's scaled / design resolution.
  void MoveTarget(engine::Vector3 distance);
  // Starts following the drag target, unless it already does (refused
  // during a travel).
  void FollowTarget();
  // Puts the drag target at the camera.
  void ResetTargetPosition();
  // Back to the stopped state.
  void Stop();
  // The view must be clamped at the end of this frame.
  void Invalidate() { isDirty = true; }
  // Clamps now and clears the mark.
  void Validate();
  // Keeps the view inside the open sections: a view wider (taller) than
  // the area is centred on it, else an edge past the area's is brought
  // back. Only the camera's x and y change.
  void ClampPosition();

  std::int32_t LastSection() const { return lastSection; }
  std::int32_t CheckpointSection() const { return checkpointSection; }
  bool IsDirty() const { return isDirty; }
  // The camera's state stack (null before the controller is created).
  Assets::Scripts::Core::StateMachine::StateMachine* States() const { return stateMachine.get(); }
  // The scene's sections controller (looked up when the controller is
  // created, again when it was missing); null when the scene has none.
  SectionsController* Sections();

  // Engine calls.
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 protected:
  // Finds the three cameras and the target. The camera's own creation
  // step runs it first.
  void FindViews();

 private:
  static engine::Rect ViewOf(const engine::Camera* camera);

  // The motion's part of OnCreated, after the views are found.
  void SetUpMotion();
  bool StartTravel(std::int32_t sectionId, float transitionSpeed, float height, bool panorama, bool force);
  void SubscribeCheckpoints();
  void UnsubscribeCheckpoints();
  void OnCheckpointSet();
  void OnCheckpointLoaded();

  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Camera> hudCamera_;
  engine::Ref<engine::Transform> target_;
  static inline engine::Ref<engine::Camera> toolkitCamera_;

  std::unique_ptr<Assets::Scripts::Core::StateMachine::StateMachine> stateMachine;
  engine::Ref<SectionsController> sectionsController;
  bool isDirty = false;
  std::int32_t lastSection = 0;
  std::int32_t checkpointSection = 0;

  engine::EventToken checkpointSetToken_;
  engine::EventToken checkpointLoadedToken_;
  // The registry generation the tokens belong to (a registry rebuilt since,
  // in tests, holds none of them).
  std::uint64_t checkpointGeneration_ = 0;
  bool checkpointsSubscribed_ = false;
};
