#pragma once
// ShowHideTime: a blinker. Its object's renderer is shown for
// `TimeStayVisible` seconds, then hidden for `TimeStayHided`, and so on;
// with `StartHided` it begins hidden.

#include "engine/core/behaviour.hpp"

class ShowHideTime : public engine::Behaviour {
 public:
  float TimeStayHided = 3;
  float TimeStayVisible = 3;
  float timePassedHided = 0, timePassedVisible = 0;
  bool StartHided = false;
  bool hided = false;

  void OnStarted() override;
  void OnFrame() override;
};
