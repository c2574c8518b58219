/*
 * Turns selection and lock changes into timed steps on three button slots. Clicks and shortcuts
 * end in SelectCharacter, which passes the choice to the characters controller; the highlight
 * itself moves only in OnCharacterSelected, when the CharacterSelected event arrives. From there
 * SwapButtons chains the steps by handing the end time of one to the next as its delay. Selection,
 * locks and groups share one bit layout, Tuxa 1, Druv 2 and Qub 4, so slot i of mandalaColors
 * holds the character with bit 1 << i.
 */
#include "hud/mandala_controller.hpp"

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/fat_qub.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/model/enum_flags.hpp"
#include "mechanisms/commands/command_receivers.hpp"

namespace {

using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;
using Weights = Assets::Scripts::Model::Weights;

constexpr int kSlots = 3;

// Weights are combined and masked as plain integers, and these two casts carry them both ways. W
// does not check that the bits name a known value.
Weights W(std::int32_t bits) { return static_cast<Weights>(bits); }
std::int32_t Bits(Weights w) { return static_cast<std::int32_t>(w); }

// These names must agree with the alternatives in kPattern: a name added to only one of the two
// places still gives no particle record.
std::optional<Weights> CharacterNamed(std::string_view name) {
  if (name == "Tuxa") return Weights::Tuxa;
  if (name == "Druv") return Weights::Druv;
  if (name == "Qub") return Weights::Qub;
  return std::nullopt;
}

engine::Value Target(const engine::Ref<engine::Sprite>& sprite) { return engine::Value(sprite); }

}  // namespace

std::optional<MandalaController::ButtonParticle> MandalaController::ButtonParticle::Load(
    engine::GameObject& particle) {
  // Built on the first call and kept, because OnStarted calls Load for each template in the
  // folder.
  static const engine::Regex pattern(kPattern);
  const engine::Regex::Match m = pattern.Search(particle.name());
  if (!m.success) return std::nullopt;
  const auto from = CharacterNamed(m.Group("from").value_or(""));
  const auto to = CharacterNamed(m.Group("to").value_or(""));
  if (!from || !to) return std::nullopt;
  ButtonParticle record;
  record.from = *from;
  record.to = *to;
  record.particle = engine::RefTo(particle);
  return record;
}

// The highlighted picture has the plain picture's name with "Masc" added, so the two must be
// renamed together.
std::string MandalaController::ButtonSpriteName(Weights character, bool highlighted) {
  return GetWeightString(character, false) + "Botao" + (highlighted ? "Masc" : "");
}

std::string MandalaController::LineSpriteName(Weights character) { return "linha" + GetWeightString(character, false); }

// --- set-up ------------------------------------------------------------------------

