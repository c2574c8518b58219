#pragma once
// Switch scenes built in code: a switch object with the named children its
// kind looks up, recording receivers as targets, and helpers to count the
// sounds played and to read the packages received.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"
#include "tween/extensions.hpp"

namespace mechanisms_test {

// The children each switch kind looks up.
inline const std::vector<std::string> kCrankChildren{
    "ActivatePosition", "DeactivatePosition", "ActivatedLeaverTransform", "DeactivatedLeaverTransform",
    "Manopla",          "LuzSpirte",          "LuzSpirte/LuzAura"};
inline const std::vector<std::string> kLeverChildren{
    "InteractPosition", "ActivatedLeaverTransform", "DeactivatedLeaverTransform", "Manopla",
    "LuzSpirte",        "LuzSpirte/LuzAura"};
inline const std::vector<std::string> kButtonChildren{"Fundo",
                                                      "Fundo/Indicador",
                                                      "Fundo/LuzVermelha",
                                                      "Fundo/LuzVermelha/LuzSprite",
                                                      "Fundo/LuzVerde",
                                                      "Fundo/LuzVerde/LuzSprite",
                                                      "Base",
                                                      "Base/BotaoBase",
                                                      "Base/BotaoBase/InteractPosition"};
inline const std::vector<std::string> kPressureChildren{"BaseSprite", "BaseSprite/InteractPosition", "BaseSprite/Luz1",
                                                        "BaseSprite/Luz2", "BaseSprite/FundoLuz1"};
inline const std::vector<std::string> kValveChildren{"ActivatePosition", "DeactivatePosition", "Base",
                                                     "Base/RegistroSprite"};

class SwitchSceneTest : public MechanismSceneTest {
 protected:
  using States = SwitchControllerBase::SwitchStates;
  static constexpr int kDelayFrames = 21;  // 0.35 s at 60 frames a second
  static constexpr int kQuickFrames = 6;   // 0.1 s

  // A switch object named `name` with the given children paths (parents
  // first, "A" before "A/B"), each with a sprite.
  template <class S>
  S& MakeSwitch(const std::string& name, const std::vector<std::string>& children = {}) {
    engine::GameObject& g = Create(name);
    for (const std::string& path : children) {
      const auto slash = path.rfind('/');
      engine::Transform* parent =
          slash == std::string::npos ? &g.transform() : g.transform().Find(path.substr(0, slash));
      EXPECT_NE(parent, nullptr) << path;
      engine::GameObject& c = Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
      c.AddComponent<engine::Sprite>();
    }
    return g.AddComponent<S>();
  }

  RecordingCommand& Receiver(const std::string& name) { return Create(name).AddComponent<RecordingCommand>(); }
  static engine::Ref<engine::Transform> T(engine::Component& c) { return engine::RefTo(c.transform()); }

  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }

  static int Sounds(std::string_view id = "Manivela") {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }

  // The "state" of each package received, -1 where it is missing.
  static std::vector<int> StatesOf(const RecordingCommand& r) {
    std::vector<int> out;
    for (const auto& p : r.received) {
      const engine::Value* v = p ? p->Find(CommandPackageKeys::State) : nullptr;
      out.push_back(v ? (v->ToBoolean() ? 1 : 0) : -1);
    }
    return out;
  }

  // Calls the package's "@onComplete" (it must hold one).
  static void Complete(const engine::ValueMapPtr& package) {
    const engine::Value* v = package->Find(CommandPackageKeys::OnComplete);
    ASSERT_NE(v, nullptr);
    (*v->As<engine::CallbackPtr>())(engine::Value());
  }
};

}  // namespace mechanisms_test
