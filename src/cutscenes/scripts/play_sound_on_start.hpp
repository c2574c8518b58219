#pragma once
// PlaySoundOnStart: plays the sound `audioID` on its own object when it
// starts (nothing when the id is empty).

#include <string>

#include "engine/core/behaviour.hpp"

class PlaySoundOnStart : public engine::Behaviour {
 public:
  std::string audioID;

  void OnStarted() override;
};
