/*
 * Slides a gate out and in by tweening its platform's width, its edge's position and its box
 * collider together. OnCreated finds the parts, Setup measures the edge and snaps to the initial
 * state, and from then on commands and restores both go through Animate. Complete publishes the
 * state and answers the command. The state is kept as a plain number, 0 for Open and 1 for Closed,
 * and changes at the start of a motion.
 */
#include "mechanisms/machines/doors/gate_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "tween/easing/quad.hpp"

namespace {

// For the log only; a number outside the two states gives "?".
const char* StateName(std::int32_t state) {
  switch (state) {
    case 0: return "Open";
    case 1: return "Closed";
    default: return "?";
  }
}

}  // namespace

// Without the marker the width is 0, and Animate then keeps the gate folded even when Closed.
float GateController::GateWidth() const {
  const engine::Transform* marker = closed.get();
  return marker ? marker->localPosition().x : 0.0f;
}

void GateController::SetGateWidth(float value) {
  engine::Transform* marker = closed.get();
  if (!marker) return;
  engine::Vector3 p = marker->localPosition();
  // Only x changes, so the marker keeps its height and depth.
  p.x = std::max(0.0f, value);
  marker->SetLocalPosition(p);
}

// The parts are found here rather than in OnStarted, so that GateWidth already works before the
// gate starts.
void GateController::OnCreated() {
  TrackableBehaviour::OnCreated();
  moveAO.Clear();
  stopAO.Clear();
  closed = MechanismParts::Child(*this, "Closed");
  platform = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Platform");
  edge = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Edge");
  cover = MechanismParts::Child(*this, "Cover");
}

void GateController::OnStarted() { Setup(); }

void GateController::Setup() {
  // Measured before the first Animate, which takes this width off the reach and adds it to the
  // collider.
  if (const engine::Sprite* e = edge.get()) edgeWidth = e->bounds().width;
  if (engine::Transform* c = cover.get()) {
    engine::Vector3 p = c->localPosition();
    // Puts the cover one edge width out from the gate's origin.
    p.x = edgeWidth;
    c->SetLocalPosition(p);
  }
  engine::log::Info("comporta {}", StateName(static_cast<std::int32_t>(InitialState)));
  Animate(static_cast<std::int32_t>(InitialState), true, nullptr);
}

void GateController::Execute(const engine::ValueMapPtr& state) {
  // Unlike the doors and the bridge, the gate ignores a null package altogether.
  if (!state) return;
  cpIgnore = MechanismPackage::IgnoreCheckpoint(state, *this);
  ExecuteAction(MechanismPackage::Action(state), MechanismPackage::OnComplete(state));
}

void GateController::ExecuteAction(const std::string& /*action*/, const engine::CallbackPtr& onComplete) {
  // "Cycle" or any other text: the gate has one action.
  AnimateNext(false, onComplete);
}

void GateController::AnimateNext(bool instant, const engine::CallbackPtr& onComplete) {
  engine::log::Info("animate next {}", currentState);
  // Flips the state: (0 + 1) % 2 = 1 and (1 + 1) % 2 = 0.
  Animate((currentState + 1) % 2, instant, onComplete);
}

// Starts from wherever the parts are, so a command in mid-motion reverses the gate smoothly. Only
// sizes and positions along x are changed; the other components are read from the parts and passed
// back as they are.
void GateController::Animate(std::int32_t state, bool instant, const engine::CallbackPtr& onComplete) {
  KillAllTweens();
  // The motion killed above is over: its command is answered.
  feedback_.Replace(onComplete);
  const engine::Value ease = engine::Value::Box(Tweening::Easing::Quad::easeInOut());
  // With the marker at x = 200 and an edge 20 wide, Closed gives a reach of 180, so the edge's far
  // side ends at the marker. A marker nearer than the edge's width would give a negative reach,
  // which becomes 0.
  const float reach = state == static_cast<std::int32_t>(States::Closed) ? std::max(0.0f, GateWidth() - edgeWidth) : 0;
  double duration = 0;
  if (!instant) {
    duration = Duration;
    if (!MoveSound.empty()) Play(moveAO, MoveSound);
  }
  if (engine::Sprite* p = platform.get())
    To(engine::Value(platform), duration,
       Tweening::OptionList{{"dimensions", engine::Vector2(reach, p->dimensions().y)}, {"ease", ease}});
  if (engine::Sprite* e = edge.get()) {
    const engine::Vector3 at = e->transform().localPosition();
    To(engine::Value(engine::RefTo(e->transform())), duration,
       Tweening::OptionList{{"localPosition", engine::Vector3(reach, at.y, at.z)}, {"ease", ease}});
  }
  engine::Ref<GateController> self = engine::RefTo(*this);
  auto onEnd = engine::Callback::Make([self, state, instant](const engine::Value&) {
    if (GateController* g = self.get()) g->Complete(state, instant);
  });
  if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
    const engine::Vector3 size = box->size(), center = box->center();
    // The collider covers platform and edge from the origin outwards, hence the centre at half the
    // width. For a reach of 180 and an edge of 20 it is 200 wide, centred at 100; when Open it is
    // 20 wide, centred at 10.
    const float width = reach + edgeWidth;
    To(engine::Value(engine::RefTo(*box)), duration,
       Tweening::OptionList{{"size", engine::Vector3(width, size.y, size.z)},
                            {"center", engine::Vector3(width * 0.5f, center.y, center.z)},
                            {"ease", ease},
                            {"onComplete", onEnd}});
  } else {
    // No collider to carry the ending: a timer does.
    To(engine::Value(self), duration, Tweening::OptionList{{"onComplete", onEnd}});
  }
  currentState = state;
}

// Start-up and restore are instant, so they publish the state without touching the sounds.
void GateController::Complete(std::int32_t state, bool instant) {
  SetState(state);
  if (!instant) {
    Stop(moveAO, 0);
    if (!StopSound.empty()) Play(stopAO, StopSound);
  }
  feedback_.Answer();
}

void GateController::SaveState() {
  TrackableBehaviour::SaveState();
  // currentState is already the target during a motion, so a save in mid-motion restores to the
  // end of it.
  cpState = cpIgnore ? static_cast<std::int32_t>(InitialState) : currentState;
  _cpState = cpState;
}

void GateController::LoadState() {
  TrackableBehaviour::LoadState();
  // The instant motion below will not stop the moving sound, so it is stopped here. Animate itself
  // kills the old tweens and answers the interrupted command.
  Stop(moveAO, 0);
  Animate(cpState, true, nullptr);
}
