#pragma once
// A three-step jump: walk to the jump point, fly along a parabola to the
// land point (collider off), walk on 30 units; then pop.
//
// A step that a wall holds back (no ground gained over two frames) ends the
// jump where the character stands, collider on, so that a jump, which
// takes no requests while it runs, cannot hold the character for good.

#include <memory>
#include <string>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"

class Character;

namespace Tweening::Easing {
class CustomBounceIn;
}

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterJumping : public ICharacterState {
 public:
  enum class Step { WalkingToJumpPoint = 0, Jumping = 1, WalkingFromLandPoint = 2 };
  static constexpr float WalkDistance = 30;

  // A jump speed that is not a number means the character's own speed.
  CharacterJumping(Character& character, engine::Vector3 jumpPoint, engine::Vector3 landPoint, std::string animation,
                   float jumpSpeed, float jumpOffset, float zOffset, float jumpHeight);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

  Step CurrentStep() const { return step; }
  engine::Vector3 JumpPoint() const { return jumpPoint; }
  engine::Vector3 LandPoint() const { return landPoint; }
  engine::Vector3 EndPoint() const { return endPoint; }
  float BaseY() const { return baseY; }
  float JumpSpeed() const { return jumpSpeed; }

  // The arc shared by every jump: 4a(1 - a) below 1, 0 from 1 on.
  static double ArcRatio(double a);

 private:
  // Moves along x towards `target` without passing it; false when the
  // character gained no ground this frame.
  bool MoveForward(engine::Vector3 target, float speed);
  // True once a held-back step has made no progress for two frames.
  bool Blocked(bool progressed);
  void Finish();

  static const std::shared_ptr<Tweening::Easing::CustomBounceIn>& parabolicBounce();

  engine::Vector3 landPoint;
  engine::Vector3 jumpPoint;
  engine::Vector3 endPoint;
  Character& character;
  Step step = Step::WalkingToJumpPoint;
  float jumpDistance = 0;
  float baseY = 0;
  std::string animation;
  float zOffset;
  bool fixedZOffset;
  float jumpOffset;
  float jumpSpeed;
  float jumpHeight;
  bool isInterruptable = false;
  int stuckFrames = 0;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
