#pragma once
// A level-like set-up: a main camera on the world and a HUD camera drawn
// above it, 1920 x 1080 screen, one world unit per pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui::testing {

inline constexpr int kHudLayer = 5;
inline constexpr Vector3 kHudOrigin{5000, 0, -10};  // where the HUD camera looks

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Scene& scene = Runtime::Instance().NewEmptyScene("Level");
    GameObject& main = scene.CreateObject("Main Camera");
    main.SetTag("MainCamera");
    main.transform().SetPosition({0, 0, -10});
    mainCamera = &main.AddComponent<Camera>();
    mainCamera->cullingMask = ~(1 << kHudLayer);
    GameObject& hud = scene.CreateObject("HUDCamera");
    hud.transform().SetPosition(kHudOrigin);
    hudCamera = &hud.AddComponent<Camera>();
    hudCamera->cullingMask = 1 << kHudLayer;
    hudCamera->depth = 1;
    UISystem::Get();
  }
  void TearDown() override { Runtime::Reset(); }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Instance().Frame(1.0 / 60);
  }
  // A square item of `side` units at a world point, writing its events
  // into `log` as "name.down" and so on.
  UIItem& MakeItem(const std::string& name, Vector3 at, int layer, std::vector<std::string>& log, float side = 100,
                   Transform* parent = nullptr) {
    GameObject& g = *CreateGameObject(name, parent);
    g.SetLayer(layer);
    g.transform().SetPosition(at);
    UIItem& item = g.AddComponent<UIItem>();
    item.size = {side, side};
    item.OnDown.Subscribe([&log, name] { log.push_back(name + ".down"); });
    item.OnUp.Subscribe([&log, name] { log.push_back(name + ".up"); });
    item.OnClick.Subscribe([&log, name] { log.push_back(name + ".click"); });
    item.OnRelease.Subscribe([&log, name] { log.push_back(name + ".release"); });
    return item;
  }
  static Input& in() { return Input::Get(); }

  Camera* mainCamera = nullptr;
  Camera* hudCamera = nullptr;
};

}  // namespace engine::ui::testing
