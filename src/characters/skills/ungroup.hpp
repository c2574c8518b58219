#pragma once
// The ungroup zone: a trigger collider on a child of a grouped form that
// splits the form as it walks onto a platform, the ground or a ladder foot
// lying ahead of it. Each physics step in which a surface tagged
// "MovingPlatform", "Ground" or "DesagrupaEscada" stays in the zone while
// the group walks towards it, the characters controller splits the group
// onto the platform: GoingCharacter goes, StayingCharacter stays. Once the
// split has begun the group no longer walks and the zone stays quiet.
//
// A zone whose going or staying member is not set, or that sits on no
// grouped form, cannot split anything: it says so once and does nothing.

#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class Character;
class CharactersController;
class GroupedCharacter;

class Ungroup : public engine::Behaviour {
 public:
  // The tags of the surfaces that split a group walking onto them.
  static constexpr std::array<const char*, 3> kSplittingTags{"MovingPlatform", "Ground", "DesagrupaEscada"};

  // --- level data ---------------------------------------------------------------
  engine::Ref<Character> StayingCharacter;
  engine::Ref<Character> GoingCharacter;

  void OnCreated() override;
  void OnZoneStay(engine::Collider& other) override;

  GroupedCharacter* ParentCharacter() const { return parentCharacter.get(); }

 private:
  CharactersController* Controller();

  engine::Ref<GroupedCharacter> parentCharacter;
  engine::Ref<CharactersController> charController;
  bool reported = false;
};
