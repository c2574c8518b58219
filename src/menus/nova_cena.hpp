#pragma once
// A holder of scene names for buttons and animation events of a scene: the
// next scene (or a bonus level instead), the scene to return to, and the
// current scene again, each loaded through the level loader. An empty name
// is logged and the scene stays.

#include <string>

#include "engine/core/behaviour.hpp"

class NovaCena : public engine::Behaviour {
 public:
  std::string cenaRetorno;
  std::string proximaCena;
  std::string faseBonus;
  bool proximaBonus = false;

  void proxima_Cena();
  void cena_Retorno();
  void reinicia();
};
