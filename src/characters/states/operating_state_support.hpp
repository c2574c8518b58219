#pragma once
// What the states that operate an object (a hand switch, a crate) share:
// holding the character at the object's point, and ending when the
// operating clip ends.

#include <memory>
#include <utility>

#include "characters/character.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// Keeps the character's x at `x` (its y follows the body).
inline void HoldAtX(Character& character, float x) {
  engine::Vector3 p = character.Position();
  if (p.x == x) return;
  p.x = x;
  character.SetPosition(p);
}

// A clip completion that marks `state` done (`markDone`) and resets the
// character, but only while `state` is still on top: the clip's handler
// outlives a state that something else replaced.
template <class State, class MarkDone>
Character::AnimationCompleteCallback ResetWhenClipEnds(std::weak_ptr<State> state, Character& character,
                                                       MarkDone markDone) {
  engine::Ref<Character> owner = engine::RefTo(character);
  return [self = std::move(state), owner, markDone = std::move(markDone)](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    auto s = self.lock();
    auto* c = owner.get();
    if (!s || !c || c->PeekState() != s) return;
    markDone(*s);
    c->ResetState();
  };
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
