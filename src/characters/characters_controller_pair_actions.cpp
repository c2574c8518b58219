// The second half of the characters controller: the watchers that finish
// the pair actions a skill button starts by swapping which character
// objects are active (grouping, swallowing, kicking, spitting, splitting),
// the placement rule they share, the two splits, the safe-place search, and
// the characters' checkpoint positions.
//
// Every watcher follows one pattern: it checks at once, then once per
// frame (after that frame's OnFrame calls); while its wait condition holds
// it waits; when it stops holding, the done condition is tested once, the
// swap happens when it holds, and the watcher ends either way. An action
// that broke off (a busy state refused it, a partner walked away) ends its
// watcher without a swap.


#include "characters/character.hpp"

#include "engine/core/math.hpp"
#include "characters/characters_controller.hpp"
#include "characters/fat_qub.hpp"
#include "characters/grouped_character.hpp"
#include "characters/states/character_grouping.hpp"
#include "characters/states/state_kinds.hpp"
#include "characters/tuxa.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

namespace {

using Weights = Assets::Scripts::Model::Weights;

int Bits(Weights w) { return static_cast<int>(w); }
bool SharesBit(const Character* c, Weights w) { return c && (Bits(c->Weight()) & Bits(w)) != 0; }

// How far a spat character lands in front of FatQub.
constexpr float kSpitDistance = 92.0f;
// How far a kick launches Tuxa beyond the launch distance, in FatQub's
// facing.
constexpr float kKickExtra = 80.0f;

// The safe-place search.
constexpr int kSearchSteps = 16;
constexpr float kSearchStep = 5.0f;
constexpr float kSearchRayLength = 80.0f;
constexpr float kSearchRayHeight = 10.0f;
constexpr float kSearchEdgeInset = 10.0f;

// A form not in play has nothing to split: its clip would never play, so
// its split would never end.
bool InPlay(const CharactersController& controller, GroupedCharacter& group) {
  if (group.IsActive()) return true;
  engine::log::Warning("{}: {} is not in play and cannot split", controller.gameObject().Path(),
                       group.gameObject().Path());
  return false;
}

}  // namespace

// --- starting the watchers -------------------------------------------------------------

void CharactersController::StartGroupingWatcher(Character& pillar, Character& climber, Character& form) {
  StartRoutine(GroupingWatcher(engine::RefTo(pillar), engine::RefTo(climber), engine::RefTo(form)));
}

void CharactersController::StartSwallowWatcher(Character& swallower, Character& target) {
  StartRoutine(SwallowWatcher(engine::RefTo(swallower), engine::RefTo(target)));
}

void CharactersController::StartKickWatcher(Character& kicker, Character& target) {
  StartRoutine(KickWatcher(engine::RefTo(kicker), engine::RefTo(target)));
}

void CharactersController::StartSpit(FatQub& fatQub) {
  if (auto spitting = CS::NewFatQubSpitting(fatQub)) fatQub.SetState(std::move(spitting));
  StartRoutine(SpitWatcher(engine::RefTo(fatQub)));
}

void CharactersController::UngroupOnGround(GroupedCharacter& group) {
  if (!InPlay(*this, group)) return;
  if (!HasPlacements(group, group.UngroupInfo, "UngroupInfo")) return;
  std::vector<UngroupInfo> members = group.UngroupOnGround();
  StartRoutine(SplitWatcher(engine::RefTo(group), std::move(members), true));
}

void CharactersController::UngroupOnPlatform(GroupedCharacter& group, Weights going, Weights staying) {
  if (!InPlay(*this, group)) return;
  std::vector<UngroupInfo> named;
  for (const UngroupInfo& e : group.PlatformUngroupInfo)
    if (e.Weight == going || e.Weight == staying) named.push_back(e);
  if (!HasPlacements(group, named, "PlatformUngroupInfo")) return;
  std::vector<UngroupInfo> members = group.UngroupOnPlatform(going, staying);
  StartRoutine(SplitWatcher(engine::RefTo(group), std::move(members), false));
}

