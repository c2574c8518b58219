/*
 * Puts a grouped form into its ungrouping state and keeps hold of its grouping particles. Both
 * splits follow one path: choose member entries from the level data, build the state with them,
 * then return those entries to the caller.
 */
#include "characters/grouped_character.hpp"

#include "characters/states/character_ungrouping.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"

void GroupedCharacter::OnCreated() {
  Character::OnCreated();
  // Found on inactive objects too: the base creation may have switched the
  // form off.
  if (auto* particles = FindChild("Particulas/Agrupamento"))
    groupParticles = engine::RefTo(particles->gameObject().GetComponent<engine::ParticleSystem>());
}

namespace {
using UngroupingState = Assets::Scripts::Model::Characters::CharacterStates::CharacterUngrouping;
// Weight zero names no member: a ground split has nobody going or staying.
constexpr Character::Weights kNobody = static_cast<Character::Weights>(0);
}  // namespace

std::vector<::UngroupInfo> GroupedCharacter::UngroupOnGround() {
  SetState(std::make_shared<UngroupingState>(*this, UngroupInfo, UngroupingState::UngroupLocation::Ground, kNobody,
                                             kNobody));
  return UngroupInfo;
}

std::vector<::UngroupInfo> GroupedCharacter::UngroupOnPlatform(Weights going, Weights staying) {
  std::vector<::UngroupInfo> members;
  // Weights are compared whole, so an entry matches only the exact value passed; if none match,
  // the state starts with an empty list.
  for (const auto& entry : PlatformUngroupInfo)
    if (entry.Weight == going || entry.Weight == staying) members.push_back(entry);
  SetState(
      std::make_shared<UngroupingState>(*this, members, UngroupingState::UngroupLocation::Platform, going, staying));
  return members;
}
