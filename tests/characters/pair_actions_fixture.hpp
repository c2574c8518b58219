#pragma once
// The first level with the pair-action data its forms need for these
// tests: TuxaDruv is climbed into by Tuxa standing 30 units behind Druv
// and splits with Tuxa 50 units in front; TuxaDruvQub is climbed into by
// TuxaDruv onto Qub. Tuxa starts selected at x 200, Druv at 450, Qub at
// 700, all on the floor (top at y 0).

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "characters/characters_controller.hpp"
#include "characters/grouped_character.hpp"
#include "characters/skill_button_kind.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters_controller_doubles.hpp"
#include "engine/core/game_object.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_animator.hpp"
#include "first_level_fixture.hpp"

namespace first_level_test {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;
using Assets::Scripts::Model::Weights;

class PairActionsTest : public FirstLevelTest {
 protected:
  void SetUp() override {
    FirstLevelTest::SetUp();
    StartPlaying();
    ASSERT_EQ(SelectedName(), "Tuxa");
    auto& tuxaDruv = Form("TuxaDruv");
    tuxaDruv.GroupInfo = {{Weights::Tuxa, {-30, 0, 0}, UngroupInfo::Dir::Same},
                          {Weights::Druv, {0, 0, 0}, UngroupInfo::Dir::Same}};
    tuxaDruv.UngroupInfo = {{Weights::Tuxa, {50, 0, 0}, UngroupInfo::Dir::Same},
                            {Weights::Druv, {0, 0, 0}, UngroupInfo::Dir::Same}};
    auto& three = Form("TuxaDruvQub");
    three.GroupInfo = {{Weights::Tuxa | Weights::Druv, {-35, 0, 0}, UngroupInfo::Dir::Same},
                       {Weights::Qub, {0, 0, 0}, UngroupInfo::Dir::Same}};
  }

  GroupedCharacter& Form(const std::string& name) { return dynamic_cast<GroupedCharacter&>(Get(name)); }

  void TapWorld(Vector3 world) { Controller().HandleClick(Vector3(ScreenOf(world).x, ScreenOf(world).y, 0)); }

  // Taps an enabled skill button of `kind` carried by `owner` (a stand-in
  // floating in the air at x 1500), then removes it.
  void TapButton(SkillButtonKind kind, Character& owner) {
    auto& button = TapTarget("Button", "players", {1500, 600, 60}).AddComponent<FakeButton>();
    button.kind = kind;
    button.owner = engine::RefTo(owner);
    TapWorld({1500, 600, 0});
    engine::Destroy(&button.gameObject());
  }

  // A solid block on "Collisions" (a wall, a ceiling, a ledge).
  engine::GameObject& Block(const std::string& name, Vector3 centre, Vector3 size) {
    auto object = engine::CreateGameObject(name, nullptr);
    object->SetLayer(engine::io::LayerTable::Current().Find("Collisions").value());
    object->SetTag("Ground");
    object->transform().SetPosition(centre);
    object->AddComponent<engine::BoxCollider>().SetSize(size);
    return *object;
  }

  // Gives a character a clip of `frames` frames at 10 fps that plays once.
  static void AddClip(Character& c, const std::string& name, int frames) {
    engine::SpriteAnimationClip clip;
    clip.name = name;
    clip.fps = 10;
    clip.wrapMode = engine::SpriteWrapMode::Once;
    for (int i = 0; i < frames; ++i) {
      engine::SpriteAnimationFrame frame;
      frame.spriteName = name + std::to_string(i);
      clip.frames.push_back(frame);
    }
    c.Animator()->clips.push_back(clip);
  }

  template <class S>
  static bool TopIs(const Character& c) {
    return c.CurrentStateType() == std::type_index(typeid(S));
  }
  // Standing in the plain default state (nothing going on).
  static bool Idle(const Character& c) { return TopIs<CS::CharacterStandingStill>(c); }

  int grouped_ = 0;
};

}  // namespace first_level_test
