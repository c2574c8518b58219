#include "cutscenes/capture_tuxa_druv_qub_effect.hpp"

#include <cmath>

#include "cutscenes/cutscene_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"

namespace {
float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }
}  // namespace

void CaptureTuxaDruvQubEffect::OnCreated() {
  apple = CutsceneParts::Find(*this, "ObjetosMexem", "Maca");
  appleMark = CutsceneParts::Find(*this, "ObjetosMexem", "PosicaoMaca");
  trap = CutsceneParts::Find(*this, "PersonagensPresos", "Armadilha");
  poofObjects = CutsceneParts::Find(*this, "", "ObjetosSomem");
  foodPile = CutsceneParts::Find(*this, "ObjetosSomem", "PilhaComida");
  dropObjects = CutsceneParts::Find(*this, "", "MoveBaixo");
  if (auto leavesObject = CutsceneParts::Find(*this, "ObjetosMexem", "ExplodeFolhas"))
    leaves = engine::RefTo(leavesObject->GetComponent<engine::ParticleSystem>());

  // Only parts found now are recorded, and only those are ever put back.
  if (engine::Transform* a = apple.get()) appleTranslation = a->localPosition().xy();
  if (engine::Transform* t = trap.get()) trackStartPos = t->localPosition().y;
  if (engine::Transform* d = dropObjects.get()) dropStartPos = d->localPosition().y;
}

void CaptureTuxaDruvQubEffect::Play() {
  engine::log::Info("Dropping apple");
  StopAllRoutines();
  StartRoutine(DropApple());
}

engine::Routine CaptureTuxaDruvQubEffect::DropApple() {
  co_await engine::WaitSeconds(2);
  // The drop: after t seconds the apple has fallen (t x speed)^2.
  if (engine::Transform* a = apple.get()) {
    const float target = a->localPosition().y - AppleDropHeight;
    float t = 0;
    while ((a = apple.get()) && a->localPosition().y > target) {
      const float before = t * t;
      t += FrameTime() * AppleDropSpeed;
      CutsceneParts::MoveLocal(*a, {0, -(t * t - before), 0});
      co_await engine::WaitFrames(1);
    }
  }
  // The kick: it rolls right to its mark, bouncing lower at every bounce.
  float amplitude = AppleKickHeight, lastSign = 1, t = 0, bounce = 0;
  bool zoomStarted = false;
  while (true) {
    engine::Transform* a = apple.get();
    engine::Transform* mark = appleMark.get();
    if (!a || !mark || !(a->localPosition().x < mark->localPosition().x)) break;
    const float before = t;
    t += FrameTime();
    const float s = std::sin(t * AppleKickFrequence);
    const float sign = engine::mathf::Sign(s);
    if (sign != lastSign) amplitude *= 1 - AppleKickAttenuation;
    lastSign = sign;
    const float height = std::fabs(s) * amplitude;
    CutsceneParts::MoveLocal(*a, {(t - before) * AppleKickSpeed, height - bounce, 0});
    bounce = height;
    if (!zoomStarted && mark->localPosition().x - a->localPosition().x < 200) {
      zoomStarted = true;
      StartRoutine(ZoomFood());
    }
    co_await engine::WaitFrames(1);
  }
  // Without a mark (or an apple) there is no roll; the food still goes.
  if (!zoomStarted) StartRoutine(ZoomFood());
}

engine::Routine CaptureTuxaDruvQubEffect::ZoomFood() {
  co_await engine::WaitSeconds(FoodZoomDelay);
  float speed = 0, t = 0;
  for (engine::Transform* pile = foodPile.get(); pile && pile->localScale().x > 1; pile = foodPile.get()) {
    const float before = t;
    t += FrameTime() * speed;
    speed += FoodZoomSpeed * 0.01f;
    const engine::Vector3 s = pile->localScale();
    pile->SetLocalScale({s.x - (t - before), s.y - (t - before), s.z});
    co_await engine::WaitFrames(1);
  }
  engine::log::Info("End drop");
  co_await engine::WaitSeconds(1);
  if (engine::ParticleSystem* p = leaves.get()) p->Play();
  co_await engine::WaitSeconds(0.2);
  if (engine::Transform* p = poofObjects.get()) p->gameObject().SetActive(false);
  if (engine::Transform* a = apple.get()) a->gameObject().SetActive(false);
  co_await engine::WaitSeconds(2);
  // One target for both falls, taken before either moves: the trap falls
  // exactly as long as the group (measured apart, the group's first step
  // would put the trap's target lower, and the trap could fall for ever).
  engine::Transform* group = dropObjects.get();
  if (!group) co_return;
  const float target = group->localPosition().y - TrapDropHeight;
  // The trap goes first in each frame, so that it sees where the group
  // stood when the frame began and the two make as many steps.
  StartRoutine(DropTrap(target));
  StartRoutine(DropObjects(target));
}

engine::Routine CaptureTuxaDruvQubEffect::DropObjects(float target) {
  engine::Transform* group = nullptr;
  float accelDist = target;
  float speed = TrapMinDropSpeed;
  while ((group = dropObjects.get()) && group->localPosition().y > target) {
    CutsceneParts::MoveLocal(*group, {0, -speed, 0});
    if (accelDist < group->localPosition().y) {
      if (speed < TrapMaxDropSpeed) {
        accelDist += speed;
        speed *= 1 + TrapDropAcceleration;
      }
    } else if (speed > TrapMinDropSpeed) {
      speed *= 1 - 4 * TrapDropAcceleration;
    }
    co_await engine::WaitFrames(1);
  }
}

engine::Routine CaptureTuxaDruvQubEffect::DropTrap(float target) {
  // Its run is measured on the group, so that it falls as long as the group.
  if (!trap) co_return;
  engine::Transform* group = nullptr;
  float accelDist = target;
  float speed = TrapMinDropSpeed;
  while ((group = dropObjects.get()) && group->localPosition().y > target) {
    if (engine::Transform* t = trap.get()) CutsceneParts::MoveLocal(*t, {0, -speed, 0});
    if (accelDist < group->localPosition().y) {
      if (speed < TrapMaxDropSpeed) {
        accelDist += speed;
        speed *= 1 + 2 * TrapDropAcceleration;
      }
    } else if (speed > TrapMinDropSpeed) {
      speed *= 1 - 2 * TrapDropAcceleration;
    }
    co_await engine::WaitFrames(1);
  }
}

void CaptureTuxaDruvQubEffect::Reset() {
  StopAllRoutines();
  KillAllTweens();
  if (engine::Transform* a = apple.get())
    a->SetLocalPosition({appleTranslation.x, appleTranslation.y, a->localPosition().z});
  if (engine::Transform* pile = foodPile.get()) pile->SetLocalScale({FoodZoom, FoodZoom, 1});
  if (engine::Transform* p = poofObjects.get()) p->gameObject().SetActive(true);
  if (engine::Transform* a = apple.get()) a->gameObject().SetActive(true);
  if (engine::Transform* t = trap.get()) CutsceneParts::SetLocalY(*t, trackStartPos);
  if (engine::Transform* d = dropObjects.get()) CutsceneParts::SetLocalY(*d, dropStartPos);
}
