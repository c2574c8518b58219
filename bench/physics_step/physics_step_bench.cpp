// One physics step of a level-sized scene: characters standing on the
// ground, kinematic platforms moved by writing their transforms, trigger
// zones (3, 50 and 200 at the smallest size); through the physics layer and
// the same bodies in bare Box2D, so that the layer's own cost reads as the
// ratio of the two, measured side by side at three sizes.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "../support/interleaved.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

constexpr double kStep = 1.0 / 50;
constexpr float kM = engine::physics_units::kMetresPerUnit;  // for the bare Box2D bodies

// The scene at size k: 3k characters, 50k platforms, 200k zones and the
// ground (254 bodies at k = 1).
struct Size {
  int characters, platforms, zones;
  explicit Size(int k) : characters(3 * k), platforms(50 * k), zones(200 * k) {}
  int Bodies() const { return characters + platforms + zones + 1; }
};

class Listener : public engine::Behaviour {
 public:
  int calls = 0;
  void OnZoneEnter(engine::Collider&) override { ++calls; }
  void OnZoneStay(engine::Collider&) override { ++calls; }
  void OnZoneExit(engine::Collider&) override { ++calls; }
  void OnContactEnter(const engine::Collision&) override { ++calls; }
  void OnContactStay(const engine::Collision&) override { ++calls; }
};

// Where the n-th platform is at step s (units).
engine::Vector3 PlatformAt(int n, int s) {
  float x = static_cast<float>(n) * 200.0f + 50.0f * std::sin(static_cast<float>(s) * 0.05f + static_cast<float>(n));
  return {x, 300.0f, 0};
}
float ZoneX(int n) { return static_cast<float>(n) * 50.0f; }
float ZoneY(int n) { return n % 2 ? 50.0f : 300.0f; }
float GroundWidth(const Size& size) { return static_cast<float>(size.zones) * 50.0f + 200.0f; }

engine::GameObject& Box(engine::Scene& scene, const char* name, engine::Vector3 p, engine::Vector3 size,
                        bool trigger) {
  engine::GameObject& g = scene.CreateObject(name);
  g.transform().SetPosition(p);
  auto& box = g.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return g;
}

// The scene through the physics layer: sync, step, pull back, zone pass,
// contacts, delivery.
class LayerScene {
 public:
  explicit LayerScene(const Size& size) {
    using namespace engine;
    Runtime::Reset();
    Runtime& rt = Runtime::Instance();
    Scene& scene = rt.NewEmptyScene("Bench");
    world_ = &rt.GetSystem<PhysicsWorld>();
    world_->IgnoreLayerCollision(2, 2);
    const float ground = GroundWidth(size);
    Box(scene, "Ground", {ground * 0.5f, 0, 0}, {ground, 20, 1}, false).SetTag("Ground");
    for (int i = 0; i < size.characters; ++i) {
      GameObject& c = Box(scene, "Character", {static_cast<float>(i) * 100.0f + 20.0f, 36, 70}, {20, 50, 1}, false);
      c.SetLayer(2);
      c.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
      c.AddComponent<Listener>();
    }
    for (int i = 0; i < size.platforms; ++i) {
      GameObject& p = Box(scene, "Platform", PlatformAt(i, 0), {100, 20, 1}, false);
      p.SetTag("MovingPlatform");
      p.AddComponent<Rigidbody>().SetIsKinematic(true);
      platforms_.push_back(&p.transform());
    }
    for (int i = 0; i < size.zones; ++i) {
      GameObject& z = Box(scene, "Zone", {ZoneX(i), ZoneY(i), 0}, {40, 100, 1}, true);
      z.SetLayer(2);
      z.AddComponent<Listener>();
    }
    for (int s = 0; s < 50; ++s) world_->PhysicsStep(kStep);  // settle
  }
  ~LayerScene() { engine::Runtime::Reset(); }
  void Step() {
    ++step_;
    for (std::size_t i = 0; i < platforms_.size(); ++i)
      platforms_[i]->SetPosition(PlatformAt(static_cast<int>(i), step_));
    world_->PhysicsStep(kStep);
  }

 private:
  engine::PhysicsWorld* world_ = nullptr;
  std::vector<engine::Transform*> platforms_;
  int step_ = 0;
};

b2Body* BareBox(b2World& world, b2BodyType type, b2Vec2 p, b2Vec2 size, bool sensor) {
  b2BodyDef def;
  def.type = type;
  def.position = p;
  def.allowSleep = false;
  def.fixedRotation = type == b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1;
  fd.isSensor = sensor;
  body->CreateFixture(&fd);
  return body;
}

// The same bodies in bare Box2D, moved and stepped alike.
class BareScene {
 public:
  explicit BareScene(const Size& size) : world_(b2Vec2(0, -9.81f)) {
    world_.SetAllowSleeping(false);
    const float ground = GroundWidth(size);
    BareBox(world_, b2_staticBody, {ground * 0.5f * kM, 0}, {ground * kM, 0.2f}, false);
    for (int i = 0; i < size.characters; ++i)
      BareBox(world_, b2_dynamicBody, {(static_cast<float>(i) * 100.0f + 20.0f) * kM, 0.36f}, {0.2f, 0.5f}, false);
    for (int i = 0; i < size.platforms; ++i) {
      engine::Vector3 p = PlatformAt(i, 0);
      platforms_.push_back(BareBox(world_, b2_kinematicBody, {p.x * kM, p.y * kM}, {1, 0.2f}, false));
    }
    for (int i = 0; i < size.zones; ++i)
      BareBox(world_, b2_staticBody, {ZoneX(i) * kM, ZoneY(i) * kM}, {0.4f, 1}, true);
    for (int s = 0; s < 50; ++s) world_.Step(static_cast<float>(kStep), 8, 3);
  }
  void Step() {
    ++step_;
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
      engine::Vector3 p = PlatformAt(static_cast<int>(i), step_);
      platforms_[i]->SetTransform({p.x * kM, p.y * kM}, 0);
    }
    world_.Step(static_cast<float>(kStep), 8, 3);
  }

 private:
  b2World world_;
  std::vector<b2Body*> platforms_;
  int step_ = 0;
};

