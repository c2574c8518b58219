#include "characters/camera/camera_states/camera_moving_to_section.hpp"

#include <algorithm>
#include <cmath>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "engine/core/time.hpp"
#include "tween/easing/sine.hpp"

namespace Assets::Scripts::Controllers::Camera::CameraStates {

using Tweening::Easing::Sine;

CameraMovingToSection::CameraMovingToSection(engine::Ref<::CameraController> controller, engine::Ref<Section> section,
                                             float speed, float height, bool doLevelPanorama)
    : CameraSate(std::move(controller)),
      // A speed that is not a number would leave the travel unfinished for
      // ever (and the camera locked): it counts as the slowest.
      speed(std::isnan(speed) ? kMinSpeed : std::clamp(speed, kMinSpeed, kMaxSpeed)),
      section(std::move(section)),
      targetHeight(height),
      doLevelPanorama(doLevelPanorama) {}

void CameraMovingToSection::Begin() {
  SetInterruptable(false);
  ::CameraController* cam = controller.get();
  Section* target = section.get();
  if (!cam || !target) {
    // The section (or the camera) went away before the travel began.
    StopTravel();
    return;
  }
  secBoundaries = target->Boundaries();
  engine::Rect view = cam->GetCamBoundaries();
  camAtLeftEdge = view.center().x < secBoundaries.center().x;

  nextSteps = {};
  nextSteps.push([this] { StopTravel(); });
  float w = secBoundaries.width - view.width;
  if (w <= kCentreOnlyMargin) {
    PushGoTo(StopKind::Centre, targetHeight, Sine::easeInOut(), Sine::easeInOut());
  } else if (doLevelPanorama) {
    float hd = secBoundaries.height - view.height;
    float h = w < hd ? (1 - w / hd) * 0.5f : 0.0f;
    // Pushed last runs first: centre high, far side, centre low, near side.
    PushGoTo(StopKind::Start, targetHeight, Sine::easeOut(), Sine::easeInOut());
    PushGoTo(StopKind::Centre, h, Sine::easeIn(), Sine::easeOut());
    PushGoTo(StopKind::End, 0.5f, Sine::easeOut(), Sine::easeIn());
    PushGoTo(StopKind::Centre, 1 - h, Sine::easeIn(), Sine::easeInOut());
  } else {
    PushGoTo(StopKind::Start, targetHeight, Sine::easeOut(), Sine::easeInOut());
  }
  RunNextStep();
}

void CameraMovingToSection::Update() {
  if (duration == 0) {
    RunNextStep();
    return;
  }
  ::CameraController* cam = controller.get();
  if (!cam) return;
  time += static_cast<float>(engine::Time::deltaTime()) / duration;
  // The step's last frame may carry `time` past 1; the curves are read at
  // 1 then, so that the step ends exactly where it was aimed whatever the
  // frame time (past 1 the sine curves turn back).
  double p = std::min(time, 1.0f);
  float offX = static_cast<float>(easeX->getRatio(p) * dX);
  float offY = static_cast<float>(easeY->getRatio(p) * dY);
  if (std::isnan(offX)) offX = 0;
  if (std::isnan(offY)) offY = 0;
  engine::Vector3 position = cam->CameraPosition();
  cam->SetCameraPosition({startPosition.x + offX, startPosition.y + offY, position.z});
  cam->Invalidate();
  if (time >= 1) RunNextStep();
}

void CameraMovingToSection::PushGoTo(StopKind kind, float heightFraction, std::shared_ptr<Tweening::Ease> x,
                                     std::shared_ptr<Tweening::Ease> y) {
  nextSteps.push([this, kind, heightFraction, x = std::move(x), y = std::move(y)] { GoTo(kind, heightFraction, x, y); });
}

void CameraMovingToSection::GoTo(StopKind kind, float heightFraction, std::shared_ptr<Tweening::Ease> x,
                                 std::shared_ptr<Tweening::Ease> y) {
  ::CameraController* cam = controller.get();
  if (!cam) return;
  easeX = std::move(x);
  easeY = std::move(y);
  engine::Rect view = cam->GetCamBoundaries();
  const engine::Rect& sec = secBoundaries;
  float toLeft = sec.xMin() - view.xMin();
  float toRight = sec.xMax() - view.xMax();
  switch (kind) {
    case StopKind::Centre: dX = sec.center().x - view.center().x; break;
    case StopKind::Start: dX = camAtLeftEdge ? toLeft : toRight; break;
    case StopKind::End: dX = camAtLeftEdge ? toRight : toLeft; break;
  }
  float lowest = sec.yMin() + view.height / 2;
  float highest = sec.yMax() - view.height / 2;
  dY = lowest + (highest - lowest) * heightFraction - view.center().y;
  time = 0;
  duration = std::abs(dX) / speed;
  startPosition = cam->CameraPosition();
}

void CameraMovingToSection::RunNextStep() {
  if (nextSteps.empty()) return;
  // The step may end this state (the last one stops the camera), so it is
  // taken off the stack before it runs.
  Step step = std::move(nextSteps.top());
  nextSteps.pop();
  step();
}

void CameraMovingToSection::StopTravel() {
  SetInterruptable(true);
  if (::CameraController* cam = controller.get()) cam->Stop();
}

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
