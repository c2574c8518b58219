// Cost of one ratio evaluation of each ease curve.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "tween/easing/back.hpp"
#include "tween/easing/bounce.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/ease.hpp"
#include "tween/easing/elastic.hpp"
#include "tween/easing/linear.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"

namespace {

using namespace Tweening::Easing;

// Progress values spread over 0..1 so that every branch of a piecewise
// curve is taken.
constexpr std::array<double, 16> kProgress = {0.0,    0.0625, 0.125,  0.1875, 0.25,   0.3125, 0.375,  0.4375,
                                              0.5,    0.5625, 0.625,  0.6875, 0.75,   0.8125, 0.875,  1.0};

// The shared_ptr parameter keeps the curve alive for the whole run, while the loop calls through a
// plain reference, so no reference counting enters the timing.
void BM_Ratio(benchmark::State& state, std::shared_ptr<Ease> ease) {
  const Ease& curve = *ease;
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index without a division: with 16 values it is 15, so i = 16 reads entry
    // 0 again. This holds only while the array's size is a power of two.
    double p = kProgress[i++ & (kProgress.size() - 1)];
    // Hides the table's constant from the optimiser, so the ratio can't be worked out at compile
    // time; the second call keeps the unused result from being dropped.
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(curve.getRatio(p));
  }
  // One ratio per iteration, so items per second is evaluations per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Quadratic ease-out over t / d, so d must not be zero. With t = 0.25 and d = 1 it gives -0.25 *
// -1.75 = 0.4375.
double QuadOutFunc(double t, double, double, double d, std::span<const double>) {
  return -(t / d) * (t / d - 2.0);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Ratio, Linear, Linear::ease());
BENCHMARK_CAPTURE(BM_Ratio, QuadOut, Quad::easeOut());
BENCHMARK_CAPTURE(BM_Ratio, QuadIn, Quad::easeIn());
BENCHMARK_CAPTURE(BM_Ratio, QuadInOut, Quad::easeInOut());
// Reaches its curve through a function pointer, for comparison with QuadOut above.
BENCHMARK_CAPTURE(BM_Ratio, FuncQuadOut, Ease::Func(&QuadOutFunc));
BENCHMARK_CAPTURE(BM_Ratio, SineIn, Sine::easeIn());
BENCHMARK_CAPTURE(BM_Ratio, SineOut, Sine::easeOut());
BENCHMARK_CAPTURE(BM_Ratio, SineInOut, Sine::easeInOut());
BENCHMARK_CAPTURE(BM_Ratio, BackIn, Back::easeIn());
BENCHMARK_CAPTURE(BM_Ratio, BackOut, Back::easeOut());
BENCHMARK_CAPTURE(BM_Ratio, BackInOut, Back::easeInOut());
BENCHMARK_CAPTURE(BM_Ratio, BounceIn, Bounce::easeIn());
BENCHMARK_CAPTURE(BM_Ratio, BounceOut, Bounce::easeOut());
BENCHMARK_CAPTURE(BM_Ratio, BounceInOut, Bounce::easeInOut());
BENCHMARK_CAPTURE(BM_Ratio, ElasticIn, Elastic::easeIn());
BENCHMARK_CAPTURE(BM_Ratio, ElasticOut, Elastic::easeOut());
BENCHMARK_CAPTURE(BM_Ratio, ElasticInOut, Elastic::easeInOut());
BENCHMARK_CAPTURE(BM_Ratio, CustomBounceIn, CustomBounceIn::ease());
BENCHMARK_CAPTURE(BM_Ratio, CustomBounceOut, CustomBounceOut::ease());
BENCHMARK_CAPTURE(BM_Ratio, CustomBounceInOut, CustomBounceInOut::ease());
