#pragma once
// Seeded random numbers, so that a run can be reproduced (`--seed N`).

#include <cstdint>
#include <random>

namespace engine::Random {

void Seed(std::uint64_t seed);
// A float in [min, max] (both ends included).
float Range(float min, float max);
// An integer in [min, max) (max excluded); min when max <= min.
int Range(int min, int max);
// A float in [0, 1].
float Value();
std::mt19937_64& Engine();

}  // namespace engine::Random
