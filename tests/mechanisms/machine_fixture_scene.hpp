#pragma once
// A machine test that plays one of the fixture scenes
// (tests/fixtures/scenes/<name>.json) under the game's gravity, with a
// services frame as a level has it.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"

namespace mechanisms_test {

// A belt stand-in: a push that tests set by hand.
class TestBelt : public engine::Behaviour, public Assets::Scripts::Core::IForceApplier {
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
  void LoadFixture(const std::string& scene) {
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kSourceDir / "tests" / "fixtures").Load(name, index).scene;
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
