/*
 * The text in `ativo` is the whole state: gira writes it, and OnFrame turns the object only while
 * it is exactly "on".
 */
#include "game/editor/sonic_qub.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void Sonic_Qub::OnFrame() {
  // A frame of 0.02 s turns it by -30 degrees.
  if (ativo == "on")
    transform().Rotate({0, 0, -kSpinDegreesPerSecond * static_cast<float>(engine::Time::deltaTime())});
}

void Sonic_Qub::quebraCaixa(engine::GameObject& crate) { crate.SetActive(false); }

std::string Sonic_Qub::gira(const std::string& text) {
  if (text == "on") {
    ativo = "on";
  } else {
    transform().SetEulerAngles(rotacao);
    ativo = "off";
  }
  return ativo;
}
