#pragma once
// A ladder: three pieces under "Sprites" (the end pieces "Cima" and
// "Baixo", the tiled middle "Meio"), a zone at each end ("Topo" and
// "Base"), and constraints that decide whether it can be climbed at all.
//
// Tuxa climbs it two ways: tapped, she walks to its foot and climbs (up
// from the bottom, down from the top); walking past one of its ends
// towards the other (into an end zone, heading for a point nearer the far
// end), she climbs on her way. Each end is extended by the height of the
// opposite piece: Top is the top piece raised by the bottom piece's
// height, Bot the bottom piece lowered by the top piece's height.

#include <vector>

#include "characters/i_ladder.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/core/i_interact.hpp"
#include "game/core/level_constraint.hpp"
#include "mechanisms/machines/zones/zone_links.hpp"

namespace engine {
class Sprite;
}

class LadderController : public engine::Behaviour, public Assets::Scripts::Core::IInteract, public ILadder {
 public:
  // How near an end (in height) counts as at it, for the climb on the way.
  static constexpr float kEndReach = 60.0f;

  engine::Ref<engine::Sprite> ladderTopSprite;
  engine::Ref<engine::Sprite> ladderBotSprite;
  engine::Ref<engine::Sprite> ladderMidSprite;
  float botSize = 0;
  float topSize = 0;
  engine::Ref<TriggerActivator> topClimbActivator;
  engine::Ref<TriggerActivator> baseClimbActivator;

  // --- level data ---------------------------------------------------------------
  std::vector<Assets::Scripts::Core::LevelConstraint> Constraints;

  // The tiled middle's height; a new height (at least 0) rebuilds it.
  float Height() const;
  void SetHeight(float value);
  engine::Vector3 Top() const override;
  engine::Vector3 Bot() const override;

  // --- IInteract --------------------------------------------------------------------
  Assets::Scripts::Model::InteractionClasses Class() const override {
    return Assets::Scripts::Model::InteractionClasses::Ladder;
  }
  // NaN: no preferred facing.
  float GetInteractionDirection(engine::Vector3 characterPosition) override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  // Whether it can be climbed: every constraint holds (none: always). The
  // argument is not read.
  bool Interact(const engine::Value& param) override;

  void OnStarted() override;
  void OnDestroyed() override { zones_.Clear(); }

  // An end zone's arrival: Tuxa walking past this end towards the other
  // climbs on her way.
  void TryClimb(TriggerActivator& zone, Character& character);

 private:
  ZoneLinks zones_;
};
