#pragma once
// The character selector wheel ("MandalaSelecao" on the HUD): three round
// buttons stacked upper, centre and lower, one per character, joined by
// connection lines. A click selects that slot's character through the
// characters controller. The wheel follows the selection: the buttons of
// the selected character, or of every member of the selected group, show
// their highlighted picture and the lines between grouped members grow
// out. A change plays as steps of AnimDuration each: the links retract,
// the changing buttons shrink, their pictures change (with a burst), they
// grow back, the new links grow out. A character that cannot be selected
// (locked in a jail, or absent) shows an empty button ("transparente");
// freed, its button pops back with a burst.
//
// The steps are tweens of category "Anim"; a new selection or lock change
// kills them before it starts its own, while repaints and bursts already
// scheduled still run at their times (an older repaint that comes due after
// a newer one has been painted is dropped). Showing and hiding the wheel
// are category "Hide" and do not disturb them.

#include <array>
#include <optional>
#include <vector>

#include "characters/i_character_lock_handler.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/model/weights.hpp"

class CharactersController;
struct CharacterEventArgs;

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class UIItem;
}

class MandalaController : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public ICharacterLockHandler {
 public:
  using Weights = Assets::Scripts::Model::Weights;
  using Colors = std::array<Weights, 3>;
  using Groups = std::array<bool, 3>;

  // A burst played when a slot turns from one character to another.
  struct ButtonParticle {
    static constexpr const char* kPattern = "ParticulaBotao(?<from>Tuxa|Druv|Qub)(?<to>Tuxa|Druv|Qub)";
    Weights from = Weights::Tuxa;
    Weights to = Weights::Tuxa;
    engine::Ref<engine::GameObject> particle;
    // The record of a template named after its pair
    // ("ParticulaBotaoTuxaDruv"); none for any other name.
    static std::optional<ButtonParticle> Load(engine::GameObject& particle);
  };

  static constexpr const char* kParticlesFolder = "HUD/ParticulasBotao";
  static constexpr const char* kAnimCategory = "Anim";
  static constexpr const char* kHideCategory = "Hide";
  static constexpr const char* kLockedSprite = "transparente";
  // Where the wheel rests out of view (local position; z stays).
  static constexpr engine::Vector2 kHiddenPosition{-180, 180};
  static constexpr float kShrunkScale = 0.7f;

  // --- level data ------------------------------------------------------------
  // Optional: an object whose command receiver runs when the upper button
  // is clicked.
  engine::Ref<engine::Transform> TargetCommand;
  float LineHeight = 0;  // kept for the level data; nothing reads them
  float LineWidth = 0;
  engine::Vector2 ExpandedLineDimensions{75, 111};
  engine::Vector2 CollapsedLineDimensions{75, 0};
  float AnimDuration = 1;

  // --- run time ----------------------------------------------------------------
  engine::Ref<engine::Sprite> upperLine, upperCenterLine, lowerLine, lowerCenterLine;
  engine::Ref<engine::ui::UIItem> upperButton, centerButton, lowerButton;
  engine::Ref<engine::Sprite> upperButtonSprite, centerButtonSprite, lowerButtonSprite;
  std::array<engine::Ref<engine::Sprite>, 3> buttonSprites;
  // The characters that cannot be selected now.
  Weights lockedCharacters = static_cast<Weights>(7);
  // The character each slot shows once the wheel is in use.
  Colors mandalaColors{Weights::Tuxa, Weights::Druv, Weights::Qub};
  // The character each slot shows now.
  Colors currentColors{Weights::Tuxa, Weights::Qub, Weights::Druv};
  std::vector<ButtonParticle> particles;
  Groups currentGroups{false, false, false};
  engine::Ref<CharactersController> charactersController;

  // --- engine calls ----------------------------------------------------------------
  void OnStarted() override;
  void OnDestroyed() override;

  void ShowMandala(float duration);
  void HideMandala(float duration);
  void OnCharacterSelected(const CharacterEventArgs& args);
  // Every lock and unlock of a character (its IsLocked setter).
  void HandleCharacterUnlocked(Weights weight) override;
  // The click of slot `colorIndex` (0 upper, 1 centre, 2 lower).
  void SelectCharacter(int colorIndex);
  void SelectNextCharacter();
  void SelectPreviousCharacter();
  void SelectTuxa();
  void SelectDruv();
  void SelectQub();
  void ExecuteCommand();
  void RefreshLockedCharacters();

  // --- animation steps, each returning when it ends (seconds from now) ---------------
  float SwapButtons(const Colors& colors, const Groups& groups, float delay, bool instant);
  float ScaleButtons(const std::vector<engine::Ref<engine::Sprite>>& sprites, engine::Vector3 scale, float delay,
                     bool instant);
  float ColorButtons(const Colors& colors, const Groups& groups, float delay);
  float PulseButtons(const std::vector<engine::Ref<engine::Sprite>>& sprites,
                     const std::vector<const ButtonParticle*>& bursts, float delay);
  float ToggleLines(const std::vector<engine::Ref<engine::Sprite>>& lines, engine::Vector2 dimensions, float delay,
                    bool instant);
  float CollapseLines(const std::vector<engine::Ref<engine::Sprite>>& lines, float delay, bool instant);
  float ExpandLines(const std::vector<engine::Ref<engine::Sprite>>& lines, float delay, bool instant);
  std::vector<engine::Ref<engine::Sprite>> GetGroupLines(const Groups& groups) const;
  // The slots whose character is part of `target`.
  std::vector<int> GetWeightIndices(Weights target) const;

  // The sprite a slot shows for a character (what the repaint writes).
  static std::string ButtonSpriteName(Weights character, bool highlighted);
  static std::string LineSpriteName(Weights character);

 private:
  void MoveTo(engine::Vector2 position, float duration);
  void Repaint(const Colors& colors, const Groups& groups);
  void SelectSlotOf(Weights character);
  void SelectStep(bool forward);
  const ButtonParticle* Burst(Weights from, Weights to) const;
  bool IsLocked(Weights character) const;
  std::vector<engine::Ref<engine::Sprite>> AllLines() const;

  engine::EventToken selectedToken_;
  std::vector<std::pair<engine::Ref<engine::ui::UIItem>, engine::EventToken>> clicks_;
  // Repaints are numbered as they are scheduled; one older than the last
  // painted is dropped.
  std::uint64_t repaintsScheduled_ = 0;
  std::uint64_t lastRepaint_ = 0;
};
