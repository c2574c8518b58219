#include "characters/qub.hpp"

#include "game/model/interaction_classes.hpp"

using Assets::Scripts::Model::InteractionClasses;

const std::vector<Character::Skill>& Qub::Skills() const {
  static const std::vector<Skill> skills{Skill::Swallow};
  return skills;
}

void Qub::setupSkillResponses() {
  AddSkillResponse(Skill::ClimbQub, "GroupButton", {Weights::Tuxa, Weights::Druv, Weights::Tuxa | Weights::Druv});
}

bool Qub::HandleKnownInteract(IInteract& interact) {
  if (Character::HandleKnownInteract(interact)) return true;
  if (interact.Class() == InteractionClasses::Crate) {
    HandleCrateInteract(interact);
    return true;
  }
  return false;
}

void Qub::HandleCrateInteract(IInteract&) { RefuseUnavailable("HandleCrateInteract"); }

void Qub::Swallow(Character& target) {
  if (static_cast<int>(target.Weight()) > static_cast<int>(Weight()))
    throw InvalidCharacterAction("Ação de engolir inválida");
  RefuseUnavailable("Swallow");
}
