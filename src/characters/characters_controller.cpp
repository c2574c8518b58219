/*
 * Keeps references to the eight characters and to the one selected, and routes requests through
 * that selection. Creation fills the fixed slots, start subscribes to the characters found there,
 * and a delayed call makes the first selection. A tap becomes a ray, and the ray becomes an
 * interaction, a skill action, a new selection or, failing these, a walk. Most skill actions put
 * both partners into their states here and leave the final swap of objects to a watcher. A change
 * of selection or skill set leads to one refresh that decides which buttons each character shows.
 */
#include "characters/characters_controller.hpp"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "characters/character.hpp"
#include "characters/druv.hpp"
#include "characters/fat_qub.hpp"
#include "characters/grouped_character.hpp"
#include "characters/i_skill_button.hpp"
#include "characters/i_skill_table.hpp"
#include "characters/states/character_turning.hpp"
#include "characters/states/i_interact_state.hpp"
#include "characters/tuxa.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/model/enum_flags.hpp"

namespace {

using Weights = Assets::Scripts::Model::Weights;

// Weights combine as bits: Tuxa is 1, Druv 2 and Qub 4, so TuxaDruv is 3 and TuxaDruvQub is 7.
// FatQub is 8 and shares no bit with Qub, which is why several methods treat it apart.
int Bits(Weights w) { return static_cast<int>(w); }
// True when every wanted bit is present, not just one. Holds(3, 1) gives 3 & 1 = 1 and succeeds;
// Holds(1, 3) gives 1, which is not 3, and fails.
bool Holds(Weights weight, Weights wanted) { return (Bits(weight) & Bits(wanted)) == Bits(wanted); }

engine::Ref<Character> RefOf(Character* c) { return c ? engine::RefTo(*c) : engine::Ref<Character>(); }

// The voice of a selection: the weight's name without "Fat" (FatQub speaks
// as Qub).
std::string VoiceOf(const Character* c) {
  return c ? Assets::Scripts::Core::TuxaDruvQubBehaviour::GetWeightString(c->Weight(), true) : std::string();
}

}  // namespace

// --- engine calls ---------------------------------------------------------------------

void CharactersController::OnCreated() {
  // A failure to get the service or to subscribe is logged and the level goes on without
  // checkpoint restores. The flag is set only after Subscribe returns, so OnDestroyed never uses a
  // token that was not issued.
  try {
    auto& checkpoints = Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
    engine::Ref<CharactersController> self = engine::RefTo(*this);
    checkpointToken = checkpoints.CheckpointLoaded.Subscribe([self] {
      if (auto* me = self.get()) me->OnCheckpointLoaded();
    });
    checkpointSubscribed = true;
  } catch (const std::exception& e) {
    engine::log::Error("{}: no checkpoint service: {}", gameObject().Path(), e.what());
  }

  // Slot i belongs to kCharacterNames[i], and other code relies on that, taking slot 7 as FatQub.
  // A missing child leaves its slot empty instead of shifting the later ones.
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    engine::Transform* child = transform().Find(kCharacterNames[i]);
    Character* c = child ? child->gameObject().GetComponent<Character>() : nullptr;
    if (!c) engine::log::Error("{}: no character '{}'", gameObject().Path(), kCharacterNames[i]);
    characters[i] = RefOf(c);
  }

}

// Runs on the slots OnCreated filled. The handlers capture a Ref rather than this and test it on
// each call, so a null one turns the call into nothing.
void CharactersController::OnStarted() {
  engine::Ref<CharactersController> self = engine::RefTo(*this);
  for (Character* c : Characters()) {
    c->Grouped.Subscribe([self](const CharacterEventArgs& args) {
      if (auto* me = self.get()) me->CharacterGrouped(args);
    });
    c->SkillSetChanged.Subscribe([self] {
      if (auto* me = self.get()) me->OnCharacterSkillSetChanged();
    });
    c->ActiveChanged.Subscribe([self](Character& changed) {
      if (auto* me = self.get()) me->CharacterActiveChanged(CharacterEventArgs(engine::RefTo(changed), nullptr));
    });
  }
  if (auto* fat = dynamic_cast<FatQub*>(characters[7].get())) fat->SetSwallowedChar(nullptr);

  // The weight must match exactly here, unlike in Get. If InitialSelectedCharacter is Tuxa (1) and
  // only TuxaDruv (3) is active, nothing gets selected.
  DelayedCall(kFirstSelectionDelay, [self](const engine::Value&) {
    auto* me = self.get();
    if (!me) return;
    for (Character* c : me->Characters()) {
      if (c->IsActive() && c->Weight() == me->InitialSelectedCharacter) {
        me->SetSelectedCharacter(c);
        return;
      }
    }
  });
}

