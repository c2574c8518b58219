/*
 * Keeps the swallowed character and the launch distance that the controller's spit and kick swaps
 * read, and supplies the states and buttons around them. Changes of launch distance raise the
 * skill-set notification.
 */
#include "characters/fat_qub.hpp"

#include <limits>
#include <memory>

#include "characters/states/character_being_kicked.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/state_kinds.hpp"
#include "engine/core/math.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

const std::vector<Character::Skill>& FatQub::Skills() const {
  static const std::vector<Skill> skills{Skill::Swallow, Skill::Spit};
  return skills;
}

void FatQub::setupSkillResponses() {
  AddSkillResponse(Skill::KickFatQub, "KickButton", {Weights::Druv});
  AddSkillResponse(Skill::Spit, "SpitButton", {Weights::FatQub});
}

void FatQub::SetLaunchDistance(float value) {
  if (value == launchDistance) return;
  launchDistance = value;
  OnSkillSetChanged();
}

// Drops the held character and the distance, so SwapSpit and SwapKick read them before calling
// this.
void FatQub::Reset() {
  swallowedChar.reset();
  ResetState();
  if (launchDistance != 0) {
    launchDistance = 0;
    OnSkillSetChanged();
  }
}

// Counting the spitting state keeps SpitWatcher waiting until the spit ends.
bool FatQub::Ungrouping() const { return Character::Ungrouping() || TopStateIs(CS::IsFatQubSpitting); }

void FatQub::ActivateSkillButton(Skill skill) {
  if (skill == Skill::KickFatQub) {
    // Shown even while it is being kicked: only the launch decides.
    if (auto it = skillResponses.find(skill); it != skillResponses.end())
      it->second.SetSkillButtonActive(true, launchDistance == 0);
    return;
  }
  Character::ActivateSkillButton(skill);
}

void FatQub::StandToBeKicked(Character& kicker) {
  // A distance of -300 gives facing -1; SwapKick then adds 80 that way, landing at from.x - 380.
  SetDirection(engine::mathf::Sign(launchDistance));
  SetState(std::make_shared<CS::CharacterStandingToGroup>(*this, kicker, CS::IsDruvKickingFatQub,
                                                          std::make_shared<CS::CharacterBeingKicked>(*this, kicker),
                                                          std::numeric_limits<float>::quiet_NaN()));
}
