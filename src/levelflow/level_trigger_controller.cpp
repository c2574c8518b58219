#include "levelflow/level_trigger_controller.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/sections_controller.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/input/input_controller.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/tuxa_climbing.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

namespace {

using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Model::IsEmpty;
using Assets::Scripts::Model::Weights;
using Assets::Scripts::Model::Characters::CharacterStates::CharacterWalking;
using Assets::Scripts::Model::Characters::CharacterStates::WalkOptions;
using Assets::Scripts::Model::Characters::CharacterStates::TuxaClimbing;

template <class T>
engine::Ref<T> RefOrNone(T* p) {
  return p ? engine::RefTo(*p) : engine::Ref<T>();
}

// A walk that nothing interrupts and that ends standing at the spot.
std::shared_ptr<CharacterWalking> WalkTo(Character& c, engine::Vector3 spot) {
  return std::make_shared<CharacterWalking>(c, spot, WalkOptions{.isInterruptable = false});
}

// Redirects a walk under way to the spot; false when `state` is no walk.
bool Redirect(const std::shared_ptr<Character::ICharacterState>& state, engine::Vector3 spot) {
  auto walk = std::dynamic_pointer_cast<CharacterWalking>(state);
  if (!walk) return false;
  walk->SetDestination(engine::Vector3(spot.x, spot.y, walk->Destination().z));
  walk->SetInterruptable(false);
  walk->Reset();
  return true;
}

}  // namespace

void LevelTriggerController::OnStarted() {
  TriggerControllerBase::OnStarted();
  auto& controllers = Managers::Get<ControllerManager>();
  sectionsController = RefOrNone(controllers.Sections());
  cameraController = RefOrNone(controllers.Camera());
  inputController = RefOrNone(controllers.Input());
  // Only a trigger with an arrow asks for the arrows: a level without them
  // is no scene-data error as long as no trigger wants one.
  if (Indicator != Indicators::None) {
    goLeft = RefOrNone(controllers.GetHudComponent<engine::ui::UIItem>(kLeftIndicatorName));
    goRight = RefOrNone(controllers.GetHudComponent<engine::ui::UIItem>(kRightIndicatorName));
  }
  switch (Indicator) {
    case Indicators::Left: goItem = goLeft; break;
    case Indicators::Right: goItem = goRight; break;
    case Indicators::None: goItem.reset(); break;
  }
}

void LevelTriggerController::OnDestroyed() {
  if (clickSubscribed_) {
    if (engine::ui::UIItem* item = goItem.get()) item->OnClick.Unsubscribe(clickToken_);
    clickSubscribed_ = false;
  }
  TriggerControllerBase::OnDestroyed();
}

void LevelTriggerController::Execute() {
  if (Indicator == Indicators::None) {
    UnlockLevel();
    return;
  }
  weightsWhenFired_ = currentWeights;
  ShowIndicator();
}

void LevelTriggerController::ShowIndicator() {
  engine::ui::UIItem* item = goItem.get();
  if (!item) {
    // Waiting for a tap on an arrow that is not there would leave the
    // level stuck in this section for good: open it at once instead.
    engine::log::Error("LevelTriggerController '{}': the HUD has no arrow \"{}\"; opening section {} at once",
                       gameObject().Path(), Indicator == Indicators::Left ? kLeftIndicatorName : kRightIndicatorName,
                       SectionId);
    UnlockLevel();
    return;
  }
  item->gameObject().SetActive(true);
  if (clickSubscribed_) return;  // already waiting for its tap
  engine::Ref<LevelTriggerController> self = engine::RefTo(*this);
  clickToken_ = item->OnClick.Subscribe([self] {
    if (auto* me = self.get()) me->OnIndicatorClick();
  });
  clickSubscribed_ = true;
}

void LevelTriggerController::HideIndicator() {
  engine::ui::UIItem* item = goItem.get();
  if (!item) return;
  item->gameObject().SetActive(false);
  if (clickSubscribed_) item->OnClick.Unsubscribe(clickToken_);
  clickSubscribed_ = false;
}