void CharactersController::OnFrame() {
  // Several InvalidateSkills calls between two frames cost one refresh. The flag is cleared after
  // the refresh, so a mark set while it runs brings no further one.
  if (!invalidSkills) return;
  RefreshSkillButtons();
  invalidSkills = false;
}

void CharactersController::OnDestroyed() {
  if (checkpointSubscribed) {
    // The registry outlives every scene; it is only gone after a test reset.
    if (Assets::Scripts::Managers::Managers::IsInitialized()) {
      auto& checkpoints = Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
      checkpoints.CheckpointLoaded.Unsubscribe(checkpointToken);
    }
    checkpointSubscribed = false;
  }
  TuxaDruvQubBehaviour::OnDestroyed();
}

// --- selection ------------------------------------------------------------------------

void CharactersController::SetSelectedCharacter(Character* value) { ChangeSelection(value, true); }

// The order is visible to listeners: during CharacterUnelected the selection is still the previous
// character, and by the time of Select and CharacterSelected it is already the new one.
void CharactersController::ChangeSelection(Character* value, bool runSelectionCommand) {
  if (!value) return;
  Character* previous = selectedCharacter.get();
  // Compares weights, not addresses. This also stops repeated selection from running the selection
  // command or raising the events again.
  if (previous && previous->Weight() == value->Weight()) return;

  std::string previousVoice;
  if (previous) {
    previousVoice = VoiceOf(previous);
    previous->Unselect();
    CharacterUnelected(CharacterEventArgs(engine::RefTo(*previous), nullptr));
  }
  selectedCharacter = engine::RefTo(*value);
  // The virtual call reaches the form's own override; the qualified call below bypasses it and
  // runs the base version on the same object.
  if (runSelectionCommand)
    value->Select();
  else
    value->Character::Select();  // the look only: no form's own selection command
  CharacterSelected(CharacterEventArgs(engine::RefTo(*value), nullptr));
  RefreshSkillButtons();

  // previousVoice is empty on the first selection, so any named voice plays then. Going from Qub
  // to FatQub gives the same name twice and stays silent.
  std::string voice = VoiceOf(value);
  if (voice != previousVoice) PlayVoice(voice);
}

// An active single character wins over a form containing it, because the slots list Tuxa before
// TuxaDruv and so on. The fallback is needed because FatQub's 8 does not hold Qub's 4: it answers
// for Qub itself and for the character it has swallowed, the latter by exact weight.
bool CharactersController::SelectCharacter(Weights target) {
  Character* found = Get(target, true);
  if (!found) {
    auto* fat = dynamic_cast<FatQub*>(characters[7].get());
    if (fat && fat->IsActive()) {
      Character* held = fat->SwallowedChar();
      if (target == Weights::Qub || (held && held->Weight() == target)) found = fat;
    }
  }
  if (!found) return false;
  // Must be worked out before the selection is set, since afterwards the two would be equal.
  bool changed = found != selectedCharacter.get();
  SetSelectedCharacter(found);
  return changed;
}

void CharactersController::PlayVoice(const std::string& id) { engine::AudioPlayer::Get().Play(id); }

// --- look-ups -------------------------------------------------------------------------

std::vector<Character*> CharactersController::Characters() const {
  // Empty slots are left out, so an index into the result need not match kCharacterNames. Code
  // that needs a certain slot reads the array itself.
  std::vector<Character*> out;
  for (const auto& c : characters)
    if (auto* p = c.get()) out.push_back(p);
  return out;
}

std::vector<Character*> CharactersController::ActiveCharacters() const {
  std::vector<Character*> out;
  for (Character* c : Characters())
    if (c->IsActive()) out.push_back(c);
  return out;
}

std::vector<Character*> CharactersController::InactiveCharacters() const {
  std::vector<Character*> out;
  for (Character* c : Characters())
    if (!c->IsActive()) out.push_back(c);
  return out;
}

