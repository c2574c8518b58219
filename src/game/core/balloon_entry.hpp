#pragma once
// A speech balloon entry of level data: who speaks, the text's term and how
// long it shows. Kept so that level data holding it loads; nothing reads it.

#include <string>

#include "game/model/weights.hpp"

namespace Assets::Scripts::Core {

struct BalloonEntry {
  Model::Weights Target{};
  std::string LocalizationKey;
  float Timeout = 0.0f;
};

}  // namespace Assets::Scripts::Core
