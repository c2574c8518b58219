/*
 * Gives Qub its skill, the button through which others climb it, and its two ways of swallowing.
 * Crates and characters take the same path: a walk to a chosen point that carries the matching
 * swallowing state as its next state.
 */
#include "characters/qub.hpp"

#include "characters/states/character_walking.hpp"
#include "characters/states/qub_swallowing_character.hpp"
#include "characters/states/qub_swallowing_crate.hpp"
#include "game/model/interaction_classes.hpp"

using Assets::Scripts::Model::InteractionClasses;
namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

const std::vector<Character::Skill>& Qub::Skills() const {
  static const std::vector<Skill> skills{Skill::Swallow};
  return skills;
}

void Qub::setupSkillResponses() {
  AddSkillResponse(Skill::ClimbQub, "GroupButton", {Weights::Tuxa, Weights::Druv, Weights::Tuxa | Weights::Druv});
}

bool Qub::HandleKnownInteract(IInteract& interact) {
  // The base class has first claim; a crate is looked at only when it declines.
  if (Character::HandleKnownInteract(interact)) return true;
  if (interact.Class() == InteractionClasses::Crate) {
    HandleCrateInteract(interact);
    return true;
  }
  return false;
}

void Qub::HandleCrateInteract(IInteract& interact) {
  auto where = interact.GetInteractionTransform(Position());
  auto* t = where.get();
  // With no interaction point there is nowhere to walk, so Qub keeps its current state.
  if (!t) return;
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, t->position(), CS::WalkOptions{.nextState = std::make_shared<CS::QubSwallowingCrate>(*this, interact)}));
}

void Qub::Swallow(Character& target) {
  // Weights are compared as numbers: Qub is 4, so a target of 5 or more throws, before any state
  // has changed.
  if (static_cast<int>(target.Weight()) > static_cast<int>(Weight()))
    throw InvalidCharacterAction("Ação de engolir inválida");
  engine::Vector3 p = target.Position();
  // Qub stops two target widths away, on the side it already stands. With Qub at x 7 and a target
  // of width 1 at x 10, side is -1 and the stop is x 8. Equal positions count as the right side.
  float side = X() - target.X() >= 0 ? 1.0f : -1.0f;
  p.x += 2 * target.Width() * side;
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, p,
      CS::WalkOptions{.nextState = std::make_shared<CS::QubSwallowingCharacter>(*this, target, p), .resetOnGiveup = true}));
}