bool CharactersController::HasPlacements(const GroupedCharacter& group, const std::vector<UngroupInfo>& entries,
                                         const char* table) const {
  // A split that places nobody would switch the form off and leave no one
  // in play: the form stays, active and selected as it was.
  for (const UngroupInfo& e : entries)
    if (Exactly(e.Weight)) return true;
  engine::log::Error("{}: {} cannot split: its {} places no member (level data)", gameObject().Path(),
                     group.gameObject().name(), table);
  return false;
}

// --- the watchers ------------------------------------------------------------------------
// A partner destroyed meanwhile (the scene is going) ends a watcher quietly.

engine::Routine CharactersController::GroupingWatcher(engine::Ref<Character> pillar, engine::Ref<Character> climber,
                                                      engine::Ref<Character> form) {
  while (pillar && pillar->Grouping()) co_await engine::WaitFrames(1);
  if (!pillar || !climber || !form) co_return;
  if (!pillar->DoneGrouping() || !climber->DoneGrouping()) co_return;
  auto* group = dynamic_cast<GroupedCharacter*>(form.get());
  if (!group) {
    engine::log::Error("{}: {} is no grouped form", gameObject().Path(), form->gameObject().Path());
    co_return;
  }
  SwapGrouping(*pillar.get(), *climber.get(), *group);
}

engine::Routine CharactersController::SwallowWatcher(engine::Ref<Character> swallower, engine::Ref<Character> target) {
  while (target && target->BeingSwallowed()) co_await engine::WaitFrames(1);
  if (!swallower || !target) co_return;
  if (swallower->DoneGrouping() && target->DoneGrouping()) SwapSwallow(*swallower.get(), *target.get());
}

engine::Routine CharactersController::KickWatcher(engine::Ref<Character> kicker, engine::Ref<Character> target) {
  while (target && target->BeingKicked()) co_await engine::WaitFrames(1);
  if (!kicker || !target) co_return;
  if (!kicker->DoneGrouping() || !target->DoneGrouping()) co_return;
  auto* fat = dynamic_cast<FatQub*>(target.get());
  if (!fat) {
    engine::log::Error("{}: {} was kicked but is not FatQub", gameObject().Path(), target->gameObject().Path());
    co_return;
  }
  SwapKick(*fat);
}

engine::Routine CharactersController::SpitWatcher(engine::Ref<FatQub> fatQub) {
  while (fatQub && fatQub->Ungrouping()) co_await engine::WaitFrames(1);
  if (fatQub && fatQub->DoneGrouping()) SwapSpit(*fatQub.get());
}

engine::Routine CharactersController::SplitWatcher(engine::Ref<GroupedCharacter> group,
                                                   std::vector<UngroupInfo> members, bool search) {
  while (group && group->Ungrouping()) co_await engine::WaitFrames(1);
  if (group && group->DoneGrouping()) SwapSplit(*group.get(), members, search);
}

// --- placing -------------------------------------------------------------------------------

engine::Vector3 CharactersController::samePositionWithOffset(Character& placeholder, Character& c,
                                                             engine::Vector2 offset) {
  engine::Vector3 p = placeholder.Position();
  engine::Vector3 po = placeholder.Offset();
  engine::Vector3 co = c.Offset();
  return {p.x + po.x - co.x + offset.x, p.y + po.y - co.y + offset.y, c.Z()};
}

void CharactersController::PutInSamePlaceOf(Character& placeholder, Character& c, engine::Vector2 offset) {
  if (c.Parent() != placeholder.Parent()) c.transform().SetParent(placeholder.Parent(), true);
  c.SetPosition(samePositionWithOffset(placeholder, c, offset));
  c.SetIsActive(true);
  c.SetDirection(placeholder.Direction());
}

