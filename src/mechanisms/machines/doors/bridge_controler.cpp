/*
 * Toggles a bridge by tweening the size of its boards, the position of their edges and the shape
 * of the edge colliders between a reach of 0 and one computed from the scene. Execute, start-up
 * and restore all end in GoTo, which works out the reach, starts the tweens and hands the ending
 * to one of them; that ending runs Complete. currentState holds the last commanded state from the
 * moment of the command, while SetState is called only when the motion completes.
 */
#include "mechanisms/machines/doors/bridge_controler.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "tween/easing/quad.hpp"

namespace {

// A missing part counts as x = 0, so ClosedReach still gives a number on an incomplete bridge.
float LocalX(const engine::Ref<engine::Transform>& t) { return t ? t->localPosition().x : 0.0f; }

}  // namespace

const std::shared_ptr<Tweening::Easing::Ease>& BridgeControler::easeOut() { return Tweening::Easing::Quad::easeInOut(); }

// Forwards to easeOut, so a change of curve there changes every board motion.
const std::shared_ptr<Tweening::Easing::Ease>& BridgeControler::easeInOut() { return easeOut(); }

// Each lookup starts from the part found before it: board, then edge, then contact point, so the
// order matters. A part that is not found leaves its Ref empty, and MoveBoard skips it.
BridgeControler::Board BridgeControler::FindBoard(const char* name) {
  Board b;
  b.board = MechanismParts::Child(*this, name);
  b.edge = MechanismParts::Child(*this, b.board.get(), "PontePonta");
  b.contactPoint = MechanismParts::Child(*this, b.edge.get(), "ContactPoint");
  b.tiled = MechanismParts::ChildComponent<engine::Sprite>(*this, b.board.get(), "PonteTiled");
  if (engine::Transform* edge = b.edge.get())
    if (auto* box = edge->gameObject().GetComponent<engine::BoxCollider>()) b.edgeCollider = engine::RefTo(*box);
  return b;
}

void BridgeControler::OnStarted() {
  movingAO.Clear();
  stopAO.Clear();
  left = FindBoard("RampaEsquerda");
  right = FindBoard("RampaDireita");
  // GoTo never moves the right board of a one-sided bridge, so it is folded here once, by hand.
  if (IsOneSided) {
    if (engine::Sprite* s = right.tiled.get()) s->SetDimensions({0, s->dimensions().y});
    if (engine::Transform* edge = right.edge.get()) {
      edge->SetLocalPosition({0, 0, 0});
      if (engine::Transform* look = edge->Find("PonteSprite")) look->gameObject().SetActive(false);
    }
    // Folded with its board, so that no invisible piece stands in the gap.
    if (engine::BoxCollider* box = right.edgeCollider.get()) {
      box->SetSize({0, kEdgeHeight, kEdgeDepth});
      box->SetCenter({0, kEdgeCenterY, 0});
      MechanismParts::FollowFold(*box);
    }
  }
  // Comes after the parts are found, because ClosedReach measures them.
  GoTo(StartingState, true);
}

// With the boards at x = -100 and 100 and both contact points at x = 10, the gap is 200. Two
// boards each reach 200 / 2 - 10 = 90; a single board reaches 200 - 10 = 190. The contact point
// lies beyond the edge by its own x, which is why it is subtracted.
float BridgeControler::ClosedReach() const {
  const float gap = std::fabs(LocalX(right.board) - LocalX(left.board));
  if (IsOneSided) return gap - LocalX(left.contactPoint);
  const float contact = (LocalX(left.contactPoint) + LocalX(right.contactPoint)) * 0.5f;
  return gap * 0.5f - contact;
}

void BridgeControler::Execute(const engine::ValueMapPtr& data) {
  engine::CallbackPtr onComplete;
  // A null package still toggles the bridge; it has no command to answer and leaves cpIgnore as
  // the last package set it.
  if (data) {
    cpIgnore = MechanismPackage::IgnoreCheckpoint(data, *this);
    onComplete = MechanismPackage::OnComplete(data);
  }
  GoToNext(false, onComplete);
}

