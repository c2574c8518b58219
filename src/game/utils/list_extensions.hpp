#pragma once
// Shuffles a list in place: with n the list's count, while n > 1: draw k in
// [0, n), decrease n, swap the elements at k and n. A list of fewer than two
// elements draws nothing. The draws come from the engine's seeded generator
// so that a run can be reproduced.

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/core/random.hpp"

namespace Assets::Scripts::Utils {

class ListExtensions {
 public:
  ListExtensions() = delete;

  template <class List>
  static void Shuffle(List& list) {
    Shuffle(list, [](int count) { return engine::Random::Range(0, count); });
  }

  // `draw(count)` gives an index in [0, count).
  template <class List, class Draw>
  static void Shuffle(List& list, Draw&& draw) {
    int n = static_cast<int>(std::size(list));
    while (n > 1) {
      int k = std::clamp(static_cast<int>(draw(n)), 0, n - 1);
      --n;
      std::iter_swap(std::begin(list) + k, std::begin(list) + n);
    }
  }
};

}  // namespace Assets::Scripts::Utils
