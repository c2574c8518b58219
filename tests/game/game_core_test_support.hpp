#pragma once
// Shared set-up of the level, base-behaviour and checkpoint tests: the
// services fixture plus a fresh tween list, the small stateful types the
// checkpoint scene uses, and a frame step that also ticks the tweens.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/model/model_types.hpp"
#include "managers_test_fixture.hpp"
#include "tween/tween.hpp"
#include "game/managers/tweener_manager.hpp"

namespace game_core_test {

using Assets::Scripts::Core::ICommand;
using Assets::Scripts::Core::TrackableBehaviour;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;

inline std::filesystem::path FixtureAssets() { return std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures"; }

// A lamp that a lever drives: its state follows the "state" of each
// command, and it records every command it was sent.
class DemoLamp : public TrackableBehaviour, public ICommand {
 public:
  void Execute(const engine::ValueMapPtr& package) override {
    ++commands;
    if (package && package->Find("state")) SetState(package->Find("state")->ToInt32());
  }
  void LoadState() override {
    TrackableBehaviour::LoadState();
    ++restores;
  }
  int commands = 0;
  int restores = 0;
};

// A lever: Toggle flips its state and commands its targets, as a switch
// does; a restore must put the state back without any command.
class DemoLever : public TrackableBehaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Targets;
  void Toggle() {
    SetState(State() == 0 ? 1 : 0);
    for (const auto& target : Targets) {
      engine::GameObject* object = target.get();
      if (!object) continue;
      auto package = std::make_shared<engine::ValueMap>();
      package->Set("state", engine::Value(State()));
      if (auto* receiver = object->GetComponent<ICommand>()) receiver->Execute(package);
    }
  }
};

// A mechanism that also keeps a position with its checkpoint, following
// the save and restore convention (base first, then its own data).
class DemoElevator : public TrackableBehaviour {
 public:
  float Height = 0;
  void SaveState() override {
    TrackableBehaviour::SaveState();
    savedHeight_ = Height;
  }
  void LoadState() override {
    TrackableBehaviour::LoadState();
    KillAllTweens();
    Height = savedHeight_;
  }

 private:
  float savedHeight_ = 0;
};

inline void RegisterDemoTypes(engine::TypeRegistry& registry) {
  engine::Register<DemoLamp, TrackableBehaviour>(registry, "DemoLamp");
  engine::Register<DemoLever, TrackableBehaviour>(registry, "DemoLever").Field("Targets", &DemoLever::Targets);
  engine::Register<DemoElevator, TrackableBehaviour>(registry, "DemoElevator")
      .Field("Height", &DemoElevator::Height)
      .Member("Height", &DemoElevator::Height);
}

class GameCoreTest : public tdq_test::ServicesTest {
 protected:
  void SetUp() override {
    Tweening::Tween::ResetForTests();
    ServicesTest::SetUp();
    RegisterModelTypes(engine::TypeRegistry::Instance());
    RegisterDemoTypes(engine::TypeRegistry::Instance());
    Managers::RegisterManagers();
  }
  void TearDown() override {
    ServicesTest::TearDown();
    Tweening::Tween::ResetForTests();
  }

  static engine::Runtime& runtime() { return engine::Runtime::Instance(); }
  static LevelManager& levels() { return Managers::Get<LevelManager>(); }
  static CheckpointManager& checkpoints() { return Managers::Get<CheckpointManager>(); }
  static ControllerManager& controllers() { return Managers::Get<ControllerManager>(); }

  // One frame of `seconds`, then one tick of both tween tickers, as the
  // Managers behaviour does in a level.
  static void Step(double seconds = 1.0 / 60.0) {
    runtime().Frame(seconds);
    Managers::Get<Assets::Scripts::Managers::TweenerManager>().FixedUpdate();
  }

  // Build list and a factory of empty live-ready scenes whose content the
  // test adds through `fill`, so that loads through LevelManager really
  // swap scenes.
  void UseEmptyScenes(std::vector<std::string> names,
                      std::function<void(engine::Scene&)> fill = {}) {
    runtime().SetBuildList(std::move(names));
    runtime().SetSceneFactory([fill](const std::string& name, int index) {
      auto scene = std::make_unique<engine::Scene>(name, index);
      if (fill) fill(*scene);
      return scene;
    });
  }
};

template <class T>
engine::Value Target(T& object) {
  return engine::Value(engine::RefTo(static_cast<engine::Object&>(object)));
}

}  // namespace game_core_test