void LevelTriggerController::OnIndicatorClick() {
  HideIndicator();
  // The puzzle just solved is the section opened last, before this one.
  auto& checkpoints = Managers::Get<CheckpointManager>();
  const float section = sectionsController ? static_cast<float>(sectionsController->LastUnlockedSection()) : 0.0f;
  Managers::Get<AnalyticsManager>().NotifyPuzzleCompleted(checkpoints.TimeSinceLastCheckpoint(), section);
  UnlockLevel();
  if (DeactivateOnIndicator) IsActive = false;
}

void LevelTriggerController::OnInvalidate() {
  if (!IsActive || !goItem) return;
  HideIndicator();
}

void LevelTriggerController::UnlockLevel() {
  if (SectionsController* sections = sectionsController.get())
    sections->UnlockSection(SectionId);
  else
    engine::log::Error("LevelTriggerController '{}': the level has no sections controller", gameObject().Path());

  if (ShouldMoveCamera) {
    if (CameraController* camera = cameraController.get())
      camera->MoveTo(SectionId, TransitionSpeed, CameraHeight, ShouldMakeTour);
    else
      engine::log::Error("LevelTriggerController '{}': the level has no camera controller", gameObject().Path());
  }

  CharactersController* characters = charactersController.get();
  if (ShouldSetCheckpoint) {
    Managers::Get<CheckpointManager>().SetCheckpoint();
    if (characters) characters->ResetCheckpointCharacters();
  }
  WalkCharactersIn();
}

void LevelTriggerController::WalkCharactersIn() {
  CharactersController* characters = charactersController.get();
  if (!characters) return;

  // Where each character counted in the zones goes: in member order, the
  // first zone (in zone order) that counts it. FatQub in a zone stands in
  // for Qub there: it takes the zone's "Qub" spot, recorded as FatQub's.
  struct Spot {
    Weights key;
    engine::Vector3 point;
  };
  std::vector<Spot> spots;
  auto record = [&spots](Weights key, engine::Vector3 point) {
    for (Spot& s : spots)
      if (s.key == key) {
        s.point = point;  // one per key, keeping its place in the order
        return;
      }
    spots.push_back({key, point});
  };
  // The first zone of `zones` that counts the member, recorded; false when
  // none does.
  auto find = [&](const std::vector<ZoneCount>& zones, Weights member) {
    for (const ZoneCount& count : zones) {
      TriggerActivator* zone = count.zone.get();
      if (!zone) continue;
      Weights key = member;
      if (IsEmpty(count.weight & member)) {
        if (member != Weights::Qub || IsEmpty(count.weight & Weights::FatQub)) continue;
        key = Weights::FatQub;
      }
      record(key, GetCharacterPosition(&zone->transform(), member));
      return true;
    }
    return false;
  };
  for (Weights member : {Weights::Tuxa, Weights::Druv, Weights::Qub, Weights::FatQub}) {
    if (IsEmpty(member & TargetCharacters)) continue;
    // A character that has left the zones since the arrow came up still
    // goes to its spot; otherwise the checkpoint would forget it, and a
    // restore would take it out of the level.
    if (!find(currentWeights, member)) find(weightsWhenFired_, member);
  }

  for (const Spot& spot : spots) {
    // A grouped form stands for each of its members: it is sent to the
    // first member's spot, then redirected to the next, and keeps the last.
    Character* c = nullptr;
    for (Character* candidate : characters->ActiveCharacters())
      if (!IsEmpty(candidate->Weight() & spot.key)) {
        c = candidate;
        break;
      }
    if (!c) continue;
    if (ShouldSetCheckpoint) characters->SetCheckpointCharacter(c->Weight(), spot.point);

    Character::StatePtr top = c->PeekState();
    if (auto climb = std::dynamic_pointer_cast<TuxaClimbing>(top)) {
      climb->SetNextState(WalkTo(*c, spot.point));
    } else if (!Redirect(top, spot.point) && !Redirect(c->PeekStackedState(), spot.point)) {
      c->SetState(WalkTo(*c, spot.point), /*force=*/true);
    }
  }
}
