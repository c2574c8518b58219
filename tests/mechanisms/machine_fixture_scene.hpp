#pragma once
// A machine test that plays one of the fixture scenes
// (tests/fixtures/scenes/<name>.json, its prefabs from the shipped assets)
// under the game's gravity, with a services frame as a level has it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "effects/effect_types.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"

namespace mechanisms_test {

// A belt stand-in: a push that tests set by hand.
class StandInBelt : public engine::Behaviour, public Assets::Scripts::Core::IForceApplier {
 public:
  float Force() const override { return force; }
  ForceChangedHandler& ForceChanged() override { return changed; }
  void Set(float f) {
    force = f;
    changed.Invoke(f);
  }
  float force = 0;
  ForceChangedHandler changed;
};

class MachineFixtureSceneTest : public MechanismSceneTest {
 protected:
  // Prefabs come from the shipped assets.
  void LoadFixture(const std::string& scene) {
    const std::filesystem::path file = kSourceDir / "tests" / "fixtures" / "scenes" / (scene + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // The shipped prefabs bring effect behaviours (the water's edge pulses).
    RegisterEffectTypes(engine::TypeRegistry::Instance());
    const std::filesystem::path assets = kSourceDir / "assets";
    engine::io::Resources::SetRoot(assets);
    engine::Runtime::Instance().SetSceneFactory([source, file, assets](const std::string& name, int index) {
      return engine::io::SceneLoader(assets).LoadText(source, file.string(), name, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow(scene));
    engine::Physics::SetGravity({0, -981, 0});
    Create("Managers").AddComponent<Assets::Scripts::Managers::Managers>();
  }

  static engine::GameObject* Find(const std::string& path) {
    return engine::Runtime::Instance().activeScene().Find(path);
  }
  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  // How many times the sound was played so far.
  static int Sounds(const std::string& id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }
};

}  // namespace mechanisms_test
