#pragma once
// Small level scenes built in code for the trigger and command tests: the
// services (with a data folder of the test's own), the eight character
// objects under "Controllers/CharactersController" (Tuxa, Druv and Qub
// active, 300 units apart, on kinematic bodies without gravity), and
// helpers for zones, triggers and stand-in mechanisms. Frames are the
// headless 1/60 s; a Managers behaviour drives the services (and with them
// the tween tickers) as in a level.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/druv.hpp"
#include "characters/druv_qub.hpp"
#include "characters/fat_qub.hpp"
#include "characters/qub.hpp"
#include "characters/tuxa.hpp"
#include "characters/tuxa_druv.hpp"
#include "characters/tuxa_druv_qub.hpp"
#include "characters/tuxa_qub.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/managers/managers.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace mechanisms_test {

using engine::Vector3;
using Weights = Assets::Scripts::Model::Weights;

// A mechanism stand-in: records every command it is sent (null as a null
// package).
class RecordingCommand : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  void Execute(const engine::ValueMapPtr& package) override { received.push_back(package); }
  std::vector<engine::ValueMapPtr> received;
};

// A stateful mechanism stand-in whose state tests set by hand.
class TestTrackable : public Assets::Scripts::Core::TrackableBehaviour {};

inline const std::filesystem::path kSourceDir = TDQ_SOURCE_DIR;

class MechanismSceneTest : public test_support::GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  MechanismSceneTest() : GameFixture("mechanisms") {}

  void SetUp() override {
    GameFixture::SetUp();
    root_ = Folder();
    ServicesReadTheFolder();

    engine::Runtime::Instance().NewEmptyScene("MechanismsTest");
    engine::Physics::SetGravity(Vector3(0, 0, 0));
    // The services' frame (the tween tickers among them), as a level has it.
    Create("Managers").AddComponent<Assets::Scripts::Managers::Managers>();
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Frame(dt);
  }

  static engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::Runtime::Instance().activeScene().CreateObject(name, parent);
  }

  // The eight characters and their controller. Tuxa, Druv and Qub stand at
  // x = 0, 300, 600 (y 0); the forms wait inactive at x = -1000.
  void MakeCharacters() {
    engine::GameObject& controllers = Create("Controllers");
    engine::GameObject& holder = Create("CharactersController", &controllers.transform());
    AddCharacter<Tuxa>(holder, "Tuxa", {0, 0, 71}, true);
    AddCharacter<Druv>(holder, "Druv", {300, 0, 72}, true);
    AddCharacter<TuxaDruv>(holder, "TuxaDruv", {-1000, 0, 73}, false);
    AddCharacter<Qub>(holder, "Qub", {600, 0, 74}, true);
    AddCharacter<TuxaQub>(holder, "TuxaQub", {-1000, 0, 75}, false);
    AddCharacter<DruvQub>(holder, "DruvQub", {-1000, 0, 76}, false);
    AddCharacter<TuxaDruvQub>(holder, "TuxaDruvQub", {-1000, 0, 77}, false);
    AddCharacter<FatQub>(holder, "FatQub", {-1000, 0, 78}, false);
    controller_ = engine::RefTo(holder.AddComponent<CharactersController>());
  }

  template <class C>
  static void AddCharacter(engine::GameObject& holder, const std::string& name, Vector3 position, bool active) {
    engine::GameObject& g = Create(name, &holder.transform());
    g.SetLayer(2);
    g.SetTag("Player");
    g.transform().SetPosition(position);
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    g.AddComponent<engine::BoxCollider>().SetSize({40, 60, 20});
    auto character = std::make_shared<C>();
    character->StartActive = active;
    g.Attach(character);
  }

  CharactersController& Controller() { return *controller_; }
  Character& Get(const std::string& name) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find("Controllers/CharactersController/" + name);
    EXPECT_NE(g, nullptr) << name;
    return *g->GetComponent<Character>();
  }
  // Puts the character somewhere else; standing still there (its
  // standing state holds the x it began at).
  static void MoveTo(Character& c, float x, float y = 0) {
    Vector3 p = c.transform().position();
    c.transform().SetPosition({x, y, p.z});
    c.ResetState();
  }

  // A static trigger box.
  static engine::GameObject& ZoneBox(const std::string& name, Vector3 position, Vector3 size,
                                     engine::Transform* parent = nullptr) {
    engine::GameObject& g = Create(name, parent);
    g.SetLayer(2);
    g.transform().SetPosition(position);
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return g;
  }

  std::filesystem::path root_;
  engine::Ref<CharactersController> controller_;
};

}  // namespace mechanisms_test
