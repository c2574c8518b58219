#pragma once
// A fresh engine with the locomotion test level loaded: ground, a ledge, a
// wall, a moving platform driven by a tween, and the eight character
// objects. The frame loop is run headless at 60 frames a second; the tween
// pass is ticked after each frame as the tween service does in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "tween/core/game_time_ticker.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace characters_test {

inline std::filesystem::path Assets() { return std::filesystem::path(TDQ_SOURCE_DIR) / "assets"; }

// The scene's gravity and layer collisions, as the executable applies them.
inline void ApplySettings(engine::Scene& scene) {
  auto& rt = engine::Runtime::Instance();
  auto& world = rt.GetSystem<engine::PhysicsWorld>();
  for (const auto& [name, layer] : engine::io::LayerTable::Current().names()) world.SetLayerName(layer, name);
  const engine::io::SceneSettings* settings = nullptr;
  if (auto* registry = rt.FindSystem<engine::io::SceneSettingsRegistry>()) settings = registry->Find(scene);
  engine::io::SceneSettings defaults;
  if (!settings) settings = &defaults;
  engine::Physics::SetGravity(settings->gravity ? engine::Vector3(settings->gravity->x, settings->gravity->y, 0)
                                                : engine::Vector3(0, -981, 0));
  for (int a = 0; a < engine::io::LayerTable::kLayerCount; ++a)
    for (int b = a; b < engine::io::LayerTable::kLayerCount; ++b)
      engine::Physics::IgnoreLayerCollision(a, b, !settings->Collides(a, b));
}

class LevelTest : public test_support::GameFixture {
 protected:
  LevelTest() : GameFixture("characters") {}

  void SetUp() override {
    GameFixture::SetUp();
    engine::io::InstallSceneLoader(Assets());
    engine::Runtime::Instance().SceneLoaded.Subscribe([](engine::Scene& s) { ApplySettings(s); });
    ticker_ = std::make_shared<Tweening::Core::GameTimeTicker>();
    Tweening::Tween::SetDefaultTicker(ticker_);
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("testLocomotion"));
    ApplySettings(engine::Runtime::Instance().activeScene());
  }

  static constexpr double kFrame = 1.0 / 60.0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Runtime::Instance().Frame(kFrame);
      ticker_->Update();
    }
  }
  // Runs frames until `done` holds (checked after each frame) or `limit`
  // frames have run; the number of frames run.
  template <class F>
  int FramesUntil(F&& done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }

  template <class T = Character>
  T& Get(const std::string& name) {
    // By name anywhere: a rider is parented to its platform.
    T* found = nullptr;
    engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& g) {
      if (!found && g.name() == name) found = g.GetComponent<T>();
    });
    if (!found) throw std::runtime_error("no character " + name);
    return *found;
  }
  engine::GameObject& Object(const std::string& path) {
    auto* go = engine::Runtime::Instance().activeScene().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  template <class S>
  static bool TopIs(const Character& c) {
    return c.CurrentStateType() == std::type_index(typeid(S));
  }
  // Lets the active characters settle on what they stand on.
  void Settle() { Frames(30); }

  std::shared_ptr<Tweening::Core::GameTimeTicker> ticker_;
};

}  // namespace characters_test