void CharactersController::preventFalling(Character& c, engine::Vector3 delta) {
  int ground = engine::LayerMask::GetMask({"Collisions"});
  float back = engine::mathf::Sign(delta.x) * kSearchStep;
  float y0 = c.Y() + kSearchRayHeight;
  bool safe = false;
  for (int i = 0; i < kSearchSteps && !safe; ++i) {
    engine::Vector3 left(c.Min().x + kSearchEdgeInset, y0, c.Z());
    engine::Vector3 right(c.Max().x - kSearchEdgeInset, y0, c.Z());
    if (engine::Physics::Raycast(left, engine::Vector3::down(), kSearchRayLength, ground) ||
        engine::Physics::Raycast(right, engine::Vector3::down(), kSearchRayLength, ground)) {
      safe = true;
      break;
    }
    engine::Vector3 p = c.Position();
    p.x -= back;
    c.SetPosition(p);
  }
  if (!safe) engine::log::Error("Can you belive it? I couldn't find a safe place to ungroup!");
  c.ResetState();
}

Character* CharactersController::Exactly(Weights weight) const {
  for (Character* c : Characters())
    if (c->Weight() == weight) return c;
  return nullptr;
}

// --- the swaps -----------------------------------------------------------------------------

void CharactersController::SwapGrouping(Character& pillar, Character& climber, GroupedCharacter& form) {
  PutInSamePlaceOf(pillar, form, {0, 0});
  pillar.transform().SetParent(&transform(), true);
  climber.transform().SetParent(&transform(), true);
  pillar.SetIsActive(false);
  climber.SetIsActive(false);

  std::string sufix;
  if (form.Weight() == (Weights::Tuxa | Weights::Druv | Weights::Qub))
    sufix = GetWeightString(climber.Weight(), false) + "_" + GetWeightString(pillar.Weight(), false);
  form.SetState(std::make_shared<CS::CharacterGrouping>(form, sufix));

  if (SharesBit(SelectedCharacter(), form.Weight()))
    SetSelectedCharacter(&form);
  else
    RefreshSkillButtons();
}

void CharactersController::SwapSwallow(Character& swallower, Character& target) {
  auto* fat = dynamic_cast<FatQub*>(Exactly(Weights::FatQub));
  if (!fat) {
    engine::log::Error("{}: no FatQub to swallow with", gameObject().Path());
    return;
  }
  Character* selected = SelectedCharacter();
  bool follow = SharesBit(selected, swallower.Weight()) || SharesBit(selected, target.Weight());
  PutInSamePlaceOf(swallower, *fat, {0, 0});
  swallower.SetIsActive(false);
  target.SetIsActive(false);
  target.ApplyRestingDepth();
  fat->SetSwallowedChar(&target);
  if (follow)
    SetSelectedCharacter(fat);
  else
    RefreshSkillButtons();
}

void CharactersController::SwapKick(FatQub& fatQub) {
  Character* qub = Exactly(Weights::Qub);
  auto* tuxa = dynamic_cast<Tuxa*>(Exactly(Weights::Tuxa));
  if (!qub || !tuxa) {
    engine::log::Error("{}: a kick needs Qub and Tuxa", gameObject().Path());
    return;
  }
  PutInSamePlaceOf(fatQub, *qub, {0, 0});
  PutInSamePlaceOf(fatQub, *tuxa, {0, 0});
  engine::Vector3 from = tuxa->Position();
  engine::Vector3 landing(from.x + fatQub.LaunchDistance() + fatQub.Direction() * kKickExtra, from.y, from.z);
  fatQub.SetIsActive(false);
  fatQub.Reset();
  qub->PlayAnimation("Cospe");
  tuxa->HandleLaunch(from, landing);
  SetSelectedCharacter(tuxa);
}