// The first match in slot order wins. For Druv with onlyActive, an active TuxaDruv (3) is returned
// if Druv is inactive, since 3 & 2 = 2.
Character* CharactersController::Get(Weights weight, bool onlyActive) const {
  for (Character* c : Characters()) {
    if (onlyActive && !c->IsActive()) continue;
    if (Holds(c->Weight(), weight)) return c;
  }
  return nullptr;
}

Character* CharactersController::GetCharacterInteractingWith(const IInteract& interact) const {
  using Assets::Scripts::Model::Characters::CharacterStates::IInteractState;
  for (Character* c : ActiveCharacters()) {
    // Only the top of the state stack counts; an interaction state lying under another one is not
    // seen. The match is by the address of the interactive object.
    auto* state = dynamic_cast<IInteractState*>(c->PeekState().get());
    if (state && state->Interact().get() == &interact) return c;
  }
  return nullptr;
}

void CharactersController::GetPositions(engine::Vector2& tuxa, engine::Vector2& druv, engine::Vector2& qub) const {
  tuxa = druv = qub = engine::Vector2(0, 0);
  // Here one shared bit is enough, which lets the Qub search below accept either Qub or FatQub
  // with the mask 4 | 8 = 12. One form may answer for several characters: TuxaDruvQub (7) gives
  // all three the same point.
  auto firstHolding = [this](int bits) -> Character* {
    for (Character* c : ActiveCharacters())
      if (Bits(c->Weight()) & bits) return c;
    return nullptr;
  };
  auto place = [](engine::Vector2& out, Character* c) {
    if (c) out = engine::Vector2(c->X(), c->Y());
  };
  Character* t = firstHolding(Bits(Weights::Tuxa));
  Character* d = firstHolding(Bits(Weights::Druv));
  Character* q = firstHolding(Bits(Weights::Qub) | Bits(Weights::FatQub));
  place(tuxa, t);
  place(druv, d);
  place(qub, q);
  // Runs after the three placements, because it overwrites one of them. A swallowed character with
  // the Tuxa bit sets tuxa, and one without it sets druv.
  if (auto* fat = dynamic_cast<FatQub*>(q)) {
    Character* held = fat->SwallowedChar();
    if (held) place((Bits(held->Weight()) & Bits(Weights::Tuxa)) ? tuxa : druv, fat);
  }
}

// --- taps -----------------------------------------------------------------------------

void CharactersController::HandleClick(engine::Vector3 screenPosition) {
  // Without a selection or a main camera the tap is dropped before any ray is cast. The world
  // point is taken before the dispatch, so both use the same camera view.
  Character* selected = selectedCharacter.get();
  if (!selected) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Ray ray = camera->ScreenPointToRay(screenPosition);
  engine::Vector3 point = camera->ScreenToWorldPoint(screenPosition);
  if (DispatchRay(ray, false)) return;
  // The dispatch may have changed the selection; the walk is the selected
  // character's as it stands now.
  if (Character* walker = selectedCharacter.get()) walker->HandleMoveRequest(point);
}

int CharactersController::TapLayerMask(bool ignorePlayers) const {
  // Starts from all layers except the one excluded from raycasts, then clears the players bit if
  // asked. The cast then passes through the characters' tap colliders.
  int mask = ~engine::Physics::IgnoreRaycastLayer;
  if (ignorePlayers) mask &= ~engine::LayerMask::GetMask({kPlayersLayer});
  return mask;
}

// Returns true when the tap is used up; on false HandleClick turns it into a walk. Only the first
// collider hit is examined.
bool CharactersController::DispatchRay(const engine::Ray& ray, bool ignorePlayers) {
  engine::RaycastHit hit;
  // Tap colliders are triggers: the cast takes them whatever the global
  // setting.
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, TapLayerMask(ignorePlayers),
                                engine::QueryTriggerInteraction::Collide))
    return false;
  engine::Collider* collider = hit.collider.get();
  if (!collider) return false;
  engine::GameObject& object = collider->gameObject();

  // The tap counts as handled even when there is nobody selected to receive the request.
  if (auto* interact = object.GetComponent<IInteract>()) {
    if (Character* selected = selectedCharacter.get()) selected->HandleInteractRequest(*interact);
    return true;
  }
  if (auto* button = object.GetComponent<ISkillButton>()) {
    // A disabled button gives false, so the tap ends as a walk to that point. A button of kind
    // Other is not handled as a skill and goes on to the character check below.
    if (!button->IsEnabled()) return false;
    if (button->Kind() != SkillButtonKind::Other) return HandleSkillButtonTap(*button);
  }
  // This return also bounds the recursion: the second cast has ignorePlayers set and leaves here,
  // before the branch that would cast again.
  if (ignorePlayers) return false;

  engine::Transform* parent = object.transform().parent();
  Character* tapped = parent ? parent->gameObject().GetComponent<Character>() : nullptr;
  if (!tapped) return false;
  Character* selected = selectedCharacter.get();
  // A tap on the selected character, or on a jailed one (it cannot be
  // selected), goes to what lies behind it.
  if (tapped->IsLocked() || (selected && tapped->Weight() == selected->Weight())) return DispatchRay(ray, true);
  SetSelectedCharacter(tapped);
  return true;
}

