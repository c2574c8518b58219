#pragma once
// The claw fixture (tests/fixtures/scenes/claw_rail.json): a claw 400 units
// above the floor on a rail of three stops 200 apart (x 0, 200, 400; the
// body drops 340), three templates of different sizes (Bola 20, Caixa 30,
// Mala 40), a plain "Grabbable" box on the floor under stop 1 and the
// game's crate ("Caixa", the shipped prefab) under stop 2, under the game's
// gravity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "machine_fixture_scene.hpp"
#include "mechanisms/machines/claw/claw_controller.hpp"

namespace mechanisms_test {

class ClawSceneTest : public MachineFixtureSceneTest {
 protected:
  static constexpr int kSecond = 60;

  void SetUp() override {
    MechanismSceneTest::SetUp();
    LoadFixture("claw_rail");
    Claw().Seed(7);
    crate_ = engine::RefTo(*Find("Crate"));
  }

  static ClawController& Claw() { return *Find("Claw")->GetComponent<ClawController>(); }
  static engine::Transform& Base() { return Find("Claw/Move/Base")->transform(); }
  // Held by a handle: its path changes while the claw holds it.
  engine::GameObject& Crate() { return *crate_; }
  static float TrolleyX() { return Claw().TrolleyX(); }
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
  engine::Ref<engine::GameObject> crate_;
};

}  // namespace mechanisms_test
