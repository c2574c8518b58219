/*
 * Evaluates a trigger's condition as its inputs report and runs Execute when it turns from false
 * to true. OnStarted hooks the child zones, the character selection, the checkpoint restore and
 * the target of each constraint; their handlers update currentWeights where needed and call
 * OnExecute. That gets the condition from CheckConstraints and compares it with
 * wereConstraintsValid, the result of the evaluation before. A restore opens a settling period,
 * ended by OnPhysicsStep, in which a newly true condition is recorded without firing.
 */
#include "mechanisms/triggers/trigger_controller_base.hpp"

#include "characters/character.hpp"
#include "characters/character_event_args.hpp"
#include "characters/characters_controller.hpp"
#include "characters/fat_qub.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

using Assets::Scripts::Model::IsEmpty;
using Assets::Scripts::Model::Weights;

namespace {

constexpr Weights kNone = static_cast<Weights>(0);

}  // namespace

void TriggerControllerBase::OnStarted() {
  currentWeights.clear();
  // Each handler below captures this Ref and tests it, so an event raised after the trigger is
  // gone has no effect.
  engine::Ref<TriggerControllerBase> self = engine::RefTo(*this);

  auto& controllers = Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::ControllerManager>();
  // Without a characters controller the trigger still works, but hears no selection, selects
  // nobody on firing and counts FatQub as Qub alone.
  if (CharactersController* characters = controllers.Characters()) {
    charactersController = engine::RefTo(*characters);
    selectedToken_ = characters->CharacterSelected.Subscribe([self](const CharacterEventArgs& args) {
      if (auto* me = self.get()) me->OnCharacterSelected(args);
    });
    selectedSubscribed_ = true;
  }

  // Direct children only: a zone further down belongs to something else
  // (a mechanism's own zone).
  for (engine::Transform* child : transform().children()) {
    auto* zone = child->gameObject().GetComponent<TriggerActivator>();
    if (!zone) continue;
    ZoneLink link;
    link.zone = engine::RefTo(*zone);
    link.enter = zone->TriggerEnter.Subscribe([self](TriggerActivator& z, Character& c) {
      if (auto* me = self.get()) me->OnTriggerActivatorEnter(z, c);
    });
    link.stay = zone->TriggerStay.Subscribe([self](TriggerActivator& z, Character& c) {
      if (auto* me = self.get()) me->OnTriggerActivatorStay(z, c);
    });
    link.exit = zone->TriggerExit.Subscribe([self](TriggerActivator& z, Character& c) {
      if (auto* me = self.get()) me->OnTriggerActivatorExit(z, c);
    });
    zoneLinks_.push_back(std::move(link));
    // Find and CheckConstraints go by this list, so a zone needs an entry here as well as its
    // subscriptions for its characters to count.
    currentWeights.push_back({engine::RefTo(*zone), kNone});
  }

  auto& checkpoints = Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  checkpointToken_ = checkpoints.CheckpointLoaded.Subscribe([self] {
    if (auto* me = self.get()) me->OnCheckpointLoaded();
  });
  checkpointSubscribed_ = true;

  // A constraint without a trackable target never holds; LevelConstraint
  // reports it, and there is nothing to listen to.
  for (const LevelConstraint& constraint : Constraints) {
    ITrackable* trackable = constraint.TrackableTarget();
    if (!trackable) continue;
    TrackableLink link;
    link.trackable = engine::RefTo(*trackable);
    link.token = trackable->StateChanged().Subscribe([self](ITrackable& target, std::int32_t state) {
      if (auto* me = self.get()) me->OnTrackableTargetStateChanged(target, state);
    });
    trackableLinks_.push_back(std::move(link));
  }
}

void TriggerControllerBase::OnDestroyed() {
  Unsubscribe();
  TuxaDruvQubBehaviour::OnDestroyed();
}

// Drops every subscription made in OnStarted. Cleared lists and flags make a second call harmless,
// and a source that is already destroyed is skipped.
void TriggerControllerBase::Unsubscribe() {
  for (ZoneLink& link : zoneLinks_) {
    if (TriggerActivator* zone = link.zone.get()) {
      zone->TriggerEnter.Unsubscribe(link.enter);
      zone->TriggerStay.Unsubscribe(link.stay);
      zone->TriggerExit.Unsubscribe(link.exit);
    }
  }
  zoneLinks_.clear();
  for (TrackableLink& link : trackableLinks_)
    if (ITrackable* trackable = link.trackable.get()) trackable->StateChanged().Unsubscribe(link.token);
  trackableLinks_.clear();
  if (selectedSubscribed_) {
    if (CharactersController* characters = charactersController.get())
      characters->CharacterSelected.Unsubscribe(selectedToken_);
    selectedSubscribed_ = false;
  }
  if (checkpointSubscribed_) {
    // The registry outlives every scene; it is only gone after a test reset.
    if (Assets::Scripts::Managers::Managers::IsInitialized())
      Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>()
          .CheckpointLoaded.Unsubscribe(checkpointToken_);
    checkpointSubscribed_ = false;
  }
}

// --- restores ---------------------------------------------------------------------------

void TriggerControllerBase::OnCheckpointLoaded() {
  // Set before OnExecute, so that this first evaluation already counts as settling and cannot
  // fire.
  restoreSettlingSteps_ = 2;
  OnExecute();
}

void TriggerControllerBase::OnPhysicsStep() {
  if (restoreSettlingSteps_ == 0) return;
  // The count goes 2, 1 on the first step, which only returns, and 0 on the second, which takes
  // the baseline below.
  if (--restoreSettlingSteps_ > 0) return;
  // Everything restored and the zones reported from there: the condition
  // found now is where the trigger stands (taken while still settling).
  restoreSettlingSteps_ = 1;
  // OnExecute reads the counter, so it is held at 1 for this call; at 0 a condition that became
  // true during the restore would fire here.
  OnExecute();
  restoreSettlingSteps_ = 0;
}

