#pragma once
// A level trigger: it gathers the character zones (TriggerActivator) placed
// as its direct children and a list of mechanism states that must hold
// (Constraints), evaluates them whenever something changes, and calls
// Execute when the required characters are inside and every constraint
// holds, OnInvalidate when that stops being so. Subclasses give Execute its
// meaning (send a command, open a section, end the level ...).
//
// By default a trigger switches itself off once it has fired. One set to
// stay on (DeactivateOnTrigger false) fires on every rising edge of its
// condition: it fires again only after the condition has stopped holding
// and holds anew.
//
// The trigger keeps its own copy of which characters each zone holds. A
// change of selection clears those copies (the selected form may have
// changed shape under the zones) and lets the zones' stay reports rebuild
// them, evaluating on every report until the next departure.
//
// A restart from the checkpoint is no cause to fire: while it restores
// and until the zones have reported once from where the restore put
// everyone (the first physics step after it), a trigger only takes the
// condition it finds as its new baseline. It still falls (OnInvalidate)
// when the condition stops holding meanwhile.

#include <cstdint>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/level_constraint.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/model/enum_flags.hpp"
#include "game/model/weights.hpp"

class Character;
class CharactersController;
class TriggerActivator;
struct CharacterEventArgs;

namespace engine {
class Transform;
}

class TriggerControllerBase : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  using Weights = Assets::Scripts::Model::Weights;
  using ITrackable = Assets::Scripts::Core::ITrackable;
  using LevelConstraint = Assets::Scripts::Core::LevelConstraint;

  enum class TriggerType : std::int32_t {
    All = 0,  // every target character inside
    Any = 1,  // at least one of them
  };

  // --- level data --------------------------------------------------------------
  Weights TargetCharacters = Weights::Tuxa | Weights::Druv | Weights::Qub;
  std::vector<LevelConstraint> Constraints;
  bool DeactivateOnTrigger = true;
  // An inactive trigger never fires. Cleared by DeactivateOnTrigger and by
  // subclasses; nothing here sets it again.
  bool IsActive = true;
  // Selected when the trigger fires (0: none).
  Weights CharacterToSelect = static_cast<Weights>(0);
  TriggerType ActivationType = TriggerType::All;

  // --- run time ------------------------------------------------------------------
  struct ZoneCount {
    engine::Ref<TriggerActivator> zone;
    Weights weight = static_cast<Weights>(0);
  };
  // The hooked zones in child order, each with the characters this trigger
  // counts inside it.
  std::vector<ZoneCount> currentWeights;
  engine::Ref<CharactersController> charactersController;
  // The condition found by the previous evaluation.
  bool wereConstraintsValid = false;
  // While set, zone stay reports evaluate too.
  bool executeNext = false;

  // --- engine calls ------------------------------------------------------------------
  // Subclasses call this first, then add their own set-up.
  void OnStarted() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;

  // --- inputs of the evaluation ------------------------------------------------------
  virtual void OnTrackableTargetStateChanged(ITrackable& target, std::int32_t newState);
  // A subclass that filters arrivals calls this for the characters it
  // accepts.
  virtual void OnTriggerActivatorEnter(TriggerActivator& target, Character& character);
  virtual void OnTriggerActivatorStay(TriggerActivator& target, Character& character);
  void OnTriggerActivatorExit(TriggerActivator& target, Character& character);
  void OnCharacterSelected(const CharacterEventArgs& args);

  // --- what a trigger does -------------------------------------------------------------
  virtual void OnInvalidate() {}
  virtual void Execute() {}

  // The condition: every constraint holds and the target characters are
  // inside (FatQub counting as Qub plus the character it holds).
  bool CheckConstraints();
  // One evaluation: fires on a rising edge while active, calls
  // OnInvalidate on a falling one.
  void OnExecute();

  // The world position of the child of `target` named after the character
  // ("Tuxa", "Druv", "Qub", "FatQub"); zero when there is none.
  static engine::Vector3 GetCharacterPosition(const engine::Transform* target, Weights character);

  // The characters this trigger counts inside `zone` (0 for a zone it does
  // not hook).
  Weights ZoneWeight(const TriggerActivator& zone) const;

 private:
  ZoneCount* Find(const TriggerActivator& zone);
  void Unsubscribe();
  void OnCheckpointLoaded();

  struct ZoneLink {
    engine::Ref<TriggerActivator> zone;
    engine::EventToken enter, stay, exit;
  };
  struct TrackableLink {
    engine::Ref<ITrackable> trackable;
    engine::EventToken token;
  };
  std::vector<ZoneLink> zoneLinks_;
  std::vector<TrackableLink> trackableLinks_;
  engine::EventToken selectedToken_;
  bool selectedSubscribed_ = false;
  engine::EventToken checkpointToken_;
  bool checkpointSubscribed_ = false;
  // Physics steps still to begin before a restore has settled (0: none
  // under way): the step after the restore delivers the zones' reports,
  // the one after that ends the settling.
  int restoreSettlingSteps_ = 0;
  // Set while Execute and the selection it asks for run: what they cause
  // (a selection change, a mechanism moved instantly) must not fire the
  // trigger a second time before it has recorded this firing.
  bool firing_ = false;
};
