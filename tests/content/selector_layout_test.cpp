// The selector as the game shows it: on the home screen and on the world
// selection, the sugar meter (with its video button shown) sits inside the
// screen and covers none of the buttons, the title, the world buttons or the
// demo build's unlock and reset buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.hpp"
#include "app/game_app.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace {

// A drawn object's rectangle in screen coordinates, kept with its path so that a failed check can
// name both objects.
struct Box {
  std::string what;
  engine::Rect screen;
};

// Runs the app headless. Start has to come first, because the other helpers step the app or look
// in its active scene. Shown then turns the drawn objects into boxes for ExpectClear to compare.
class SelectorLayout : public test_support::GameFixture {
 protected:
  SelectorLayout() : GameFixture("content") {}

  // The order matters: remote config goes idle while the app still exists, and the app, whose data
  // folder lies under Folder(), is gone before the base class tears down.
  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    GameFixture::TearDown();
  }

  void Start() {
    app::Options options;
    options.headless = true;
    options.scene = "SeletorFasesMundial";
    options.assetsDir = (std::filesystem::path(TDQ_SOURCE_DIR) / "assets").string();
    options.dataDir = (Folder() / "data").string();
    app_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(app_->Start());
  }
  // Counts steps, not clock time, at 60 to the second: Seconds(4) makes 240 steps. A fraction of a
  // step is dropped.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) app_->Step();
  }
  // Throws on an unknown path, so that a renamed object fails the test by name instead of through
  // a null pointer.
  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    if (!g) throw std::runtime_error("the selector has no " + path);
    return *g;
  }

  // Screen rectangles, through the camera `camera`, of every sprite and
  // text shown under `root` (the root included).
  static std::vector<Box> Shown(const std::string& camera, const std::string& root) {
    const engine::Camera& cam = *Object(camera).GetComponent<engine::Camera>();
    std::vector<Box> out;
    auto add = [&](engine::GameObject& g) {
      // Hidden objects are skipped here, not in the walk below, which still visits their children.
      if (!g.activeInHierarchy()) return;
      for (const auto& c : g.components()) {
        auto* r = dynamic_cast<engine::Renderer*>(c.get());
        if (!r) continue;
        const engine::Rect w = r->bounds();
        if (w.width <= 0 || w.height <= 0) continue;
        // The conversion may swap which corner is lower, so the box is rebuilt from the smaller
        // and larger values: y of 700 and 500 becomes 500 to 700.
        engine::Vector3 a = cam.WorldToScreenPoint({w.xMin(), w.yMin(), 0});
        engine::Vector3 b = cam.WorldToScreenPoint({w.xMax(), w.yMax(), 0});
        out.push_back({g.Path(), engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                      std::max(a.y, b.y))});
      }
    };
    // Depth first with a stack of its own. The order of the boxes has no effect, since each pair
    // is compared.
    std::vector<engine::Transform*> stack{&Object(root).transform()};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      add(t->gameObject());
      for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    return out;
  }

  // The meter's panel and video button, the video button shown.
  static std::vector<Box> Meter() {
    // Has to precede Shown, which leaves out inactive objects.
    Object("CameraBotoes/UpperRight/MedidorAcucar/Painel/BotaoVideo").SetActive(true);
    std::vector<Box> out;
    for (const char* part : {"Fundo", "BotaoVideo"})
      for (const Box& b : Shown("CameraBotoes", std::string("CameraBotoes/UpperRight/MedidorAcucar/Painel/") + part))
        out.push_back(b);
    return out;
  }

  static void ExpectClear(const std::vector<Box>& meter, const std::vector<Box>& others) {
    // With either list empty the loops would compare nothing and the test would pass.
    ASSERT_FALSE(meter.empty());
    ASSERT_FALSE(others.empty());
    const engine::Rect screen(0, 0, 1920, 1080);
    // Two opposite corners inside mean the whole box is inside: one from x 1700 to 1950 fails at
    // 1920.
    for (const Box& m : meter) {
      EXPECT_TRUE(screen.Contains({m.screen.xMin(), m.screen.yMin()}) && screen.Contains({m.screen.xMax(), m.screen.yMax()}))
          << m.what << " reaches out of the screen: " << m.screen;
      for (const Box& o : others) EXPECT_FALSE(m.screen.Overlaps(o.screen)) << m.what << " covers " << o.what;
    }
  }

  std::unique_ptr<app::GameApp> app_;
};

TEST_F(SelectorLayout, TheSugarMeterAndItsVideoButtonCoverNothingOnTheHomeScreenOrTheWorldSelection) {
  Start();
  Seconds(4);  // the cover lifted, the meter slid in
  ExpectClear(Meter(), Shown("Main Camera", "SpritesMoveis/Inicio"));

  // Reaches the world selection through the play button itself, then gives it 180 steps before
  // measuring.
  Object("SpritesMoveis/Inicio/BotaoPlay").GetComponent<engine::ui::UIItem>()->SimulateClick();
  Seconds(3);
  std::vector<Box> worlds;
  for (const char* w : {"SeletorMundos/world:1", "SeletorMundos/world:2", "SeletorMundos/world:3", "DemoPanel"})
    for (const Box& b : Shown("Main Camera", std::string("Mundos/") + w)) worlds.push_back(b);
  // The meter is measured again, as its earlier boxes belong to the home screen.
  ExpectClear(Meter(), worlds);
}

}  // namespace
