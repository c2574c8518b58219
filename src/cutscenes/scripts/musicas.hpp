#pragma once
// Musicas: starts the scene's music `nomeClip` from its beginning when the
// scene starts, and sets the audio player's own volume back to 1 (the
// category volumes the player chose stay as they are).

#include <string>

#include "engine/core/behaviour.hpp"

class Musicas : public engine::Behaviour {
 public:
  std::string nomeClip;

  void OnStarted() override;
};
