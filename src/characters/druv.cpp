/*
 * Drives Druv's moves by handing states to the base character. Kick and GimmeAHand share one path:
 * pick a point beside the partner, walk there, then enter the action state. Zone and jail jumps go
 * through PushState instead, which a busy state can refuse.
 */
#include "characters/druv.hpp"

#include <limits>

#include "characters/states/character_jumping.hpp"
#include "characters/states/druv_kicking_fat_qub.hpp"
#include "characters/states/druv_on_gimme_a_hand.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/tuxa.hpp"
#include "engine/core/game_object.hpp"
#include "game/core/i_command.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

namespace {
// NaN compares unequal even to itself, so testing for this value takes isnan, not ==.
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
  auto jump = std::make_shared<CS::CharacterJumping>(*this, from, to, "Pula01", kOwnSpeed, 0.0f, 0.0f, 70.0f);
  PushState(jump);
  // Counted only when taken: a busy state (a jump under way, re-entering an
  // edge as it lands) refuses the push.
  if (PeekState() == jump) Jumped.Invoke();
}

// OnCheckpointLoaded calls Character::Select directly to restore the look without running this
// command.
void Druv::Select() {
  Character::Select();
  if (auto* target = TargetCommand.get())
    if (auto* command = target->gameObject().GetComponent<Assets::Scripts::Core::ICommand>()) command->Execute(nullptr);
}

void Druv::HandleJailRelease() {
  engine::Vector3 land = Position() + engine::Vector3(Direction() * 100, 0, 0);
  // States are cleared first, since a busy one would refuse the push. Jumped is not raised here.
  ResetState();
  PushState(std::make_shared<CS::CharacterJumping>(*this, Position(), land, "Pula01", kOwnSpeed, 0.0f, 0.0f, 70.0f));
}

void Druv::Kick(Character& target) {
  if (target.Weight() != Weights::FatQub) throw InvalidCharacterAction("Ação de chutar inválida");
  engine::Vector3 p = BesidePartner(target);
  // The same point goes to the walk and to the state that follows it, so both agree on where Druv
  // stands.
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, p, CS::WalkOptions{.nextState = std::make_shared<CS::DruvKickingFatQub>(*this, target, p)}));
}

void Druv::GimmeAHand(Tuxa& tuxa) {
  engine::Vector3 p = BesidePartner(tuxa);
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, p, CS::WalkOptions{.nextState = std::make_shared<CS::DruvOnGimmeAHand>(*this, tuxa, p)}));
}

engine::Vector3 Druv::BesidePartner(Character& partner) {
  // On Druv's side of the partner, 1.6 of its widths from its feet anchor.
  engine::Vector3 p = partner.Position() + partner.Offset();
  // Equal X counts as the right side. With no offset, a partner at x 200 and width 50, and Druv at
  // 150, the result is 200 - 80 = 120.
  float side = X() - partner.X() >= 0 ? 1.0f : -1.0f;
  p.x += partner.Width() * 1.6f * side;
  return p;
}