void CharactersController::SwapSpit(FatQub& fatQub) {
  Character* held = fatQub.SwallowedChar();
  Character* qub = Exactly(Weights::Qub);
  if (!qub) {
    engine::log::Error("{}: no Qub to spit out of FatQub", gameObject().Path());
    return;
  }
  fatQub.Reset();
  fatQub.SetIsActive(false);
  PutInSamePlaceOf(fatQub, *qub, {0, 0});
  if (held) {
    engine::Vector3 delta(fatQub.Direction() * kSpitDistance, 0, 0);
    PutInSamePlaceOf(fatQub, *held, {delta.x, delta.y});
    // Out of FatQub's mouth it is drawn at its own depth again.
    held->ApplyRestingDepth();
    preventFalling(*held, delta);
  } else {
    // Spitting with nothing inside is a sequencing fault; Qub still comes
    // out, so the player is not left with an empty FatQub.
    engine::log::Error("{}: FatQub spat but held nobody", gameObject().Path());
  }
  qub->ResetState();
  if (held) {
    held->ResetState();
    held->PlayAnimation("Levanta");
  }
  engine::AudioPlayer::Get().Play("Cospe");
  SetSelectedCharacter(qub);
}

void CharactersController::SwapSplit(GroupedCharacter& group, const std::vector<UngroupInfo>& members, bool search) {
  float facing = group.Direction();
  Character* lightest = nullptr;
  for (const UngroupInfo& e : members) {
    Character* m = Exactly(e.Weight);
    if (!m) {
      engine::log::Error("{}: no member of weight {} to split {} into", gameObject().Path(), Bits(e.Weight),
                         group.gameObject().Path());
      continue;
    }
    engine::Vector3 delta(e.Offset.x * facing, e.Offset.y, e.Offset.z);
    m->SetPosition(samePositionWithOffset(group, *m, {0, 0}) + delta);
    m->SetDirection(static_cast<float>(static_cast<int>(e.Direction)) * facing);
    m->SetIsActive(true);
    m->ApplyRestingDepth();
    if (search) preventFalling(*m, delta);
    if (!lightest || Bits(m->Weight()) < Bits(lightest->Weight())) lightest = m;
  }
  group.SetIsActive(false);

  if (SharesBit(SelectedCharacter(), group.Weight()) && lightest)
    SetSelectedCharacter(Get(lightest->Weight(), true));
  else
    RefreshSkillButtons();
}

// --- checkpoint positions ---------------------------------------------------------------------

void CharactersController::SetCheckpointCharacter(Weights weight, engine::Vector3 point) {
  checkpointCharacters[weight] = point;
}

void CharactersController::ResetCheckpointCharacters() { checkpointCharacters.clear(); }

void CharactersController::OnCheckpointLoaded() {
  engine::log::Info("char load");
  Character* selected = SelectedCharacter();
  bool selectedRestored = false;
  for (Character* c : Characters()) {
    auto it = checkpointCharacters.find(c->Weight());
    if (it != checkpointCharacters.end()) {
      if (c->Parent() != &transform()) c->transform().SetParent(&transform(), true);
      engine::Vector3 point(it->second.x, it->second.y, c->RestingDepth());
      c->SetPosition(point - c->Offset());
      c->SetIsActive(true);
      c->ResetState();
      if (c == selected) selectedRestored = true;
    } else if (c->IsActive() && !c->IsLocked()) {
      // A jailed character stays where it is.
      c->SetIsActive(false);
    }
  }
  // The selection the restore moves is no choice of the player's: no
  // form's selection command runs for it.
  if (selectedRestored) {
    // Switching it back on took its selected look away.
    if (!selected->IsSelectedLook()) selected->Character::Select();
    return;
  }
  std::vector<Character*> active = ActiveCharacters();
  if (!active.empty()) {
    ChangeSelection(active.front(), false);
    return;
  }
  if (selected) {
    selected->Unselect();
    CharacterUnelected(CharacterEventArgs(engine::RefTo(*selected), nullptr));
    selectedCharacter.reset();
  }
}
