#pragma once
// cutRopeMorango: the strawberry of the cut-rope scene. Animation events
// play clips on its own animator and on Qub's and Tuxa's (`action`,
// `actQub`, `actTuxa`); `Tempo` seconds after it starts the strawberry hides
// itself (`activoDesativo` switches its object, also called by events).

#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class cutRopeMorango : public engine::Behaviour {
 public:
  std::int32_t Tempo = 0;
  engine::Ref<engine::GameObject> callQub, callTuxa;

  void OnStarted() override;
  void action(const std::string& text);
  void actQub(const std::string& text);
  void actTuxa(const std::string& text);
  void activoDesativo();
};
