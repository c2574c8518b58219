/*
 * Turns collider callbacks into arrivals, presence and departures of characters, with
 * currentWeight as the union of the bits counted inside. An arrival adds the character's bits and
 * a subscription to its ActiveChanged. A departure, from the physics exit or from a character
 * turned inactive, goes through HandleExit, which removes both before announcing it. Colliders
 * tagged kDisableTag only change isEnabled_.
 */
#include "mechanisms/triggers/trigger_activator.hpp"

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/model/enum_flags.hpp"

using Assets::Scripts::Model::Weights;

namespace {

bool SharesBits(Weights a, Weights b) { return !Assets::Scripts::Model::IsEmpty(a & b); }

}  // namespace

TriggerActivator::~TriggerActivator() { UnwatchAll(); }

void TriggerActivator::OnCreated() { isEnabled_ = true; }

void TriggerActivator::OnZoneEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag(kDisableTag)) {
    isEnabled_ = false;
    return;
  }
  if (!isEnabled_) return;
  Character* character = object.GetComponent<Character>();
  if (!character) return;
  const Weights weight = character->Weight();
  // Already counted (the same character, or a form one of whose members is
  // still inside): no second arrival.
  if (SharesBits(currentWeight, weight)) return;
  // Counted before the event is raised, so listeners reading currentWeight find the newcomer in
  // it.
  currentWeight |= weight;
  WatchActivity(*character);
  TriggerEnter.Invoke(*this, *character);
}

void TriggerActivator::OnZoneStay(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag(kDisableTag)) {
    isEnabled_ = false;
    return;
  }
  if (!isEnabled_) return;
  if (Character* character = object.GetComponent<Character>()) TriggerStay.Invoke(*this, *character);
}

void TriggerActivator::OnZoneExit(engine::Collider& other) { HandleExit(other.gameObject()); }

void TriggerActivator::HandleExit(engine::GameObject& object) {
  if (object.CompareTag(kDisableTag)) {
    isEnabled_ = true;
    return;
  }
  if (!isEnabled_) return;
  Character* character = object.GetComponent<Character>();
  if (!character) return;
  // Clearing bits that were not set changes nothing, so an uncounted character may pass through
  // here.
  currentWeight &= ~character->Weight();
  UnwatchActivity(*character);
  // Announced whether or not it was counted: listeners clear bits they may
  // hold on their own.
  TriggerExit.Invoke(*this, *character);
}

void TriggerActivator::OnCharacterActiveChanged(Character& character) {
  // A character whose bits are already cleared has left, and must not be announced a second time.
  if (!SharesBits(currentWeight, character.Weight())) return;
  if (character.IsActive()) return;
  HandleExit(character.gameObject());
}

void TriggerActivator::WatchActivity(Character& character) {
  auto it = watched_.find(&character);
  if (it != watched_.end()) {
    if (it->second.character.get() == &character) return;
    watched_.erase(it);  // a character gone since, whose address was reused
  }
  // The handler holds a Ref instead of this, so a call arriving after the zone is gone finds null
  // and does nothing.
  engine::Ref<TriggerActivator> self = engine::RefTo(*this);
  engine::EventToken token = character.ActiveChanged.Subscribe([self](Character& changed) {
    if (auto* me = self.get()) me->OnCharacterActiveChanged(changed);
  });
  watched_[&character] = Watch{engine::RefTo(character), token};
}

void TriggerActivator::UnwatchActivity(Character& character) {
  auto it = watched_.find(&character);
  if (it == watched_.end()) return;
  // A character destroyed meanwhile leaves nothing to unsubscribe from, but its entry still has to
  // go.
  if (Character* c = it->second.character.get()) c->ActiveChanged.Unsubscribe(it->second.token);
  watched_.erase(it);
}

void TriggerActivator::UnwatchAll() {
  for (auto& [key, watch] : watched_)
    if (Character* c = watch.character.get()) c->ActiveChanged.Unsubscribe(watch.token);
  watched_.clear();
}

void TriggerActivator::OnDestroyed() { UnwatchAll(); }
