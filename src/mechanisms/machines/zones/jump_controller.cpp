/*
 * Links each edge's zone to a handler that names the edge entered as the start and the opposite
 * one as the landing point. Both handlers meet in TryJump, which filters out everyone but Druv and
 * passes him the two positions.
 */
#include "mechanisms/machines/zones/jump_controller.hpp"

#include "characters/druv.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"

void JumpController::OnStarted() {
  zones_.Clear();
  leftEdge = MechanismParts::Child(*this, "LeftEdge");
  rightEdge = MechanismParts::Child(*this, "RightEdge");
  // The zone is looked up under the same child name as the edge's transform. An edge without a
  // zone gets no link, while the other edge still works.
  leftEdgeJumpActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "LeftEdge");
  rightEdgeJumpActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "RightEdge");
  engine::Ref<JumpController> self = engine::RefTo(*this);
  if (TriggerActivator* zone = leftEdgeJumpActivator.get())
    zones_.Add(*zone, &TriggerActivator::TriggerEnter, [self](TriggerActivator& z, Character& c) {
      if (JumpController* me = self.get()) me->TryJumpLeftEdge(z, c);
    });
  if (TriggerActivator* zone = rightEdgeJumpActivator.get())
    zones_.Add(*zone, &TriggerActivator::TriggerEnter, [self](TriggerActivator& z, Character& c) {
      if (JumpController* me = self.get()) me->TryJumpRightEdge(z, c);
    });
}

void JumpController::TryJumpLeftEdge(TriggerActivator&, Character& character) {
  TryJump(character, leftEdge.get(), rightEdge.get());
}

void JumpController::TryJumpRightEdge(TriggerActivator&, Character& character) {
  TryJump(character, rightEdge.get(), leftEdge.get());
}

void JumpController::TryJump(Character& character, const engine::Transform* from, const engine::Transform* to) {
  // The positions are read at the moment of the jump, so edges that have moved since the start are
  // still met. With either edge missing there is no jump.
  auto* druv = dynamic_cast<Druv*>(&character);
  if (!druv || !from || !to) return;
  druv->HandleJump(from->position(), to->position());
}
