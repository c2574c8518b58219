#pragma once
// The camera travelling to a section, in steps: to the section's near side
// (the side the camera comes from), its centre or its far side, each at a
// height fraction of the section (0: the view's bottom on the section's
// bottom, 1: the view's top on its top), each step eased on its own curves
// and timed by its horizontal distance over `speed`.
//
// A section at most 100 units wider than the view is one centring step; a
// wider one is a single step to its near side, or, with the panorama, a
// sweep: centre, far side, centre, near side. The travel cannot be
// interrupted from its Begin until its last step stops the camera.

#include <functional>
#include <memory>
#include <stack>

#include "characters/camera/camera_states/camera_sate.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "tween/easing/ease.hpp"

class Section;

namespace Assets::Scripts::Controllers::Camera::CameraStates {

class CameraMovingToSection : public CameraSate {
 public:
  static constexpr float kMinSpeed = 5.0f;
  static constexpr float kMaxSpeed = 2000.0f;
  // A section up to this much wider than the view is simply centred.
  static constexpr float kCentreOnlyMargin = 100.0f;

  // `speed` in world units per second, clamped to 5 ... 2000.
  CameraMovingToSection(engine::Ref<::CameraController> controller, engine::Ref<Section> section, float speed,
                        float height, bool doLevelPanorama);

  void Begin() override;
  void Update() override;

  // Read by tests and tools.
  float Speed() const { return speed; }
  float Duration() const { return duration; }
  float Time() const { return time; }
  std::size_t PendingSteps() const { return nextSteps.size(); }

 private:
  enum class StopKind { Start, Centre, End };
  using Step = std::function<void()>;

  void GoTo(StopKind kind, float heightFraction, std::shared_ptr<Tweening::Ease> x, std::shared_ptr<Tweening::Ease> y);
  void PushGoTo(StopKind kind, float heightFraction, std::shared_ptr<Tweening::Ease> x,
                std::shared_ptr<Tweening::Ease> y);
  void RunNextStep();
  void StopTravel();

  float speed;
  engine::Ref<Section> section;
  std::shared_ptr<Tweening::Ease> easeX;
  std::shared_ptr<Tweening::Ease> easeY;
  float time = 0;
  float duration = 0;
  float dX = 0;
  float dY = 0;
  engine::Vector3 startPosition;
  std::stack<Step> nextSteps;
  bool camAtLeftEdge = false;
  engine::Rect secBoundaries;
  float targetHeight;
  bool doLevelPanorama;
};

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