void MandalaController::OnStarted() {
  // The callbacks hold a reference and not a bare this pointer, so one that runs after the wheel
  // is gone gets null from get() and does nothing.
  engine::Ref<MandalaController> self = engine::RefTo(*this);
  CharactersController* characters = Managers::Get<ControllerManager>().Characters();
  charactersController = engine::RefTo(characters);
  if (characters) {
    selectedToken_ = characters->CharacterSelected.Subscribe([self](const CharacterEventArgs& args) {
      if (auto* me = self.get()) me->OnCharacterSelected(args);
    });
  } else {
    engine::log::Error("MandalaController '{}': the level has no characters controller", gameObject().Path());
  }
  // Must follow the assignment of charactersController: without a controller the method marks all
  // three characters as locked.
  RefreshLockedCharacters();

  // A missing child is logged and gives an empty reference. The animation steps skip empty
  // references, so the rest of the wheel still works.
  auto sprite = [this](const char* path) {
    engine::Transform* t = transform().Find(path);
    engine::Sprite* s = t ? t->gameObject().GetComponent<engine::Sprite>() : nullptr;
    if (!s) engine::log::Error("MandalaController '{}': no sprite \"{}\"", gameObject().Path(), path);
    return engine::RefTo(s);
  };
  auto item = [this](const char* path) {
    engine::Transform* t = transform().Find(path);
    engine::ui::UIItem* i = t ? t->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
    if (!i) engine::log::Error("MandalaController '{}': no button \"{}\"", gameObject().Path(), path);
    return engine::RefTo(i);
  };
  upperLine = sprite("LinhasConexao/LinhaCimaMeio");
  upperCenterLine = sprite("LinhasConexao/LinhaMeioCima");
  lowerLine = sprite("LinhasConexao/LinhaBaixoMeio");
  lowerCenterLine = sprite("LinhasConexao/LinhaMeioBaixo");
  upperButton = item("BotoesPersonagens/BotaoCima");
  centerButton = item("BotoesPersonagens/BotaoMeio");
  lowerButton = item("BotoesPersonagens/BotaoBaixo");
  upperButtonSprite = sprite("BotoesPersonagens/BotaoCima/CimaSprite");
  centerButtonSprite = sprite("BotoesPersonagens/BotaoMeio/SelecionadoSprite");
  lowerButtonSprite = sprite("BotoesPersonagens/BotaoBaixo/BaixoSprite");
  // The array index is the slot number, 0 upper, 1 centre, 2 lower, and has to match the order of
  // the colours, the groups and the click handlers.
  buttonSprites = {upperButtonSprite, centerButtonSprite, lowerButtonSprite};

  // The centre and lower slots start out swapped compared with mandalaColors. The first selection
  // therefore counts them as changing, whoever is selected, and so repaints all the slots that
  // need their final character.
  currentColors = {Weights::Tuxa, Weights::Qub, Weights::Druv};
  currentGroups = {false, false, false};
  particles.clear();
  for (const engine::Ref<engine::GameObject>& p : engine::io::Resources::LoadAll(kParticlesFolder))
    if (engine::GameObject* o = p.get())
      if (auto record = ButtonParticle::Load(*o)) particles.push_back(*record);
  // Runs after the line references are found, since it tweens exactly those. Zero delay and zero
  // duration make the links start out retracted.
  CollapseLines(AllLines(), 0, true);

  const std::array<engine::Ref<engine::ui::UIItem>, kSlots> buttons{upperButton, centerButton, lowerButton};
  for (int i = 0; i < kSlots; ++i) {
    engine::ui::UIItem* button = buttons[static_cast<std::size_t>(i)].get();
    if (!button) continue;
    // The token is stored beside its button because OnDestroyed needs both to unsubscribe. The
    // slot number i is copied into the handler, so each button reports its own slot.
    clicks_.emplace_back(buttons[static_cast<std::size_t>(i)], button->OnClick.Subscribe([self, i] {
      if (auto* me = self.get()) me->SelectCharacter(i);
    }));
  }
  // The wheel starts out of view and stays there until ShowMandala is called.
  HideMandala(0);
}

// The controller and the buttons may already be gone, so each reference is tested before its
// handler is removed. The base class is torn down last.
void MandalaController::OnDestroyed() {
  if (CharactersController* characters = charactersController.get())
    characters->CharacterSelected.Unsubscribe(selectedToken_);
  for (auto& [item, token] : clicks_)
    if (engine::ui::UIItem* i = item.get()) i->OnClick.Unsubscribe(token);
  clicks_.clear();
  TuxaDruvQubBehaviour::OnDestroyed();
}

// --- showing ----------------------------------------------------------------------------

void MandalaController::MoveTo(engine::Vector2 position, float duration) {
  // Show and hide share this category, so a new move first stops the one in progress; otherwise
  // two tweens would pull localPosition to different places.
  KillTweensOf(kHideCategory);
  const engine::Vector3 p = transform().localPosition();
  To(engine::Value(engine::RefTo(transform())), duration,
     Tweening::OptionList{{"localPosition", engine::Vector3(position.x, position.y, p.z)}}, kHideCategory);
}

void MandalaController::ShowMandala(float duration) { MoveTo({0, 0}, duration); }

