#pragma once
// Shared pieces of the tween tests: a small registered type with one
// tweenable member of every kind, a ticker the test moves by hand, and a
// fixture that starts each test from a clean tween core and runtime.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/value.hpp"
#include "tween/core/ticker.hpp"
#include "tween/core/tweener_controler.hpp"
#include "tween/tween.hpp"

namespace tween_test {

struct Probe : engine::Object {
  float progress = 0;
  double amount = 0;
  std::int32_t count = 0;
  std::int16_t small = 0;
  std::int64_t big = 0;
  engine::Vector2 size;
  engine::Vector3 pos;
  engine::Rect clip;
  engine::Decimal money;
  bool flag = false;
  std::string label;
  float zoom = 1;
  int zoomWrites = 0;

  float GetZoom() const { return zoom; }
  void SetZoom(float z) {
    zoom = z;
    ++zoomWrites;
  }
};

inline void RegisterProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Register<Probe>(engine::TypeRegistry::Instance(), "TweenProbe")
      .Member("progress", &Probe::progress)
      .Member("amount", &Probe::amount)
      .Member("count", &Probe::count)
      .Member("small", &Probe::small)
      .Member("big", &Probe::big)
      .Member("size", &Probe::size)
      .Member("pos", &Probe::pos)
      .Member("clip", &Probe::clip)
      .Member("money", &Probe::money)
      .Member("flag", &Probe::flag)
      .Member("label", &Probe::label)
      .Property<float>("ZoomFactor", &Probe::GetZoom, &Probe::SetZoom);
}

// A clock the test sets; Advance raises Tick (and so runs the update pass
// when this ticker drives it).
class ManualTicker : public Tweening::Core::Ticker {
 public:
  ManualTicker() { ManualTicker::Setup(); }
  double Ticks() const override { return now; }
  void Setup() override { initialTicks_ = 0; }
  void Advance(double to) {
    now = to;
    OnTick();
  }
  double now = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tweening::Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterProbe();
    clock = std::make_shared<ManualTicker>();
    Tweening::Tween::SetDefaultTicker(clock);
  }
  void TearDown() override {
    Tweening::Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
  }

  std::shared_ptr<Probe> NewProbe() { return std::make_shared<Probe>(); }

  std::shared_ptr<ManualTicker> clock;
  std::vector<std::string> calls;  // what the callbacks saw, in order

  engine::CallbackPtr Record(std::string name) {
    return engine::Callback::Make([this, name](const engine::Value& v) {
      calls.push_back(v.IsNone() ? name : name + ":" + v.ToString());
    });
  }
  Tweening::TweenKillCallback RecordKill(std::string name) {
    return [this, name](const Tweening::TweenPtr&) { calls.push_back(name); };
  }
};

inline engine::Ref<engine::Object> RefOf(const std::shared_ptr<Probe>& p) { return engine::Ref<engine::Object>(p); }

}  // namespace tween_test
