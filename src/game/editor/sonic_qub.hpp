#pragma once
// Sonic_Qub: a leftover spinning Qub. `gira`("on") sets it spinning about z
// at 1500 degrees a second; any other text puts it back at `rotacao` and
// stops it. `quebraCaixa` hides a crate.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class Sonic_Qub : public engine::Behaviour {
 public:
  static constexpr float kSpinDegreesPerSecond = 1500;

  std::string ativo;
  engine::Vector3 rotacao{};  // the rest pose's Euler angles
  engine::Ref<engine::GameObject> caixa1, caixa2;

  void OnFrame() override;
  void quebraCaixa(engine::GameObject& crate);
  std::string gira(const std::string& text);
};