void MandalaController::HideMandala(float duration) { MoveTo(kHiddenPosition, duration); }

// --- following the characters -------------------------------------------------------------

bool MandalaController::IsLocked(Weights character) const {
  // A combined weight counts as locked only when all its bits are locked. With lockedCharacters at
  // 6, weight 2 gives 6 & 2 = 2 and is locked, while weight 3 gives 2 and is not.
  return (Bits(character) & Bits(lockedCharacters)) == Bits(character);
}

void MandalaController::RefreshLockedCharacters() {
  // Starts with all three bits locked and clears those of each active, unlocked character. If only
  // Tuxa and Druv are available, 7 loses 1 and 2, and 4 remains, so Qub is locked.
  std::int32_t locked = 7;
  if (CharactersController* characters = charactersController.get()) {
    for (Character* c : characters->ActiveCharacters()) {
      if (!c || c->IsLocked()) continue;
      std::int32_t held = Bits(c->Weight());
      // FatQub stands for Qub and for the character it holds, who are
      // inactive meanwhile: both stay selectable through it.
      if (auto* fat = dynamic_cast<FatQub*>(c)) {
        // Replaces the weight read above. A FatQub holding Druv gives 4 | 2 = 6, which frees both
        // of their slots.
        held = Bits(Weights::Qub);
        if (Character* swallowed = fat->SwallowedChar()) held |= Bits(swallowed->Weight());
      }
      locked &= ~held;
    }
  }
  lockedCharacters = W(locked);
}

// An event without a character changes nothing. Otherwise the lock bits are brought up to date
// before SwapButtons, because the repaint it schedules reads them.
void MandalaController::OnCharacterSelected(const CharacterEventArgs& args) {
  Character* selected = args.Character.get();
  if (!selected) return;
  std::int32_t w = Bits(selected->Weight());
  RefreshLockedCharacters();
  if (auto* fat = dynamic_cast<FatQub*>(selected)) {
    // FatQub shows as Qub with the one it holds (none: Qub alone).
    Character* swallowed = fat->SwallowedChar();
    w = (swallowed ? Bits(swallowed->Weight()) : 0) | Bits(Weights::Qub);
  }
  // Whoever has just been selected must not be painted as an empty button, so the selected bits
  // are cleared even if the refresh left them set.
  lockedCharacters = W(Bits(lockedCharacters) & ~w);
  Groups groups{};
  // Bit i belongs to slot i. A weight of 5 is binary 101 and highlights the upper and lower slots,
  // but not the centre.
  for (int i = 0; i < kSlots; ++i) groups[static_cast<std::size_t>(i)] = (w & (1 << i)) != 0;
  SwapButtons(mandalaColors, groups, 0, false);
}

// Runs for locking as well as unlocking, and the character's present state picks the branch. It
// animates just the slots that show this character and leaves currentColors and currentGroups as
// they are.
void MandalaController::HandleCharacterUnlocked(Weights weight) {
  CharactersController* characters = charactersController.get();
  if (!characters) return;
  RefreshLockedCharacters();
  Character* c = characters->Get(weight, false);

  std::vector<engine::Ref<engine::Sprite>> slots;
  std::vector<const ButtonParticle*> bursts;
  for (int i = 0; i < kSlots; ++i) {
    if ((Bits(currentColors[static_cast<std::size_t>(i)]) & Bits(weight)) == 0) continue;
    slots.push_back(buttonSprites[static_cast<std::size_t>(i)]);
    // The pair has the same character on both sides because the slot keeps its character and only
    // its availability changes.
    bursts.push_back(Burst(weight, weight));
  }
  if (slots.empty()) return;

  KillTweensOf(kAnimCategory);
  if (c && c->IsLocked()) {
    // On locking, the slots first get a full step to reach normal size, in case an earlier
    // animation left them shrunk, and the empty picture is painted when that step ends.
    const float t = ScaleButtons(slots, {1, 1, 1}, 0, false);
    ColorButtons(currentColors, currentGroups, t);
    ScaleButtons(slots, {1, 1, 1}, t, true);
  } else {
    // On unlocking, the slots drop to nothing at once, so the new picture and the burst come at
    // zero size and the button is then seen to grow.
    ScaleButtons(slots, {0, 0, 0}, 0, true);
    ColorButtons(currentColors, currentGroups, 0);
    PulseButtons(slots, bursts, 0);
    ScaleButtons(slots, {1, 1, 1}, 0, false);
  }
}