bool CharactersController::HandleSkillButtonTap(ISkillButton& button) {
  // The command runs before the selection is read, so a change it makes to the selection counts.
  // From here on t is the character carrying the button and s is the selected one.
  button.ExecuteCommand();
  Character* t = button.ButtonCharacter();
  Character* s = selectedCharacter.get();
  if (!t || !s) {
    engine::log::Error("{}: a skill button without its character was tapped", gameObject().Path());
    return true;
  }
  switch (button.Kind()) {
    case SkillButtonKind::Group: {
      Character* g = nullptr;
      // Joining the bits names the result: Tuxa 1 | Druv 2 = 3, TuxaDruv. The loop wants exactly
      // that weight and includes inactive characters. Get would not do, as it could return
      // TuxaDruvQub (7) for 3 in a level without TuxaDruv.
      Weights formWeight = static_cast<Weights>(Bits(t->Weight()) | Bits(s->Weight()));
      for (Character* c : Characters()) {
        if (c->Weight() == formWeight) {
          g = c;
          break;
        }
      }
      auto* form = dynamic_cast<GroupedCharacter*>(g);
      if (!form) throw std::logic_error("no grouped form for weight " + std::to_string(Bits(formWeight)));
      const UngroupInfo* es = nullptr;
      const UngroupInfo* et = nullptr;
      // Finds the first entry for each partner. The selected one's entry supplies the offset, the
      // other's supplies the direction.
      for (const auto& e : form->GroupInfo) {
        if (!es && e.Weight == s->Weight()) es = &e;
        if (!et && e.Weight == t->Weight()) et = &e;
      }
      if (!es || !et)
        throw std::logic_error(form->gameObject().Path() + ": GroupInfo lacks an entry for the pair");
      // side is 1 when t stands to the right of s or at the same x. With s at 10 and t at 4 the
      // difference is -6, so side is -1; Same gives f = -1 and Opposite gives f = 1. An offset.x
      // of 20 then becomes -20 or stays 20.
      float side = t->X() - s->X() >= 0 ? 1.0f : -1.0f;
      float f = et->Direction == UngroupInfo::Dir::Same ? side : -side;
      engine::Vector3 offset = es->Offset;
      offset.x *= f;
      // The selected character climbs and the button's character is the pillar. Both states must
      // be in place before the watcher starts, because it checks them at once; the swallow and
      // kick cases keep the same order.
      s->ClimbToGroup(*t, offset, form->Height());
      t->StandToBeClimbed(*s, f);
      StartGroupingWatcher(*t, *s, *form);
      return true;
    }
    case SkillButtonKind::Swallow:
      s->Swallow(*t);
      t->StandToBeSwallowed(*s);
      StartSwallowWatcher(*s, *t);
      return true;
    case SkillButtonKind::Kick:
      s->Kick(*t);
      t->StandToBeKicked(*s);
      StartKickWatcher(*s, *t);
      return true;
    case SkillButtonKind::Ungroup:
      // On a character that is not a grouped form nothing is split, yet the tap is still used up.
      if (auto* group = dynamic_cast<GroupedCharacter*>(t)) UngroupOnGround(*group);
      return true;
    case SkillButtonKind::Spit: {
      auto* fat = dynamic_cast<FatQub*>(t);
      if (!fat) throw std::logic_error(t->gameObject().Path() + ": a spit button on a character that is not FatQub");
      StartSpit(*fat);
      return true;
    }
    // No watcher is started, as this case swaps no objects. The casts ask for Druv and Tuxa
    // themselves, so any other type on either side throws before a state is touched.
    case SkillButtonKind::GimmeAHand: {
      auto* druv = dynamic_cast<Druv*>(s);
      auto* tuxa = dynamic_cast<Tuxa*>(t);
      if (!druv) throw std::logic_error("a leg-up asked while the selection is not Druv");
      if (!tuxa) throw std::logic_error(t->gameObject().Path() + ": a leg-up button on a character that is not Tuxa");
      druv->GimmeAHand(*tuxa);
      tuxa->StandToGiveAHand(*druv);
      // Tuxa is turned only if it currently faces GimmmeAHandDirection: at 1 and 1 the direction
      // becomes -1. The turning state is pushed after StandToGiveAHand.
      if (tuxa->Direction() == tuxa->GimmmeAHandDirection) {
        tuxa->SetDirection(-tuxa->Direction());
        tuxa->PushState(std::make_shared<Assets::Scripts::Model::Characters::CharacterStates::CharacterTurning>(*tuxa));
      }
      return true;
    }
    case SkillButtonKind::Other:
      break;
  }
  return false;
}

