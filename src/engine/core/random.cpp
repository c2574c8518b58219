/*
 * Draws from one shared mt19937_64, so an equal seed and an equal order of calls repeat a run; an
 * empty range returns min without advancing the engine.
 */
#include "engine/core/random.hpp"

namespace engine::Random {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine(20261227);
  return engine;
}

void Seed(std::uint64_t seed) { Engine().seed(seed); }

float Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<double> d(0.0, 1.0);
  double t = d(Engine());
  return static_cast<float>(min + (max - min) * t);
}

int Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes both ends, hence max - 1.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace engine::Random
