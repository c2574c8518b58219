// Cost of the tween update pass over many live tweens, per tween per pass,
// and of the member arithmetic it does for each write; and the pass beside
// the same work in tweeny (a header-only tween library, used here alone and
// never linked into the game): 10,000 float tweens from 0 to 1 over a
// second with a quadratic ease-out, stepped by 16 ms per pass, each value
// stored.

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <memory>
#include <vector>

#include "../support/interleaved.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "tween/core/property_policy_cache.hpp"
#include "tween/core/ticker.hpp"
#include "tween/easing/quad.hpp"
#include "tween/tween.hpp"

namespace {

constexpr int kTweens = 10000;

struct Mover : engine::Object {
  float progress = 0;
  engine::Vector3 offset;
};

class BenchTicker : public Tweening::Core::Ticker {
 public:
  BenchTicker() { BenchTicker::Setup(); }
  double Ticks() const override { return now; }
  void Setup() override { initialTicks_ = 0; }
  void Advance(double to) {
    now = to;
    OnTick();
  }
  double now = 0;
};

void Prepare() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    engine::Register<Mover>(engine::TypeRegistry::Instance(), "Mover")
        .Member("progress", &Mover::progress)
        .Member("offset", &Mover::offset);
  }
  Tweening::Tween::ResetForTests();
  engine::Runtime::Reset();
}

// Runs passes over kTweens live tweens made by `start`; the tweens are long
// enough never to complete while measured.
template <class Start>
void RunPasses(benchmark::State& state, Start start) {
  Prepare();
  auto ticker = std::make_shared<BenchTicker>();
  Tweening::Tween::SetDefaultTicker(ticker);
  start();
  double t = 0;
  ticker->Advance(t += 0.001);  // first render: captures the start values
  for (auto _ : state) ticker->Advance(t += 0.001);
  state.SetItemsProcessed(state.iterations() * kTweens);
  // Seconds per tween per pass, printed with an SI prefix ("38n" is 38 ns).
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Tweening::Tween::ResetForTests();
  engine::Runtime::Reset();
}

void BM_UpdatePassFloatMember(benchmark::State& state) {
  std::vector<std::shared_ptr<Mover>> movers;
  RunPasses(state, [&] {
    for (int i = 0; i < kTweens; ++i) {
      movers.push_back(std::make_shared<Mover>());
      Tweening::Tween::to(engine::Ref<engine::Object>(movers.back()), 1e9,
                          Tweening::OptionList{{"progress", static_cast<float>(i)}});
    }
  });
}
BENCHMARK(BM_UpdatePassFloatMember)->Unit(benchmark::kMicrosecond);

void BM_UpdatePassVector3Member(benchmark::State& state) {
  std::vector<std::shared_ptr<Mover>> movers;
  RunPasses(state, [&] {
    for (int i = 0; i < kTweens; ++i) {
      movers.push_back(std::make_shared<Mover>());
      Tweening::Tween::to(engine::Ref<engine::Object>(movers.back()), 1e9,
                          Tweening::OptionList{{"offset", engine::Vector3(static_cast<float>(i), 1, 2)}});
    }
  });
}
BENCHMARK(BM_UpdatePassVector3Member)->Unit(benchmark::kMicrosecond);

// The same through a scene transform's localPosition property (what most
// of the game's motions write).
void BM_UpdatePassTransformLocalPosition(benchmark::State& state) {
  RunPasses(state, [&] {
    auto& scene = engine::Runtime::Instance().activeScene();
    for (int i = 0; i < kTweens; ++i) {
      auto& g = scene.CreateObject("Mover");
      Tweening::Tween::to(engine::RefTo(g.transform()), 1e9,
                          Tweening::OptionList{{"localPosition", engine::Vector3(static_cast<float>(i), 1, 2)}});
    }
  });
}
BENCHMARK(BM_UpdatePassTransformLocalPosition)->Unit(benchmark::kMicrosecond);

// One round: fresh tweens on both sides (their first render, which
// captures the start values, not timed), then kPasses passes of each; a
// second of tweening at 16 ms a pass never completes within them.
void BM_PassBesideTweeny(benchmark::State& state) {
  constexpr int kPasses = 50;
  Prepare();
  auto ticker = std::make_shared<BenchTicker>();
  Tweening::Tween::SetDefaultTicker(ticker);
  std::vector<std::shared_ptr<Mover>> movers;
  for (int i = 0; i < kTweens; ++i) movers.push_back(std::make_shared<Mover>());
  std::vector<tweeny::tween<float>> anchors;
  std::vector<float> stored(kTweens);
  double t = 0;
  const engine::Value ease = engine::Value::Box(Tweening::Easing::Quad::easeOut());
  bench::Interleave(
      state, 20, static_cast<double>(kTweens) * kPasses,
      [&] {
        Tweening::Tween::ResetForTests();
        Tweening::Tween::SetDefaultTicker(ticker);
        for (auto& m : movers)
          Tweening::Tween::to(engine::Ref<engine::Object>(m), 1.0, Tweening::OptionList{{"progress", 1.0f}, {"ease", ease}});
        ticker->Advance(t += 0.016);
        anchors.clear();
        for (int i = 0; i < kTweens; ++i)
          anchors.push_back(tweeny::from(0.f).to(1.f).during(1000).via(tweeny::easing::quadraticOut));
      },
      [&] {
        for (int p = 0; p < kPasses; ++p) ticker->Advance(t += 0.016);
      },
      [&] {
        for (int p = 0; p < kPasses; ++p)
          for (int i = 0; i < kTweens; ++i) stored[static_cast<std::size_t>(i)] = anchors[static_cast<std::size_t>(i)].step(16);
        benchmark::DoNotOptimize(stored.data());
      });
  benchmark::DoNotOptimize(movers.front()->progress);
  Tweening::Tween::ResetForTests();
  engine::Runtime::Reset();
}
BENCHMARK(BM_PassBesideTweeny)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Vector3PolicyRenderStep(benchmark::State& state) {
  const auto* policy = Tweening::Core::PropertyPolicyCache::GetPolicy(engine::Value::Kind::Vector3);
  engine::Value s(engine::Vector3(1, 2, 3));
  engine::Value c = policy->Add(engine::Value(engine::Vector3(10, 20, 30)), policy->Negate(s));
  double ratio = 0.25;
  for (auto _ : state) {
    engine::Value v = policy->Add(policy->Multiply(c, ratio), s);
    benchmark::DoNotOptimize(v);
    ratio += 1e-9;
  }
}
BENCHMARK(BM_Vector3PolicyRenderStep);

void BM_Vector3PolicyChange(benchmark::State& state) {
  const auto* policy = Tweening::Core::PropertyPolicyCache::GetPolicy(engine::Value::Kind::Vector3);
  engine::Value s(engine::Vector3(1, 2, 3));
  engine::Value e(engine::Vector3(10, 20, 30));
  for (auto _ : state) {
    engine::Value c = policy->Add(e, policy->Negate(s));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Vector3PolicyChange);

}  // namespace
