#pragma once
// The base of the four grouped forms (TuxaDruv, TuxaQub, DruvQub,
// TuxaDruvQub): the members' places for a split on the ground or onto a
// platform, the pairs that climb into the form, and the grouping particles.

#include <vector>

#include "characters/character.hpp"
#include "characters/ungroup_info.hpp"

namespace engine {
class ParticleSystem;
}

class GroupedCharacter : public Character {
 public:
  // Level data.
  std::vector<::UngroupInfo> UngroupInfo;
  std::vector<::UngroupInfo> PlatformUngroupInfo;
  std::vector<::UngroupInfo> GroupInfo;

  void OnCreated() override;
  engine::ParticleSystem* GroupParticles() const { return groupParticles.get(); }

  // Splits on the ground; the members placed are UngroupInfo's.
  virtual std::vector<::UngroupInfo> UngroupOnGround();
  // Splits onto a platform: the entries of PlatformUngroupInfo naming the
  // going or the staying member, in their order.
  virtual std::vector<::UngroupInfo> UngroupOnPlatform(Weights going, Weights staying);

 private:
  engine::Ref<engine::ParticleSystem> groupParticles;
};
