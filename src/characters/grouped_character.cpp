#include "characters/grouped_character.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"

void GroupedCharacter::OnCreated() {
  Character::OnCreated();
  // Found on inactive objects too: the base creation may have switched the
  // form off.
  if (auto* particles = FindChild("Particulas/Agrupamento"))
    groupParticles = engine::RefTo(particles->gameObject().GetComponent<engine::ParticleSystem>());
}

std::vector<::UngroupInfo> GroupedCharacter::UngroupOnGround() {
  RefuseUnavailable("UngroupOnGround");
  return UngroupInfo;
}

std::vector<::UngroupInfo> GroupedCharacter::UngroupOnPlatform(Weights going, Weights staying) {
  std::vector<::UngroupInfo> members;
  for (const auto& entry : PlatformUngroupInfo)
    if (entry.Weight == going || entry.Weight == staying) members.push_back(entry);
  RefuseUnavailable("UngroupOnPlatform");
  return members;
}
