#pragma once
// Doors, gates and bridges built in code with the children they look up,
// and what their tests watch: the sounds played, the "@onComplete" answers,
// the StateChanged and StateLoaded raised.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "switch_scene.hpp"
#include "mechanisms/commands/command_package_keys.hpp"

namespace mechanisms_test {

// Counts the answers to the "@onComplete" it hands out.
struct Feedback {
  int answers = 0;
  engine::CallbackPtr callback = engine::Callback::Make([this](const engine::Value&) { ++answers; });
};

// Every StateChanged and StateLoaded of one mechanism.
struct StateLog {
  std::vector<int> changed;
  std::vector<int> loaded;
  template <class T>
  void Watch(T& trackable) {
    trackable.StateChanged().Subscribe([this](Assets::Scripts::Core::ITrackable&, std::int32_t s) {
      changed.push_back(s);
    });
    trackable.StateLoaded().Subscribe([this](Assets::Scripts::Core::ITrackable&, std::int32_t s) {
      loaded.push_back(s);
    });
  }
};

class DoorsSceneTest : public SwitchSceneTest {
 protected:
  static constexpr int kTwoSeconds = 120;

  static engine::GameObject& Child(engine::GameObject& parent, const std::string& name, Vector3 local = {}) {
    engine::GameObject& g = Create(name, &parent.transform());
    g.transform().SetLocalPosition(local);
    return g;
  }
  static engine::ParticleSystem& Dust(engine::GameObject& parent, const std::string& name) {
    auto& p = Child(parent, name).AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    return p;
  }
  static bool Emitting(const engine::ParticleSystem& p) { return p.isPlaying() || p.emissionEnabled(); }

  // A package of the given keys.
  static engine::ValueMapPtr Package(std::initializer_list<std::pair<std::string, engine::Value>> entries = {}) {
    auto p = std::make_shared<engine::ValueMap>();
    for (const auto& [k, v] : entries) p->Set(k, v);
    return p;
  }
  static engine::ValueMapPtr WithFeedback(const Feedback& f,
                                          std::initializer_list<std::pair<std::string, engine::Value>> more = {}) {
    auto p = Package(more);
    p->Set(std::string(CommandPackageKeys::OnComplete), engine::Value(f.callback));
    return p;
  }

  // Sounds started (restarts of a sound still playing not counted).
  static int Started(std::string_view id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id && !r.restart ? 1 : 0;
    return n;
  }
};

}  // namespace mechanisms_test
