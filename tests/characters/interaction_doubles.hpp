#pragma once
// Stand-ins for the objects characters operate (switches, hand switches,
// crates, ladders are built elsewhere): an interact that answers with a
// child "Spot" as its interaction point, records every Interact call and
// announces the accepted ones; and a way to give a character a clip of a
// known length.

#include <cmath>
#include <string>
#include <vector>

#include "characters/character.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/value.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/core/i_interact_dispatcher.hpp"

namespace characters_test {

class FakeSwitch : public engine::Behaviour, public Assets::Scripts::Core::IInteractDispatcher {
 public:
  Assets::Scripts::Model::InteractionClasses Class() const override { return kind; }
  float GetInteractionDirection(engine::Vector3) override { return direction; }
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3) override {
    return engine::RefTo(transform().Find("Spot"));
  }
  bool Interact(const engine::Value& param) override {
    calls.push_back(param);
    if (accept) success.Invoke();
    return accept;
  }
  InteractionSuccessHandler& InteractionSuccess() override { return success; }

  engine::Transform& Spot() { return *transform().Find("Spot"); }

  Assets::Scripts::Model::InteractionClasses kind = Assets::Scripts::Model::InteractionClasses::Switch;
  float direction = -1;
  bool accept = true;
  std::vector<engine::Value> calls;
  InteractionSuccessHandler success;
};

// A switch object at `place` whose interaction point is `spot` (world).
inline FakeSwitch& MakeSwitch(engine::Vector3 place, engine::Vector3 spot,
                              Assets::Scripts::Model::InteractionClasses kind =
                                  Assets::Scripts::Model::InteractionClasses::Switch) {
  auto object = engine::CreateGameObject("Switch");
  object->transform().SetPosition(place);
  auto child = engine::CreateGameObject("Spot", &object->transform());
  child->transform().SetPosition(spot);
  auto& fake = object->AddComponent<FakeSwitch>();
  fake.kind = kind;
  return fake;
}

// Takes a character off whatever it rides (Qub starts on the moving
// platform) and puts it at `p`, standing there.
inline void PlaceOnFoot(Character& c, engine::Vector3 p) {
  if (c.Parent() != c.OriginalParent()) c.transform().SetParent(c.OriginalParent(), true);
  c.ClearForceAppliers();
  c.SetPosition(p);
  c.ResetState();  // standing pins the new place, not the old one
}

// Gives the character's animator a clip played once: `frames` frames at
// `fps`; frame `hitFrame` (if any) carries the event text "Hit".
inline void AddClip(Character& c, const std::string& name, int frames, float fps, int hitFrame = -1) {
  engine::SpriteAnimationClip clip;
  clip.name = name;
  clip.fps = fps;
  clip.wrapMode = engine::SpriteWrapMode::Once;
  for (int i = 0; i < frames; ++i) {
    engine::SpriteAnimationFrame f;
    f.spriteName = name + std::to_string(i);
    if (i == hitFrame) {
      f.triggerEvent = true;
      f.eventText = "Hit";
    }
    clip.frames.push_back(f);
  }
  c.Animator()->clips.push_back(clip);
}

}  // namespace characters_test
