/*
 * Finds the ladder's pieces and end zones at start, works out how far the climb reaches beyond the
 * end pieces, and answers whether the ladder may be climbed. Both end zones feed TryClimb, which
 * compares where Tuxa is with where her walk is heading and hands her the ladder when the two lie
 * towards opposite ends. Top and Bot depend on sizes measured in OnStarted; until then they add
 * nothing to the pieces' positions.
 */
#include "mechanisms/machines/zones/ladder_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/states/character_walking.hpp"
#include "characters/states/tuxa_climbing.hpp"
#include "characters/tuxa.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

namespace {

// A missing piece counts as 0 high, so the opposite end is simply not extended.
float BoundsHeight(const engine::Ref<engine::Sprite>& sprite) {
  const engine::Sprite* s = sprite.get();
  return s ? s->bounds().height : 0.0f;
}

// Without the sprite the ladder's own position stands in, which keeps Top and Bot usable.
engine::Vector3 PositionOf(const engine::Ref<engine::Sprite>& sprite, const engine::Transform& fallback) {
  const engine::Sprite* s = sprite.get();
  return s ? s->transform().position() : fallback.position();
}

}  // namespace

void LadderController::OnStarted() {
  zones_.Clear();
  ladderTopSprite = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Sprites/Cima");
  ladderBotSprite = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Sprites/Baixo");
  ladderMidSprite = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Sprites/Meio");
  // Each end reaches as far again as the opposite piece is high.
  topSize = BoundsHeight(ladderBotSprite);
  // Measured once. SetHeight resizes only the middle piece, so these sizes stay valid after it.
  botSize = BoundsHeight(ladderTopSprite);
  topClimbActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "Topo");
  baseClimbActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "Base");
  engine::Ref<LadderController> self = engine::RefTo(*this);
  auto climb = [self](TriggerActivator& z, Character& c) {
    if (LadderController* me = self.get()) me->TryClimb(z, c);
  };
  for (TriggerActivator* zone : {topClimbActivator.get(), baseClimbActivator.get()})
    if (zone) zones_.Add(*zone, &TriggerActivator::TriggerEnter, climb);
}

float LadderController::Height() const {
  const engine::Sprite* mid = ladderMidSprite.get();
  return mid ? mid->dimensions().y : 0.0f;
}

void LadderController::SetHeight(float value) {
  engine::Sprite* mid = ladderMidSprite.get();
  if (!mid) return;
  engine::Vector2 d = mid->dimensions();
  d.y = std::max(0.0f, value);
  mid->SetDimensions(d);
}

// With the top piece at y 300 and a bottom piece 40 high, this gives y 340.
engine::Vector3 LadderController::Top() const {
  return PositionOf(ladderTopSprite, transform()) + engine::Vector3(0, topSize, 0);
}

engine::Vector3 LadderController::Bot() const {
  return PositionOf(ladderBotSprite, transform()) - engine::Vector3(0, botSize, 0);
}

float LadderController::GetInteractionDirection(engine::Vector3) { return std::numeric_limits<float>::quiet_NaN(); }

engine::Ref<engine::Transform> LadderController::GetInteractionTransform(engine::Vector3) {
  return engine::RefTo(transform());
}

// Only answers the question; it starts no climb. The first constraint that fails decides.
bool LadderController::Interact(const engine::Value&) {
  for (const auto& constraint : Constraints)
    if (!constraint.IsValid()) return false;
  return true;
}

void LadderController::TryClimb(TriggerActivator&, Character& character) {
  auto* tuxa = dynamic_cast<Tuxa*>(&character);
  if (!tuxa) return;
  // Only a walk has a destination to judge by, so Tuxa in another state is left alone.
  auto* walk = dynamic_cast<CS::CharacterWalking*>(tuxa->PeekState().get());
  if (!walk) return;
  // A walk that already leads into a climb needs no second request from the zone.
  if (const auto& next = walk->NextState(); next && dynamic_cast<CS::TuxaClimbing*>(next.get())) return;
  const TriggerActivator* top = topClimbActivator.get();
  const TriggerActivator* base = baseClimbActivator.get();
  if (!top || !base) return;

  // With the top zone at y 500 and the base zone at 100, Tuxa at 480 heading for 120 goes down:
  // she is 20 from the top and her goal is 20 from the base. At 110 heading for 490 she goes up.
  const float cy = tuxa->Y() + tuxa->Offset().y;
  const float dy = walk->Destination().y;
  const float ty = top->transform().position().y;
  const float by = base->transform().position().y;
  // Near the top, heading for a point near the bottom. "Near the top" is
  // asked outright: at the foot, a walk along the floor to a point a hair
  // below her feet would otherwise pass the other tests and start a climb.
  const bool down = std::fabs(cy - ty) < kEndReach && dy - by < kEndReach && std::fabs(cy - ty) < std::fabs(dy - ty) &&
                    std::fabs(dy - by) < std::fabs(cy - by);
  // Away from the top, heading for a point near or above it.
  const bool up = std::fabs(cy - ty) > kEndReach && dy - ty > -kEndReach && std::fabs(dy - ty) < std::fabs(cy - ty) &&
                  std::fabs(cy - by) < std::fabs(dy - by);
  // Both can't be true at once, since one needs her nearer the top than kEndReach and the other
  // farther. At exactly that distance neither holds.
  if (down || up) tuxa->HandleLadderInteract(*this, true);
}
