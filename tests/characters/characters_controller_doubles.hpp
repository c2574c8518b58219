#pragma once
// Stand-ins for what the characters controller meets on the level: an
// interactive object, a skill button and the level's skill table, each
// recording what it was asked.

#include <set>
#include <string>

#include "characters/character.hpp"
#include "characters/i_skill_button.hpp"
#include "characters/i_skill_table.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/core/i_interact.hpp"

namespace first_level_test {

// A crate-like object; the character walks to its child "Spot" to use it.
class FakeInteract : public engine::Behaviour, public Assets::Scripts::Core::IInteract {
 public:
  Assets::Scripts::Model::InteractionClasses Class() const override {
    return Assets::Scripts::Model::InteractionClasses::Crate;
  }
  float GetInteractionDirection(engine::Vector3) override { return 1; }
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3) override {
    ++asked;
    return engine::RefTo(transform().Find("Spot"));
  }
  bool Interact(const engine::Value&) override { return true; }
  int asked = 0;
};

class FakeButton : public engine::Behaviour, public ISkillButton {
 public:
  bool IsEnabled() const override { return enabled; }
  void ExecuteCommand() override { ++commands; }
  Character* ButtonCharacter() const override { return owner.get(); }
  SkillButtonKind Kind() const override { return kind; }

  bool enabled = true;
  SkillButtonKind kind = SkillButtonKind::Ungroup;
  engine::Ref<Character> owner;
  int commands = 0;
};

class FakeSkillTable : public engine::Behaviour, public ISkillTable {
 public:
  bool IsEnabled(Assets::Scripts::Model::Skill skill) const override { return enabled.count(skill) > 0; }
  std::set<Assets::Scripts::Model::Skill> enabled;
};

// A collider box at a world point on a named layer (a trigger, as taps
// colliders are).
inline engine::GameObject& TapTarget(const std::string& name, const char* layer, engine::Vector3 position,
                                     engine::Transform* parent = nullptr) {
  auto object = engine::CreateGameObject(name, parent);
  object->SetLayer(engine::io::LayerTable::Current().Find(layer).value());
  object->transform().SetPosition(position);
  auto& box = object->AddComponent<engine::BoxCollider>();
  box.SetSize({40, 40, 10});
  box.SetIsTrigger(true);
  return *object;
}

}  // namespace first_level_test