void BM_LayerStep(benchmark::State& state) {
  LayerScene scene{Size(static_cast<int>(state.range(0)))};
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_LayerStep)->Arg(1);

void BM_BareBox2DStep(benchmark::State& state) {
  BareScene scene{Size(static_cast<int>(state.range(0)))};
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_BareBox2DStep)->Arg(1);

// Both side by side, rounds of 20 steps each: the "ratio" is the layer's
// step over bare Box2D's, at 254, 1,013 and 4,049 bodies.
void BM_LayerBesideBox2D(benchmark::State& state) {
  const Size size(static_cast<int>(state.range(0)));
  LayerScene layer(size);
  BareScene bare(size);
  constexpr int kSteps = 20;
  bench::Interleave(
      state, 15, kSteps, [] {},
      [&] {
        for (int s = 0; s < kSteps; ++s) layer.Step();
      },
      [&] {
        for (int s = 0; s < kSteps; ++s) bare.Step();
      });
  state.counters["bodies"] = size.Bodies();
}
BENCHMARK(BM_LayerBesideBox2D)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sync alone: 50k kinematic platforms moved by writing their
// transforms and handed to the world, beside the same moves given to bare
// Box2D bodies (SetTransform). The figures are per moved platform, so what
// the layer adds for each is ns_ours - ns_anchor.
class PlatformSync {
 public:
  explicit PlatformSync(int k) : bare_(b2Vec2(0, -9.81f)) {
    using namespace engine;
    Runtime::Reset();
    Runtime& rt = Runtime::Instance();
    Scene& scene = rt.NewEmptyScene("Bench");
    world_ = &rt.GetSystem<PhysicsWorld>();
    for (int i = 0; i < 50 * k; ++i) {
      GameObject& p = Box(scene, "Platform", PlatformAt(i, 0), {100, 20, 1}, false);
      p.AddComponent<Rigidbody>().SetIsKinematic(true);
      platforms_.push_back(&p.transform());
      engine::Vector3 at = PlatformAt(i, 0);
      bodies_.push_back(BareBox(bare_, b2_kinematicBody, {at.x * kM, at.y * kM}, {1, 0.2f}, false));
    }
    world_->PhysicsStep(kStep);
  }
  ~PlatformSync() { engine::Runtime::Reset(); }
  void Layer() {
    ++layerStep_;
    for (std::size_t i = 0; i < platforms_.size(); ++i)
      platforms_[i]->SetPosition(PlatformAt(static_cast<int>(i), layerStep_));
    world_->SyncTransforms();
  }
  // Steps both worlds, untimed between rounds, so that Box2D's list of
  // moved proxies does not grow through the rounds.
  void Settle() {
    world_->PhysicsStep(kStep);
    bare_.Step(static_cast<float>(kStep), 8, 3);
  }
  void Bare() {
    ++bareStep_;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      engine::Vector3 p = PlatformAt(static_cast<int>(i), bareStep_);
      bodies_[i]->SetTransform({p.x * kM, p.y * kM}, 0);
    }
  }

 private:
  b2World bare_;
  engine::PhysicsWorld* world_ = nullptr;
  std::vector<engine::Transform*> platforms_;
  std::vector<b2Body*> bodies_;
  int layerStep_ = 0, bareStep_ = 0;
};

void BM_PlatformSyncBesideBox2D(benchmark::State& state) {
  PlatformSync sync(static_cast<int>(state.range(0)));
  constexpr int kSteps = 4;
  bench::Interleave(
      state, 101, kSteps * 50.0 * static_cast<double>(state.range(0)), [&] { sync.Settle(); },
      [&] {
        for (int s = 0; s < kSteps; ++s) sync.Layer();
      },
      [&] {
        for (int s = 0; s < kSteps; ++s) sync.Bare();
      });
}
BENCHMARK(BM_PlatformSyncBesideBox2D)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// 60 frames of boxes dropped in one spot, the worst pile a level could
// make: without the limits on continuous collision and on contacts between
// moving bodies, 1,000 of them took 100 s (the first step pairs every box
// with every other); with them, about 2 s.
void BM_PileInOneSpot(benchmark::State& state) {
  using namespace engine;
  for (auto _ : state) {
    state.PauseTiming();
    Runtime::Reset();
    Runtime& rt = Runtime::Instance();
    Scene& scene = rt.NewEmptyScene("Bench");
    Box(scene, "Ground", {0, 0, 0}, {10000, 20, 1}, false);
    for (int i = 0; i < state.range(0); ++i)
      Box(scene, "Crate", {0, 100, 0}, {50, 50, 1}, false).AddComponent<Rigidbody>();
    state.ResumeTiming();
    for (int frame = 0; frame < 60; ++frame) rt.Frame(1.0 / 60);
  }
  Runtime::Reset();
}
BENCHMARK(BM_PileInOneSpot)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
