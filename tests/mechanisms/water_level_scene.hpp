#pragma once
// A water test level from tests/fixtures/scenes, loaded through the scene
// loader with the game's own prefabs (the eight characters), and the
// fixture's gravity and layer pairs applied as the executable applies a
// scene's settings. The services run with a data folder of the test's own.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "effects/effect_types.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_types.hpp"
#include "water_scene.hpp"

namespace mechanisms_test {

class WaterLevelTest : public WaterSceneTest {
 protected:
  void LoadLevel(const std::string& name) {
    engine::ui::RegisterUiTypes(engine::TypeRegistry::Instance());
    RegisterEffectTypes(engine::TypeRegistry::Instance());
    engine::Register<RecordingCommand, engine::Behaviour>(engine::TypeRegistry::Instance(), "RecordingCommand");
    std::ifstream file(kSourceDir / "tests/fixtures/scenes" / (name + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    sceneText_ = text.str();
    auto& runtime = engine::Runtime::Instance();
    runtime.SetBuildList({name});
    runtime.SetSceneFactory([this](const std::string& scene, int index) {
      return engine::io::SceneLoader(kSourceDir / "assets").LoadText(sceneText_, scene + ".json", scene, index).scene;
    });
    // Templates loaded by path (the splash and the wave) are the game's own.
    engine::io::Resources::SetRoot(kSourceDir / "assets");
    ASSERT_TRUE(runtime.LoadSceneNow(name));
    engine::Physics::SetGravity(engine::Vector3(0, -981, 0));
    engine::Physics::IgnoreLayerCollision(2, 2);
    engine::Physics::IgnoreLayerCollision(8, 8);
    engine::Physics::IgnoreLayerCollision(8, 2);
  }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  static T& Get(const std::string& path) {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
  // By name wherever it stands (a rider is parented to its platform).
  static Character& Char(const std::string& name) {
    for (Character* c : Get<CharactersController>("Controllers/CharactersController").Characters())
      if (c->gameObject().name() == name) return *c;
    throw std::runtime_error("no character " + name);
  }

  // A checkpoint as a section trigger sets one: the active characters'
  // spots first, then every mechanism's state.
  static void SetCheckpoint() {
    auto& characters = Get<CharactersController>("Controllers/CharactersController");
    characters.ResetCheckpointCharacters();
    for (const char* name : {"Tuxa", "Druv", "Qub"}) {
      Character& c = Char(name);
      if (c.IsActive()) characters.SetCheckpointCharacter(c.Weight(), c.transform().position() + c.Offset());
    }
    Checkpoints().SetCheckpoint();
  }

  std::string sceneText_;
};

}  // namespace mechanisms_test
