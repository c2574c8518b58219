#include "characters/states/character_turning.hpp"

#include "characters/character.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

void CharacterTurning::Begin() {
  engine::Ref<Character> owner = engine::RefTo(character);
  character.PlayAnimation("ViraFrenteLado", [owner](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    // The clip outlives a turn that something replaced: a second turn
    // started while it plays shares it (and this handler), but a walk set
    // meanwhile must not be popped by it.
    auto* c = owner.get();
    if (c && dynamic_cast<CharacterTurning*>(c->PeekState().get())) c->PopState();
  });
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
