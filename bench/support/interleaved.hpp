#pragma once
// Two pieces of work timed side by side: round after round, ours then the
// anchor's (the same job done by a library we measure ourselves against),
// so that both see the same machine state. The figures kept are the
// minimum and the median of each over the rounds, per item, and the ratio
// of the medians (ours over the anchor's): 1.0 is "as fast", below 1.0 is
// faster. Printed as counters of the benchmark that ran them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

struct Figures {
  double min = 0;
  double median = 0;
};

inline Figures FiguresOf(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return {seconds.front(), seconds[seconds.size() / 2]};
}

// Seconds that `work` takes, once.
template <class Work>
double Time(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `rounds` rounds of: prepare (not timed), ours (timed), anchor (timed).
// The counters are per item (`items` in one timed run): ns_ours, ns_anchor,
// their minima, and ratio = median ours / median anchor.
template <class Prepare, class Ours, class Anchor>
void Interleave(benchmark::State& state, int rounds, double items, Prepare&& prepare, Ours&& ours, Anchor&& anchor) {
  std::vector<double> a, b;
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      prepare();
      a.push_back(Time(ours));
      b.push_back(Time(anchor));
    }
  }
  const Figures x = FiguresOf(a);
  const Figures y = FiguresOf(b);
  const double ns = 1e9 / items;
  state.counters["ns_ours"] = x.median * ns;
  state.counters["ns_anchor"] = y.median * ns;
  state.counters["min_ours"] = x.min * ns;
  state.counters["min_anchor"] = y.min * ns;
  state.counters["ratio"] = x.median / y.median;
}

}  // namespace bench
