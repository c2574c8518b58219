#pragma once
// actionByTime: plays the clip `text` on its own animator `Tempo` seconds
// after it starts.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"

class actionByTime : public engine::Behaviour {
 public:
  std::int32_t Tempo = 0;
  std::string text = "Parado";

  void OnStarted() override;
  void actionTime();
};