// --- selecting through the wheel ---------------------------------------------------------------

void MandalaController::SelectCharacter(int colorIndex) {
  if (colorIndex < 0 || colorIndex >= kSlots) return;
  const Weights c = currentColors[static_cast<std::size_t>(colorIndex)];
  // The command belongs to the upper slot and not to its character. It runs before the lock check,
  // so it is sent even when the selection below is refused.
  if (colorIndex == 0) ExecuteCommand();
  if (IsLocked(c)) return;
  if (CharactersController* characters = charactersController.get()) characters->SelectCharacter(c);
}

// Goes through SelectCharacter, so a shortcut obeys the same lock check as a click and also runs
// the command when the character sits in the upper slot. A character that no slot shows is
// ignored.
void MandalaController::SelectSlotOf(Weights character) {
  for (int i = 0; i < kSlots; ++i)
    if (currentColors[static_cast<std::size_t>(i)] == character) {
      SelectCharacter(i);
      return;
    }
}

void MandalaController::SelectTuxa() { SelectSlotOf(Weights::Tuxa); }
void MandalaController::SelectDruv() { SelectSlotOf(Weights::Druv); }
void MandalaController::SelectQub() { SelectSlotOf(Weights::Qub); }

namespace {

// The single-character step of the shortcuts: forward Tuxa, Druv, Qub.
std::optional<Weights> Step(std::int32_t w, bool forward) {
  switch (w) {
    case 1: return forward ? Weights::Druv : Weights::Qub;
    case 2: return forward ? Weights::Qub : Weights::Tuxa;
    case 4: return forward ? Weights::Tuxa : Weights::Druv;
    default: return std::nullopt;
  }
}

}  // namespace

void MandalaController::SelectNextCharacter() { SelectStep(true); }

void MandalaController::SelectPreviousCharacter() { SelectStep(false); }

void MandalaController::SelectStep(bool forward) {
  CharactersController* characters = charactersController.get();
  Character* selected = characters ? characters->SelectedCharacter() : nullptr;
  if (!selected) return;
  const std::int32_t w = Bits(selected->Weight());
  if (w == 8) return SelectDruv();
  // For a pair, both directions select the member left out, since the exclusive or with 7 flips
  // all three bits: 3 gives 4, 5 gives 2 and 6 gives 1.
  if (w == 3 || w == 5 || w == 6) return SelectSlotOf(W(w ^ 7));
  // A single character steps on only while no single slot is highlighted
  // (which, after any selection of one character, it is).
  int highlighted = 0;
  for (bool g : currentGroups) highlighted += g ? 1 : 0;
  if (highlighted != 0 && highlighted != 2) return;
  // Weights other than 1, 2 and 4 have no successor, so a group of all three, weight 7, stays
  // selected.
  if (auto next = Step(w, forward)) SelectSlotOf(*next);
}

void MandalaController::ExecuteCommand() {
  if (engine::Transform* target = TargetCommand.get()) CommandReceivers::Send(target, nullptr);
}

// --- animation steps ---------------------------------------------------------------------------

const MandalaController::ButtonParticle* MandalaController::Burst(Weights from, Weights to) const {
  for (const ButtonParticle& p : particles)
    if (p.from == from && p.to == to) return &p;
  return nullptr;
}

std::vector<engine::Ref<engine::Sprite>> MandalaController::AllLines() const {
  return {upperLine, upperCenterLine, lowerLine, lowerCenterLine};
}

