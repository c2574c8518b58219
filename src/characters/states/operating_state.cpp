/*
 * Fixes the working point and the facing once, at construction, from where the character stands
 * then. Derived states test reach, turn and start their clip in Begin; Update then pins x, and the
 * clip's completion resets the character.
 */
#include "characters/states/operating_state.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

OperatingState::OperatingState(Character& character_, Assets::Scripts::Core::IInteract& interact_,
                               float verticalReach_, ReachFrom reachFrom_)
    : character(character_), interact(engine::RefTo(interact_)), verticalReach(verticalReach_), reachFrom(reachFrom_) {
  engine::Vector3 here = character.Position();
  interactionTransform = interact_.GetInteractionTransform(here);
  auto* t = interactionTransform.get();
  // Without a transform the character's own x is held, and WithinReach answers no.
  x = t ? t->position().x : here.x;
  direction = interact_.GetInteractionDirection(here);
}

bool OperatingState::WithinReach() const {
  auto* t = interactionTransform.get();
  // Derived states rely on this check: after a yes they use the object without testing it again.
  if (!interact.get() || !t) return false;
  engine::Vector3 from = character.Position();
  if (reachFrom == ReachFrom::FeetAnchor) from = from + character.Offset();
  engine::Vector3 point = t->position();
  return std::fabs(from.x - point.x) <= kHorizontalReach && std::fabs(from.y - point.y) <= verticalReach;
}

void OperatingState::FaceTheObject() {
  if (!std::isnan(direction)) character.SetDirection(engine::mathf::Sign(direction));
}

void OperatingState::Update() {
  engine::Vector3 p = character.Position();
  // Writes only after a drift in x; y and depth stay as they are.
  if (p.x == x) return;
  p.x = x;
  character.SetPosition(p);
}

Character::AnimationCompleteCallback OperatingState::EndWhenClipEnds() {
  std::weak_ptr<OperatingState> self = weak_from_this();
  // The owner has its own Ref because the state's plain reference cannot tell whether the
  // character still exists.
  engine::Ref<Character> owner = engine::RefTo(character);
  return [self, owner](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    auto state = self.lock();
    Character* c = owner.get();
    if (!state || !c || c->PeekState() != state) return;
    state->isInterruptable = true;
    c->ResetState();
  };
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
