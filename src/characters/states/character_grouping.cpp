#include "characters/states/character_grouping.hpp"

#include "characters/grouped_character.hpp"
#include "engine/render/particle_system.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterGrouping::CharacterGrouping(GroupedCharacter& group, std::string sufix)
    : character(group), animSufix(std::move(sufix)), standing(group, false) {}

void CharacterGrouping::Begin() {
  // Standing first: a clip the form lacks completes at once, inside this
  // call, and that ends the state.
  standing.Begin();
  engine::Ref<Character> owner = engine::RefTo(static_cast<Character&>(character));
  auto onComplete = [owner, this](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    // The clip keeps this handler after the state is gone; only the state
    // still on top reacts.
    Character* c = owner.get();
    if (c && c->PeekState().get() == this) OnClipCompleted();
  };
  character.PlayAnimation("Agrupa" + animSufix, onComplete);
}

void CharacterGrouping::OnClipCompleted() {
  if (auto* particles = character.GroupParticles()) particles->Play();
  isInterruptable = true;
  character.ResetState();
}

void CharacterGrouping::Update() { standing.Update(); }

void CharacterGrouping::End() { standing.End(); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