void BridgeControler::GoToNext(bool instant, const engine::CallbackPtr& onComplete) {
  GoTo(currentState == BridgeStates::Closed ? BridgeStates::Opened : BridgeStates::Closed, instant, onComplete);
}

// Can be called during a motion: the old tweens are killed and the new ones start from wherever
// the boards are. There is no check for a bridge already in the asked state, so its motion runs
// and completes all the same.
void BridgeControler::GoTo(BridgeStates state, bool instant, const engine::CallbackPtr& onComplete) {
  const double duration = instant ? 0 : Duration;
  const float reach = state == BridgeStates::Opened ? 0 : ClosedReach();
  if (isTweening) KillAllTweens();
  // The motion killed above is over: its command is answered.
  feedback_.Replace(onComplete);
  // Set before the tweens are made, because Complete clears it and an instant motion may complete
  // while they are being added.
  isTweening = true;
  if (!instant) Play(movingAO, MovingSound);

  engine::Ref<BridgeControler> self = engine::RefTo(*this);
  auto onEnd = engine::Callback::Make([self, state, instant](const engine::Value&) {
    if (BridgeControler* b = self.get()) b->Complete(state, instant);
  });
  // The ending rides on one board only, so that it runs once.
  MoveBoard(left, reach, duration, onEnd);
  if (!IsOneSided) MoveBoard(right, reach, duration, nullptr);
  // Without a tiled body on the left board, MoveBoard has no tween to carry the ending, so a bare
  // timer on the bridge does it. Otherwise Complete would not run and the command would stay
  // unanswered.
  if (!left.tiled) To(engine::Value(self), duration, Tweening::OptionList{{"onComplete", onEnd}});
  currentState = state;
}

// Moves whichever parts the board has, all to the same reach and on the same curve, so that body,
// edge and collider stay together. onComplete is attached to the tiled body's tween alone.
void BridgeControler::MoveBoard(const Board& b, float reach, double duration, const engine::CallbackPtr& onComplete) {
  const engine::Value ease = engine::Value::Box(easeInOut());
  if (b.tiled)
    To(engine::Value(b.tiled), duration,
       Tweening::OptionList{{"dimensions", engine::Vector2(reach, kBoardHeight)},
                            {"ease", ease},
                            {"onComplete", onComplete ? engine::Value(onComplete) : engine::Value()}});
  if (b.edge)
    To(engine::Value(b.edge), duration,
       Tweening::OptionList{{"localPosition", engine::Vector3(reach, 0, 0)}, {"ease", ease}});
  if (b.edgeCollider) {
    // A folded board's collider is off, and on again as soon as it reaches
    // out.
    const engine::Value fold(MechanismParts::FollowsFold(b.edgeCollider));
    // The collider sits on the moving edge, so its centre is shifted back by half its width: at
    // reach 90 it is 90 wide and centred at -45, which covers the stretch from the board to the
    // edge.
    To(engine::Value(b.edgeCollider), duration,
       Tweening::OptionList{{"size", engine::Vector3(reach, kEdgeHeight, kEdgeDepth)},
                            {"center", engine::Vector3(-0.5f * reach, kEdgeCenterY, 0)},
                            {"ease", ease},
                            {"onUpdate", fold},
                            {"onComplete", fold}});
  }
}

// The command is answered last, once the state is published and isTweening is cleared.
void BridgeControler::Complete(BridgeStates state, bool instant) {
  SetState(static_cast<std::int32_t>(state));
  if (!instant) {
    Stop(movingAO, 0);
    Play(stopAO, StopSound);
  }
  isTweening = false;
  feedback_.Answer();
}

void BridgeControler::SaveState() {
  TrackableBehaviour::SaveState();
  // A save in mid-motion records where the bridge is heading, not where it is.
  cpState = cpIgnore ? StartingState : currentState;
  _cpState = static_cast<std::int32_t>(cpState);
}

// The moving sound is stopped here because an instant motion does not touch the sounds in
// Complete. The interrupted command is answered before the snap, which has no command of its own.
void BridgeControler::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(movingAO, 0);
  KillAllTweens();
  feedback_.Answer();
  GoTo(cpState, true);
}
