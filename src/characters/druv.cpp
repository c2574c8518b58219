#include "characters/druv.hpp"

#include <limits>

#include "characters/states/character_jumping.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/tuxa.hpp"
#include "engine/core/game_object.hpp"
#include "game/core/i_command.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

namespace {
constexpr float kOwnSpeed = std::numeric_limits<float>::quiet_NaN();
}

const std::vector<Character::Skill>& Druv::Skills() const {
  static const std::vector<Skill> skills{Skill::KickFatQub, Skill::ClimbQub, Skill::GimmeAHand};
  return skills;
}

void Druv::setupSkillResponses() { AddSkillResponse(Skill::ClimbDruv, "GroupButton", {Weights::Tuxa}); }

void Druv::HandleJump(engine::Vector3 from, engine::Vector3 to) {
  // A walk heading well below the far edge goes down, not across.
  if (auto* walk = dynamic_cast<CS::CharacterWalking*>(PeekState().get());
      walk && walk->Destination().y < to.y - 100)
    return;
  PushState(std::make_shared<CS::CharacterJumping>(*this, from, to, "Pula01", kOwnSpeed, 0.0f, 0.0f, 70.0f));
  Jumped.Invoke();
}

void Druv::Select() {
  Character::Select();
  if (auto* target = TargetCommand.get())
    if (auto* command = target->gameObject().GetComponent<Assets::Scripts::Core::ICommand>()) command->Execute(nullptr);
}

void Druv::HandleJailRelease() {
  engine::Vector3 land = Position() + engine::Vector3(Direction() * 100, 0, 0);
  ResetState();
  PushState(std::make_shared<CS::CharacterJumping>(*this, Position(), land, "Pula01", kOwnSpeed, 0.0f, 0.0f, 70.0f));
}

void Druv::Kick(Character& target) {
  if (target.Weight() != Weights::FatQub) throw InvalidCharacterAction("Ação de chutar inválida");
  RefuseUnavailable("Kick");
}

void Druv::GimmeAHand(Tuxa&) { RefuseUnavailable("GimmeAHand"); }
