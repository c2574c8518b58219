#pragma once
// Druv's leg-up from Tuxa: beside her, while she waits, he jumps 200 units
// the way her give-a-hand zone points and lands 110 units higher, the arc
// peaking 146.7 above the take-off at two thirds of the way. Tuxa is not
// released: she stays in her wait showing the leg-up clip until her next
// command.
//
// A wall that holds the jump back (no ground gained over two frames) lands
// Druv where he is: the leg-up takes no requests while it runs and could
// not end otherwise.

#include <memory>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class DruvOnGimmeAHand : public ICharacterState {
 public:
  static constexpr float jumpDistance = 200;
  static constexpr float platHeight = 110;
  static constexpr float jumpFactor = 0.75f;

  DruvOnGimmeAHand(Character& character, Character& target, engine::Vector3 groupPos);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

  float StartX() const { return startX; }
  float LandX() const { return landX; }
  float BaseY() const { return baseY; }

 private:
  void Land();

  Character& character;
  engine::Ref<Character> target;
  engine::Vector3 groupPosition;
  float startX = 0;
  float landX = 0;
  float baseY = 0;
  float jumpHeight = 0;
  bool jumping = false;
  float furthest = 0;
  int stuckFrames = 0;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
