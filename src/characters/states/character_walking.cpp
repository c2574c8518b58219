/*
 * Walks a character to a destination's x, following the slope of the ground beneath it. Begin
 * fixes the facing, and each Update tests for arrival before it takes a step. The shared base
 * moves the character and gives up when no ground is gained.
 */
#include "characters/states/character_walking.hpp"

#include "engine/core/math.hpp"

#include "characters/character.hpp"
#include "engine/physics/physics.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
engine::Vector3 Cross(engine::Vector3 a, engine::Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace

CharacterWalking::CharacterWalking(Character& character_, engine::Vector3 destination_, WalkOptions options)
    : CharacterWalkBase(character_, std::move(options.nextState), options.isInterruptable, options.resetOnGiveup),
      destination(destination_.x, destination_.y, character_.Z()),
      popOnArrive(options.popOnArrive) {}

void CharacterWalking::Begin() {
  // Begin runs again when a turn pushed over the walk pops; starting anew would lose the progress
  // mark.
  if (started) return;
  Start(engine::mathf::Sign(destination.x - character.X()));
}

void CharacterWalking::Update() {
  // The facing makes one test serve both ways: walking left to 10, x 9 gives (9 - 10) * -1 = 1,
  // which is past it.
  if ((character.X() - destination.x) * character.Direction() >= 0) {
    isInterruptable = true;
    if (nextState) {
      character.SetState(nextState);
    } else if (popOnArrive) {
      character.PopState();
    } else {
      character.ResetState();
    }
    return;
  }
  character.PlayAnimation("Anda");
  float dir = engine::mathf::Sign(destination.x - character.X());
  Step(dir, GetGroundDir(dir));
}

engine::Vector3 CharacterWalking::GetGroundDir(float dir) const {
  engine::RaycastHit hit;
  // Zones are no ground: trigger colliders are not asked.
  if (engine::Physics::Raycast(character.Position() + character.Offset(), engine::Vector3::down(), hit, 10.0f,
                               engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
    // The cross product turns the normal into a tangent. Walking right, a normal of (-0.6, 0.8, 0)
    // gives (0.8, 0.6, 0), uphill; the reversed z axis gives the opposite tangent for walking
    // left.
    return Cross(hit.normal, dir > 0 ? engine::Vector3::forward() : engine::Vector3(0, 0, -1));
  }
  return {engine::mathf::Sign(dir), 0, 0};
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
