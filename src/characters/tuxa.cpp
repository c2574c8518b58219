/*
 * Turns what Tuxa meets, or is told to do, into character states. Interactions enter through
 * HandleKnownInteract, where the base class has the first say and ladders and hand switches then
 * go to their own handlers. A handler builds the follow-up state in advance and chains it behind a
 * walk, using SetState to replace what she is doing or PushState to stack on top of it.
 */
#include "characters/tuxa.hpp"

#include <limits>

#include "characters/druv.hpp"
#include "characters/i_ladder.hpp"
#include "characters/states/character_jumping.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/state_kinds.hpp"
#include "characters/states/tuxa_activating_hand_switch.hpp"
#include "characters/states/tuxa_climbing.hpp"
#include "characters/states/tuxa_giving_a_hand.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/model/interaction_classes.hpp"

using Assets::Scripts::Model::InteractionClasses;
namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

const std::vector<Character::Skill>& Tuxa::Skills() const {
  // Built on the first call and shared by all instances, so the returned reference stays valid.
  static const std::vector<Skill> skills{Skill::ClimbDruv, Skill::ClimbQub, Skill::ClimbDruvQub};
  return skills;
}

// These are not the skills listed in Skills(): the climbs get no response here.
void Tuxa::setupSkillResponses() {
  AddSkillResponse(Skill::Swallow, "SwallowButton", {Weights::Qub});
  AddSkillResponse(Skill::GimmeAHand, "GimmeAHandButton", {Weights::Druv});
}

bool Tuxa::HandleKnownInteract(IInteract& interact) {
  // Whatever the base class handles never reaches the switch below.
  if (Character::HandleKnownInteract(interact)) return true;
  switch (interact.Class()) {
    case InteractionClasses::Ladder:
      HandleLadderInteract(interact, false);
      return true;
    case InteractionClasses::HandSwitch:
      HandleHandSwitchInteract(interact);
      return true;
    default:
      return false;
  }
}

void Tuxa::HandleHandSwitchInteract(IInteract& interact) {
  auto where = interact.GetInteractionTransform(Position());
  auto* t = where.get();
  // Without a transform she stays as she is, yet HandleKnownInteract still reports the interaction
  // as handled.
  if (!t) return;
  SetState(std::make_shared<CS::CharacterWalking>(
      *this, t->position(),
      CS::WalkOptions{.nextState = std::make_shared<CS::TuxaActivatingHandSwitch>(*this, interact)}));
}

void Tuxa::HandleLadderInteract(IInteract& interact, bool pushState) {
  auto* ladder = dynamic_cast<ILadder*>(&interact);
  // Checked before Interact is called, so an object of the wrong kind is logged but not triggered.
  if (!ladder) {
    engine::log::Error("{}: a ladder request for something that is no ladder", gameObject().Path());
    return;
  }
  const bool ok = interact.Interact(engine::Value());
  const engine::Vector3 bot = ladder->Bot();
  const engine::Vector3 top = ladder->Top();
  if (pushState) {
    // Found walking past an end: the climb waits below a walk to the foot,
    // then her walk goes on from the far end.
    if (!ok) return;
    // Pushed in reverse order: the walk goes on top and runs first, and its popOnArrive then
    // uncovers the climb.
    PushState(std::make_shared<CS::TuxaClimbing>(*this, bot, top, nullptr, true));
    PushState(std::make_shared<CS::CharacterWalking>(*this, bot, CS::WalkOptions{.popOnArrive = true}));
    return;
  }
  // Tapped: she walks to the foot and climbs from whichever end she is at.
  CS::WalkOptions walk;
  // If the ladder refuses, nextState stays unset and she only walks to the foot.
  if (ok) walk.nextState = std::make_shared<CS::TuxaClimbing>(*this, bot, top, nullptr, false);
  SetState(std::make_shared<CS::CharacterWalking>(*this, bot, std::move(walk)));
}

void Tuxa::HandleLaunch(engine::Vector3 from, engine::Vector3 to) {
  // Whatever the direction of the launch, she lands 30 units to the right
  // of the far point.
  engine::Vector3 land(to.x + 30, to.y, to.z);
  // With `to` at x 400 she lands at x 430; launched leftwards to x 100, she lands at x 130, short
  // of that point.
  SetState(std::make_shared<CS::CharacterJumping>(*this, from, land, "Lanca", 500.0f, 0.15f, 8.0f, 100.0f));
}

void Tuxa::StandToGiveAHand(Druv& druv) {
  // The last argument is NaN, which equals nothing, itself included, so only an isnan kind of test
  // can recognise it.
  SetState(std::make_shared<CS::CharacterStandingToGroup>(*this, druv, CS::IsDruvOnGimmeAHand,
                                                          std::make_shared<CS::TuxaGivingAHand>(*this, druv),
                                                          std::numeric_limits<float>::quiet_NaN()));
}

// GimmeAHand is settled here and never reaches the base version; if no response is registered for
// it, nothing happens.
void Tuxa::ActivateSkillButton(Skill skill) {
  if (skill == Skill::GimmeAHand) {
    // Shown even while she is busy: only the zone decides.
    if (auto it = skillResponses.find(skill); it != skillResponses.end())
      it->second.SetSkillButtonActive(true, !CanGiveAHand);
    return;
  }
  Character::ActivateSkillButton(skill);
}