// With AnimDuration 1 and delay 0, the links are gone at 1, the buttons shrunk and repainted at 2,
// grown at 3 and the new links out at 4, which is the value returned.
float MandalaController::SwapButtons(const Colors& colors, const Groups& groups, float delay, bool instant) {
  std::vector<engine::Ref<engine::Sprite>> changing, resting;
  std::vector<const ButtonParticle*> bursts;
  for (std::size_t i = 0; i < kSlots; ++i) {
    // A slot changes if it is, was or becomes something else. Going from Tuxa to Druv moves slots
    // 0 and 1 while slot 2 rests; selecting Tuxa again still replays slot 0.
    if (groups[i] || currentGroups[i] || currentColors[i] != colors[i]) {
      changing.push_back(buttonSprites[i]);
      bursts.push_back(Burst(currentColors[i], colors[i]));
    } else {
      resting.push_back(buttonSprites[i]);
    }
  }
  // Leaves before the kill, so a call that changes nothing does not interrupt a running animation.
  if (changing.empty()) return delay;

  KillTweensOf(kAnimCategory);
  // An animation cut short may have left a slot shrunk or a link half
  // drawn: the slots that do not change now grow back, and every link
  // retracts (those already retracted do not move).
  ScaleButtons(resting, {1, 1, 1}, delay, instant);
  const float t1 = CollapseLines(AllLines(), delay, instant);
  const float t2 = ScaleButtons(changing, {kShrunkScale, kShrunkScale, kShrunkScale}, t1, instant);
  // Painted at the moment the buttons are smallest, which hides the switch of pictures.
  ColorButtons(colors, groups, t2);
  // Bursts start at once, alongside the retracting links, and do not wait for the repaint. An
  // instant swap plays none.
  if (!instant) PulseButtons(changing, bursts, 0);
  const float t3 = ScaleButtons(changing, {1, 1, 1}, t2, instant);
  const float t4 = ExpandLines(GetGroupLines(groups), t3, instant);
  // The target state is recorded now and not when the steps end, so a selection or unlock arriving
  // in mid-animation compares with where the wheel is heading.
  currentColors = colors;
  currentGroups = groups;
  return t4;
}

// An instant step still waits for its delay and only its duration drops to zero: with delay 2 and
// AnimDuration 1 it returns 2 and not 3. The returned time is the same for an empty list.
float MandalaController::ScaleButtons(const std::vector<engine::Ref<engine::Sprite>>& sprites, engine::Vector3 scale,
                                      float delay, bool instant) {
  const float d = instant ? 0.0f : AnimDuration;
  for (const auto& s : sprites)
    if (s) To(Target(s), d, Tweening::OptionList{{"scale", scale}, {"delay", delay}}, kAnimCategory);
  return delay + d;
}

float MandalaController::ToggleLines(const std::vector<engine::Ref<engine::Sprite>>& lines, engine::Vector2 dimensions,
                                     float delay, bool instant) {
  const float d = instant ? 0.0f : AnimDuration;
  for (const auto& l : lines)
    if (l) To(Target(l), d, Tweening::OptionList{{"dimensions", dimensions}, {"delay", delay}}, kAnimCategory);
  return delay + d;
}

float MandalaController::CollapseLines(const std::vector<engine::Ref<engine::Sprite>>& lines, float delay,
                                       bool instant) {
  return ToggleLines(lines, CollapsedLineDimensions, delay, instant);
}

float MandalaController::ExpandLines(const std::vector<engine::Ref<engine::Sprite>>& lines, float delay, bool instant) {
  return ToggleLines(lines, ExpandedLineDimensions, delay, instant);
}

// The colours and groups are copied into the call, but locks are read when it runs, so a character
// locked in the meantime is painted as empty.
float MandalaController::ColorButtons(const Colors& colors, const Groups& groups, float delay) {
  engine::Ref<MandalaController> self = engine::RefTo(*this);
  const std::uint64_t serial = ++repaintsScheduled_;
  DelayedCall(delay, [self, colors, groups, serial](const engine::Value&) {
    MandalaController* me = self.get();
    // If repaint 1 is due in two seconds and an unlock schedules repaint 2 for now, 2 paints first
    // and 1 is then dropped; painting it would bring back the older state.
    if (!me || serial < me->lastRepaint_) return;
    me->lastRepaint_ = serial;
    me->Repaint(colors, groups);
  });
  return delay;
}

