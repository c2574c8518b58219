/*
 * Holds a character at a rounded local x, written back on an update that finds it moved, and lets
 * a non-zero ForceApplied carry it instead. Begin takes the mark, and Update calls it again once
 * the force has ended or the parent has changed.
 */
#include "characters/states/character_standing_still.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "engine/core/time.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterStandingStill::CharacterStandingStill(Character& character_, bool playAnimation_)
    : character(character_), playAnimation(playAnimation_) {}

void CharacterStandingStill::Begin() {
  if (playAnimation) character.PlayAnimation("Parado");
  // Halves go to the even number (the default rounding mode).
  x = std::nearbyint(character.LocalPosition().x);
  parent = engine::RefTo(character.Parent());
  isEnabled = character.ForceApplied == 0;
}

void CharacterStandingStill::Update() {
  engine::Transform* current = character.Parent();
  if (character.ForceApplied != 0) {
    isEnabled = false;
  } else if (!isEnabled) {
    Begin();
  }
  // Local x is measured from the parent, so the old mark means another place under a new one; at
  // 12.6 the new mark is 13.
  if (parent != engine::RefTo(current)) Begin();
  engine::Vector3 local = character.LocalPosition();
  if (isEnabled) {
    if (local.x != x) {
      local.x = x;
      character.SetLocalPosition(local);
    }
  } else {
    local.x += character.ForceApplied * static_cast<float>(engine::Time::deltaTime());
    character.SetLocalPosition(local);
  }
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
