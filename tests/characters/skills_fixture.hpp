#pragma once
// The first level for the skill tests: its own skill table, the buttons of
// the characters' prefab, and helpers to reach a character's button, tap a
// world point through the characters controller and give a button a
// command that records its calls.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "characters/characters_controller.hpp"
#include "characters/skill_response.hpp"
#include "characters/skills/character_button_base.hpp"
#include "characters/skills/skill_manager.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "first_level_fixture.hpp"
#include "game/core/i_command.hpp"

namespace first_level_test {

// A level object that counts the commands it is sent.
class CountingCommand : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  void Execute(const engine::ValueMapPtr& state) override {
    ++calls;
    if (state) ++withPackage;
  }
  int calls = 0;
  int withPackage = 0;
};

class SkillsTest : public FirstLevelTest {
 protected:
  using Skill = Assets::Scripts::Model::Skill;
  using Weights = Assets::Scripts::Model::Weights;

  SkillManager& Table() {
    auto* table = Object("Controllers/SkillManager").GetComponent<SkillManager>();
    if (!table) throw std::runtime_error("no skill manager");
    return *table;
  }
  // The button behaviour on `character`'s child "Buttons/<name>".
  CharacterButtonBase& Button(const std::string& character, const std::string& name) {
    engine::Transform* t = Get(character).transform().Find("Buttons/" + name);
    if (!t) throw std::runtime_error("no button " + character + "/" + name);
    auto* button = t->gameObject().GetComponent<CharacterButtonBase>();
    if (!button) throw std::runtime_error("no button behaviour on " + character + "/" + name);
    return *button;
  }
  static bool Shown(const CharacterButtonBase& b) { return b.gameObject().activeSelf(); }

  void TapWorld(Vector3 world) {
    Vector2 s = ScreenOf(world);
    Controller().HandleClick(Vector3(s.x, s.y, 0));
  }
  void TapButton(const CharacterButtonBase& b) { TapWorld(b.transform().position()); }

  // A command object the button runs first at a tap.
  CountingCommand& GiveCommand(CharacterButtonBase& b) {
    auto object = engine::CreateGameObject("Hint", nullptr);
    b.TargetCommand = engine::RefTo(object->transform());
    return object->AddComponent<CountingCommand>();
  }
};

}  // namespace first_level_test
