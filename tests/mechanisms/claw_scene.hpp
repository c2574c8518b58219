#pragma once
// The claw fixture (tests/fixtures/scenes/claw_rail.json): a claw 400 units
// above the floor on a rail of three stops 200 apart (x 0, 200, 400; the
// body drops 340), three templates of different sizes (Bola 20, Caixa 30,
// Mala 40), and a crate on the floor under stop 1, under the game's
// gravity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/machines/claw/claw_controller.hpp"

namespace mechanisms_test {

class ClawSceneTest : public MechanismSceneTest {
 protected:
  static constexpr int kSecond = 60;

  void SetUp() override {
    MechanismSceneTest::SetUp();
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kSourceDir / "tests" / "fixtures").Load(name, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("claw_rail"));
    engine::Physics::SetGravity({0, -981, 0});
    Create("Managers").AddComponent<Assets::Scripts::Managers::Managers>();
    Claw().Seed(7);
  }

  static engine::GameObject* Find(const std::string& path) {
    return engine::Runtime::Instance().activeScene().Find(path);
  }
  static ClawController& Claw() { return *Find("Claw")->GetComponent<ClawController>(); }
  static engine::Transform& Base() { return Find("Claw/Move/Base")->transform(); }
  static engine::GameObject& Crate() { return *Find("Crate"); }
  static float TrolleyX() { return Claw().TrolleyX(); }
  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  static int Sounds(const std::string& id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }
  // The size of the copy held, which tells the template it came from.
  static float HeldSize() {
    engine::GameObject* held = Claw().Held();
    return held ? held->GetComponent<engine::BoxCollider>()->size().x : 0.0f;
  }

  // Sends an action; the answers are counted in `answered`.
  void Send(const std::string& action, std::initializer_list<std::pair<const char*, engine::Value>> extra = {},
            bool withCallback = true) {
    auto package = std::make_shared<engine::ValueMap>();
    package->Set("Action", engine::Value(action));
    for (const auto& [k, v] : extra) package->Set(k, v);
    if (withCallback)
      package->Set("@onComplete", engine::Value(engine::Callback::Make([this](const engine::Value&) { ++answered; })));
    Claw().Execute(package);
  }
  void SendPackage(const engine::ValueMapPtr& package) { Claw().Execute(package); }

  // Runs frames until the answer count reaches `count` (at most `limit`
  // frames); the frames it took.
  int UntilAnswered(int count, int limit = 20 * kSecond) {
    int frames = 0;
    while (answered < count && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  int answered = 0;
};

}  // namespace mechanisms_test
