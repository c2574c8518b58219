// One physics step of a level-sized scene: 3 characters standing on the
// ground, 50 kinematic platforms moved by writing their transforms, 200
// trigger zones; first through the physics layer (sync, step, pull back,
// zone pass, contacts, delivery), then the same bodies in bare Box2D, so
// that the layer's own cost reads as the ratio of the two.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

constexpr int kCharacters = 3;
constexpr int kPlatforms = 50;
constexpr int kZones = 200;
constexpr double kStep = 1.0 / 50;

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

engine::GameObject& Box(engine::Scene& scene, const char* name, engine::Vector3 p, engine::Vector3 size,
                        bool trigger) {
  engine::GameObject& g = scene.CreateObject(name);
  g.transform().SetPosition(p);
  auto& box = g.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return g;
}

void BM_LayerStep(benchmark::State& state) {
  using namespace engine;
  Runtime::Reset();
  Runtime& rt = Runtime::Instance();
  Scene& scene = rt.NewEmptyScene("Bench");
  PhysicsWorld& world = rt.GetSystem<PhysicsWorld>();
  world.IgnoreLayerCollision(2, 2);
  Box(scene, "Ground", {5000, 0, 0}, {10000, 20, 1}, false).SetTag("Ground");
  for (int i = 0; i < kCharacters; ++i) {
    GameObject& c = Box(scene, "Character", {static_cast<float>(i) * 100.0f + 20.0f, 36, 70}, {20, 50, 1}, false);
    c.SetLayer(2);
    c.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    c.AddComponent<Listener>();
  }
  std::vector<Transform*> platforms;
  for (int i = 0; i < kPlatforms; ++i) {
    GameObject& p = Box(scene, "Platform", PlatformAt(i, 0), {100, 20, 1}, false);
    p.SetTag("MovingPlatform");
    p.AddComponent<Rigidbody>().SetIsKinematic(true);
    platforms.push_back(&p.transform());
  }
  for (int i = 0; i < kZones; ++i) {
    GameObject& z = Box(scene, "Zone", {ZoneX(i), ZoneY(i), 0}, {40, 100, 1}, true);
    z.SetLayer(2);
    z.AddComponent<Listener>();
  }
  for (int s = 0; s < 50; ++s) world.PhysicsStep(kStep);  // settle

  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kPlatforms; ++i) platforms[static_cast<std::size_t>(i)]->SetPosition(PlatformAt(i, step));
    world.PhysicsStep(kStep);
  }
  Runtime::Reset();
}
BENCHMARK(BM_LayerStep);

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

void BM_BareBox2DStep(benchmark::State& state) {
  constexpr float m = 0.01f;  // metres per unit
  b2World world(b2Vec2(0, -9.81f));
  world.SetAllowSleeping(false);
  BareBox(world, b2_staticBody, {50, 0}, {100, 0.2f}, false);
  for (int i = 0; i < kCharacters; ++i)
    BareBox(world, b2_dynamicBody, {(static_cast<float>(i) * 100.0f + 20.0f) * m, 0.36f}, {0.2f, 0.5f}, false);
  std::vector<b2Body*> platforms;
  for (int i = 0; i < kPlatforms; ++i) {
    engine::Vector3 p = PlatformAt(i, 0);
    platforms.push_back(BareBox(world, b2_kinematicBody, {p.x * m, p.y * m}, {1, 0.2f}, false));
  }
  for (int i = 0; i < kZones; ++i)
    BareBox(world, b2_staticBody, {ZoneX(i) * m, ZoneY(i) * m}, {0.4f, 1}, true);
  for (int s = 0; s < 50; ++s) world.Step(static_cast<float>(kStep), 8, 3);

  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kPlatforms; ++i) {
      engine::Vector3 p = PlatformAt(i, step);
      platforms[static_cast<std::size_t>(i)]->SetTransform({p.x * m, p.y * m}, 0);
    }
    world.Step(static_cast<float>(kStep), 8, 3);
  }
}
BENCHMARK(BM_BareBox2DStep);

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