void CharactersController::HandleAxis(float value) {
  if (Character* selected = selectedCharacter.get()) selected->HandleMoveRequest(value);
}

void CharactersController::TryHandleInteract() {
  Character* selected = selectedCharacter.get();
  if (!selected) return;
  engine::RaycastHit hit;
  // The ray starts at the character's own position and runs along positive z. Leaving out the
  // players layer keeps the characters' tap colliders from stopping it.
  if (!engine::Physics::Raycast(engine::Ray(selected->Position(), engine::Vector3(0, 0, 1)), hit,
                                engine::Physics::kInfinity, TapLayerMask(true)))
    return;
  engine::Collider* collider = hit.collider.get();
  if (!collider) return;
  if (auto* interact = collider->gameObject().GetComponent<IInteract>()) selected->HandleInteractRequest(*interact);
}

// --- skill buttons --------------------------------------------------------------------

const ISkillTable* CharactersController::SkillTable() const {
  // A table once found is reused while its reference is valid; otherwise the search runs again.
  if (const ISkillTable* held = skillTable.get()) return held;
  // The table sits beside this controller, under "Controllers"; looked up
  // on use, so that a table added after the level started is found too.
  engine::Transform* parent = transform().parent();
  engine::Transform* tableTransform = parent ? parent->Find(kSkillManagerName) : nullptr;
  if (tableTransform) {
    // Takes the first component that implements ISkillTable, whatever its concrete type.
    for (const auto& component : tableTransform->gameObject().components()) {
      if (dynamic_cast<ISkillTable*>(component.get())) {
        skillTable = engine::RefTo(*component).As<ISkillTable>();
        return skillTable.get();
      }
    }
  }
  // The lookup runs for every skill in a refresh, so the flag limits the warning to one per
  // controller. The search itself is still repeated.
  if (!skillTableReported) {
    skillTableReported = true;
    engine::log::Warning("{}: no skill table (Controllers/{}): no skill is offered", gameObject().Path(),
                         kSkillManagerName);
  }
  return nullptr;
}

bool CharactersController::IsSkillEnabled(Skill skill) const {
  const ISkillTable* table = SkillTable();
  return table && table->IsEnabled(skill);
}

void CharactersController::OnCharacterSkillSetChanged() { RefreshSkillButtons(); }

void CharactersController::RefreshSkillButtons() {
  // With no selection the buttons stay as they are; they are not switched off.
  Character* n = selectedCharacter.get();
  if (!n) return;
  std::vector<Skill> offered;
  // A jailed character takes part in no pair action, either side.
  for (Skill skill : n->Skills())
    if (!n->IsLocked() && IsSkillEnabled(skill)) offered.push_back(skill);
  // Each character, the selected one included, is cleared first and then given its matching
  // buttons, so none remains from an earlier selection. If the selected character is locked,
  // offered is empty and this pass only switches buttons off.
  for (Character* c : Characters()) {
    c->DeactivateSkillButtons();
    for (Skill skill : offered)
      if (!c->IsLocked() && c->RespondToSkill(skill, n->Weight())) c->ActivateSkillButton(skill);
  }
}