// --- inputs ---------------------------------------------------------------------------

void TriggerControllerBase::OnTrackableTargetStateChanged(ITrackable&, std::int32_t) { OnExecute(); }

// Evaluates even if the zone is not in the list, in which case no bits are added.
void TriggerControllerBase::OnTriggerActivatorEnter(TriggerActivator& target, Character& character) {
  if (ZoneCount* count = Find(target)) count->weight |= character.Weight();
  OnExecute();
}

void TriggerControllerBase::OnTriggerActivatorStay(TriggerActivator& target, Character& character) {
  if (ZoneCount* count = Find(target)) count->weight |= character.Weight();
  // Presence is reported continually, so it is evaluated only after a selection has emptied the
  // counts; the bits are merged in either case.
  if (executeNext) OnExecute();
}

void TriggerControllerBase::OnTriggerActivatorExit(TriggerActivator& target, Character& character) {
  if (ZoneCount* count = Find(target)) count->weight &= ~character.Weight();
  OnExecute();
  // Cleared after the evaluation: from here on, arrivals and departures alone keep the counts up
  // to date.
  executeNext = false;
}

void TriggerControllerBase::OnCharacterSelected(const CharacterEventArgs&) {
  // Only this trigger's copies are emptied. The zones keep their own currentWeight and will not
  // announce a second arrival for someone still inside, so stay reports have to refill the copies.
  for (ZoneCount& count : currentWeights) count.weight = kNone;
  executeNext = true;
  OnExecute();
}

// --- the evaluation ---------------------------------------------------------------------

bool TriggerControllerBase::CheckConstraints() {
  for (const LevelConstraint& constraint : Constraints)
    if (!constraint.IsValid()) return false;

  // Zones are merged, so the required characters may be spread over several of them.
  Weights inside = kNone;
  // A zone destroyed since can no longer report departures: what it held
  // no longer counts.
  for (const ZoneCount& count : currentWeights)
    if (count.zone) inside |= count.weight;

  if (!IsEmpty(inside & Weights::FatQub)) {
    // FatQub counts as Qub plus the character it holds.
    Weights held = kNone;
    if (CharactersController* characters = charactersController.get()) {
      for (Character* c : characters->ActiveCharacters()) {
        // Looks for the active FatQub to learn whom it holds; if none is found, or it holds
        // nobody, held stays empty.
        if (c->Weight() != Weights::FatQub) continue;
        if (auto* fat = dynamic_cast<FatQub*>(c))
          if (Character* swallowed = fat->SwallowedChar()) held = swallowed->Weight();
        break;
      }
    }
    engine::log::Info("Weight was: {}", Assets::Scripts::Model::ToString(inside));
    // Tuxa beside a FatQub that holds Druv becomes Tuxa, Qub and Druv, which satisfies a trigger
    // asking for all three.
    inside = (inside & ~(Weights::Qub | Weights::FatQub)) | Weights::Qub | held;
    engine::log::Info("Weight is: {}", Assets::Scripts::Model::ToString(inside));
  }

  // With Tuxa and Druv required and only Druv inside, missing is Tuxa: Any holds because something
  // was taken off the target, All does not. With no target characters, All depends on the
  // constraints alone and Any never holds.
  const Weights missing = TargetCharacters & ~inside;
  if (ActivationType == TriggerType::Any) return missing != TargetCharacters;
  return IsEmpty(missing);
}

void TriggerControllerBase::OnExecute() {
  // An evaluation caused by Execute or by the selection after it is dropped whole, leaving
  // wereConstraintsValid to be recorded by the outer call.
  if (firing_) return;
  const bool valid = CheckConstraints();
  const bool settling = restoreSettlingSteps_ > 0;
  if (IsActive && valid && settling && !wereConstraintsValid) {
    // What the restore set up is the new baseline, not a rising edge.
  } else if (IsActive && valid) {
    // A condition that merely goes on holding does not run Execute again.
    if (!wereConstraintsValid) {
      firing_ = true;
      try {
        Execute();
        if (!IsEmpty(CharacterToSelect))
          if (CharactersController* characters = charactersController.get())
            characters->SelectCharacter(CharacterToSelect);
      } catch (...) {
        // Left set, the flag would block every later evaluation. The exception also skips the
        // recording at the end, so the condition still counts as newly true next time.
        firing_ = false;
        throw;
      }
      firing_ = false;
    }
    if (DeactivateOnTrigger) IsActive = false;
  } else if (wereConstraintsValid) {
    OnInvalidate();
  }
  // Recorded in the settling case too, which is what makes the restored condition the baseline.
  wereConstraintsValid = valid;
}

// --- helpers ------------------------------------------------------------------------------

engine::Vector3 TriggerControllerBase::GetCharacterPosition(const engine::Transform* target, Weights character) {
  if (!target) return engine::Vector3::zero();
  const std::string name = Assets::Scripts::Model::ToString(character);
  // Looks at direct children only and takes the first whose name matches exactly.
  for (engine::Transform* child : target->children())
    if (child->gameObject().name() == name) return child->position();
  return engine::Vector3::zero();
}

Weights TriggerControllerBase::ZoneWeight(const TriggerActivator& zone) const {
  for (const ZoneCount& count : currentWeights)
    if (count.zone.get() == &zone) return count.weight;
  return kNone;
}

// Returns a pointer into currentWeights, valid only until that vector is changed.
TriggerControllerBase::ZoneCount* TriggerControllerBase::Find(const TriggerActivator& zone) {
  for (ZoneCount& count : currentWeights)
    if (count.zone.get() == &zone) return &count;
  return nullptr;
}
