#pragma once
// actioByMsg: lets a cut-scene's animation events play a clip on its own
// animator (`action`) or switch its picture on and off (`alterna`).

#include <string>

#include "engine/core/behaviour.hpp"

class actioByMsg : public engine::Behaviour {
 public:
  void action(const std::string& text);
  void alterna();
};
