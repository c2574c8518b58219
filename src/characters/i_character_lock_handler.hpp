#pragma once
// What a character tells when it is locked or freed (its IsLocked setter):
// the HUD's selector wheel implements it, found through ControllerManager's
// Mandala slot, so that the characters need not know the HUD.

#include "game/model/weights.hpp"

class ICharacterLockHandler {
 public:
  virtual ~ICharacterLockHandler() = default;
  // Every write of a character's lock, the same value included.
  virtual void HandleCharacterUnlocked(Assets::Scripts::Model::Weights weight) = 0;
};