void MandalaController::Repaint(const Colors& colors, const Groups& groups) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    const Weights c = colors[i];
    engine::Sprite* button = buttonSprites[i].get();
    if (IsLocked(c)) {
      if (button) button->SetSprite(std::string_view(kLockedSprite));
      continue;  // its links keep their picture
    }
    if (button) button->SetSprite(ButtonSpriteName(c, groups[i]));
    const std::string line = LineSpriteName(c);
    auto paint = [&line](const engine::Ref<engine::Sprite>& s) {
      if (engine::Sprite* sprite = s.get()) sprite->SetSprite(line);
    };
    // Each link takes the colour of the slot at its own end, and the centre slot has two ends, one
    // towards each neighbour.
    if (i == 0) paint(upperLine);
    if (i == 1) paint(upperCenterLine), paint(lowerCenterLine);
    if (i == 2) paint(lowerLine);
  }
}

// The two lists run in parallel, burst k belonging to sprite k. The delay is returned unchanged
// because a burst does not hold up the following step.
float MandalaController::PulseButtons(const std::vector<engine::Ref<engine::Sprite>>& sprites,
                                      const std::vector<const ButtonParticle*>& bursts, float delay) {
  // The records are copied: the list may be reloaded before the call runs.
  std::vector<std::pair<engine::Ref<engine::Sprite>, engine::Ref<engine::GameObject>>> plays;
  for (std::size_t k = 0; k < sprites.size(); ++k)
    plays.emplace_back(sprites[k], k < bursts.size() && bursts[k] ? bursts[k]->particle : nullptr);
  DelayedCall(delay, [plays](const engine::Value&) {
    for (const auto& [sprite, burst] : plays) {
      engine::Sprite* s = sprite.get();
      engine::GameObject* templateObject = burst.get();
      // A pair without its burst template plays no burst.
      if (!s || !templateObject) continue;
      // The copy is placed at the sprite's world position, 10 units lower in z, and its rotation
      // is reset so that it does not keep the template's.
      engine::Ref<engine::GameObject> made =
          engine::Instantiate(*templateObject, s->transform().position() + engine::Vector3(0, 0, -10));
      engine::GameObject* object = made.get();
      if (!object) continue;
      object->transform().SetEulerAngles({0, 0, 0});
      if (auto* system = object->GetComponentInChildren<engine::ParticleSystem>()) system->Play();
    }
  });
  return delay;
}

// One highlighted slot has nothing to be joined to, so links need at least two. Upper and centre
// give both upper links; upper and lower without the centre give just the two outer links.
std::vector<engine::Ref<engine::Sprite>> MandalaController::GetGroupLines(const Groups& groups) const {
  std::vector<engine::Ref<engine::Sprite>> lines;
  int highlighted = 0;
  for (bool g : groups) highlighted += g ? 1 : 0;
  if (highlighted < 2) return lines;
  if (groups[0]) {
    lines.push_back(upperLine);
    if (groups[1]) lines.push_back(upperCenterLine);
  }
  if (groups[2]) {
    lines.push_back(lowerLine);
    if (groups[1]) lines.push_back(lowerCenterLine);
  }
  return lines;
}

// A slot matches when its bits lie wholly inside the target: with the slots showing 1, 2 and 4,
// target 5 gives the indices 0 and 2.
std::vector<int> MandalaController::GetWeightIndices(Weights target) const {
  std::vector<int> indices;
  for (int i = 0; i < kSlots; ++i) {
    const std::int32_t c = Bits(currentColors[static_cast<std::size_t>(i)]);
    if ((c & Bits(target)) == c) indices.push_back(i);
  }
  return indices;
}
