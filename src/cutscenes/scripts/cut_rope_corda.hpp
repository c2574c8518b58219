#pragma once
// cutRopeCorda: the rope of the cut-rope scene. Animation events play its
// clips (`action`); `Tempo` seconds after it starts its picture is switched
// (`activoDesativo`, also called by events).

#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"

class cutRopeCorda : public engine::Behaviour {
 public:
  std::int32_t Tempo = 0;

  void OnStarted() override;
  void action(const std::string& text);
  void activoDesativo();
};
