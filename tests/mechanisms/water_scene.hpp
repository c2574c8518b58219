#pragma once
// Water scenes built in code: floods with their stops, water body, front
// sprite, tank and jet; jets and jet elevators with their parts. Each part
// is a plain object (sprites and particle systems where the mechanism
// needs one), so tests can watch what the mechanism does to it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {

class WaterSceneTest : public SwitchSceneTest {
 protected:
  static engine::ValueMapPtr Package(std::initializer_list<std::pair<std::string_view, engine::Value>> entries) {
    auto map = std::make_shared<engine::ValueMap>();
    for (const auto& [k, v] : entries) map->Set(std::string(k), v);
    return map;
  }
  // Every state a trackable announces, in order.
  struct StateLog {
    explicit StateLog(Assets::Scripts::Core::TrackableBehaviour& t) : target(t) {
      changed = t.StateChanged().Subscribe([this](auto&, int s) { states.push_back(s); });
      loaded = t.StateLoaded().Subscribe([this](auto&, int s) { restored.push_back(s); });
    }
    ~StateLog() {
      target.StateChanged().Unsubscribe(changed);
      target.StateLoaded().Unsubscribe(loaded);
    }
    Assets::Scripts::Core::TrackableBehaviour& target;
    engine::EventToken changed, loaded;
    std::vector<int> states, restored;
  };

  // Adds the child at `path` below `root` (its parents must exist).
  static engine::GameObject& Part(engine::GameObject& root, const std::string& path, engine::Vector3 local = {}) {
    const auto slash = path.rfind('/');
    engine::Transform* parent = slash == std::string::npos ? &root.transform() : root.transform().Find(path.substr(0, slash));
    EXPECT_NE(parent, nullptr) << path;
    engine::GameObject& g = Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    g.transform().SetLocalPosition(local);
    return g;
  }
  static engine::ParticleSystem& Spray(engine::GameObject& root, const std::string& path) {
    return Part(root, path).AddComponent<engine::ParticleSystem>();
  }
  static engine::Transform& At(engine::Component& c, const std::string& path) {
    engine::Transform* t = c.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  static engine::ParticleSystem& SprayAt(engine::Component& c, const std::string& path) {
    return *At(c, path).gameObject().GetComponent<engine::ParticleSystem>();
  }
  static engine::Sprite& SpriteAt(engine::Component& c, const std::string& path) {
    return *At(c, path).gameObject().GetComponent<engine::Sprite>();
  }
  // "Stops" with one child per height, named so that they sort in order.
  static void Stops(engine::GameObject& root, const std::vector<float>& heights, const std::string& at = "Stops") {
    Part(root, at);
    for (std::size_t i = 0; i < heights.size(); ++i)
      Part(root, at + "/Stop" + std::to_string(i), {0, heights[i], 0});
  }
  // Seconds of game time as whole frames, plus one for the tween pass.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // A flood with stops at `heights` (the water object's local y), its
  // front sprite, and with `jet` its jet: outlet "Jato" at y `outlet`, the
  // contact point 10 units above the water's origin.
  template <class F>
  F& MakeFlood(const std::string& name, const std::vector<float>& heights, bool jet = false, float outlet = 300) {
    engine::GameObject& g = Create(name);
    Part(g, "Agua");
    Part(g, "Agua/AguaFrenteCresce");
    Part(g, "Agua/AguaFrenteCresce/AguaSprite").AddComponent<engine::Sprite>().SetDimensions({400, 0});
    Part(g, "Agua/ContatoJatoPlataforma", {0, 10, 0});
    Stops(g, heights);
    if (jet) {
      Part(g, "Jato", {0, outlet, 0});
      Part(g, "Jato/Move");
      Spray(g, "Jato/Move/JatoDesce");
      Spray(g, "Jato/Move/EspumaCima");
      Part(g, "Jato/JatoAgua");
      Spray(g, "Jato/JatoAgua/JatoSobe");
      Part(g, "Jato/JatoAgua/SombraJato");
      Part(g, "Jato/JatoAgua/SombraJato/SombraJato2");
    }
    F& f = g.AddComponent<F>();
    f.UseGush = jet;
    return f;
  }
  engine::GameObject& MakeTank(const std::string& name) {
    engine::GameObject& g = Create(name);
    Part(g, "Buraco");
    Part(g, "Buraco/Agua").AddComponent<engine::Sprite>().SetDimensions({50, 50});
    return g;
  }

  // A jet elevator's parts below `root`: "Move" with the cover, the foam
  // and the falling water under `foam`, the rising water and its shadows
  // under "JatoAgua", the cover's shadow and the stops.
  static void JetParts(engine::GameObject& root, const std::string& prefix, const std::string& foam,
                       const std::vector<float>& heights) {
    Part(root, prefix + "Move");
    Part(root, prefix + "Move/TampaBueiro", {0, 5, 0});
    if (foam != "Move") Part(root, prefix + foam);
    Part(root, prefix + foam + "/EspumaCima").transform().SetLocalScale({2, 2, 1});
    root.transform().Find(prefix + foam + "/EspumaCima")->gameObject().AddComponent<engine::ParticleSystem>();
    Spray(root, prefix + foam + "/JatoDesce");
    Part(root, prefix + "JatoAgua");
    Spray(root, prefix + "JatoAgua/JatoSobe");
    Part(root, prefix + "JatoAgua/SombraJato");
    Part(root, prefix + "SombraJatoTampa");
    Stops(root, heights, prefix + "Stops");
  }
};

}  // namespace mechanisms_test
