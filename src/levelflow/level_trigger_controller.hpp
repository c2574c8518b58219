#pragma once
// The trigger at the far end of a section. When the characters it waits for
// stand in its zones (and its constraints hold) it opens the next camera
// section, sends the camera there, sets the checkpoint and walks every
// character it counted to its spot in the new section: the zone's child
// named after the character ("Tuxa", "Druv", "Qub", "FatQub").
//
// With an arrow (Indicator Left or Right) it first shows that HUD arrow and
// waits for the player to tap it; the tap reports the puzzle just solved
// and then opens the section. An arrow trigger that stays on shows its
// arrow whenever the condition rises and hides it when the condition
// falls; one that switched itself off on firing keeps its arrow up until
// it is tapped.

#include <cstdint>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

class CameraController;
class InputController;
class SectionsController;

namespace engine::ui {
class UIItem;
}

class LevelTriggerController : public TriggerControllerBase {
 public:
  enum class Indicators : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
  };

  static constexpr const char* kLeftIndicatorName = "GoLeftIndicator";
  static constexpr const char* kRightIndicatorName = "GoRightIndicator";

  // --- level data ----------------------------------------------------------------
  std::int32_t SectionId = 0;
  bool ShouldMoveCamera = true;
  bool ShouldSetCheckpoint = true;
  // A tap on the arrow switches the trigger off.
  bool DeactivateOnIndicator = false;
  Indicators Indicator = Indicators::None;
  // The camera's travel speed, world units per second.
  float TransitionSpeed = 500;
  // The camera sweeps over a wide section on the way.
  bool ShouldMakeTour = false;
  // Where the view ends up inside the section, 0 (bottom) to 1 (top).
  float CameraHeight = 0.5f;

  // --- run time ------------------------------------------------------------------------
  engine::Ref<SectionsController> sectionsController;
  engine::Ref<CameraController> cameraController;
  engine::Ref<InputController> inputController;
  engine::Ref<engine::ui::UIItem> goLeft;
  engine::Ref<engine::ui::UIItem> goRight;
  // The arrow this trigger uses (none for None).
  engine::Ref<engine::ui::UIItem> goItem;

  void OnStarted() override;
  void OnDestroyed() override;
  void Execute() override;
  void OnInvalidate() override;

  void ShowIndicator();
  void OnIndicatorClick();
  // Opens the section, moves the camera, sets the checkpoint and walks the
  // characters in.
  void UnlockLevel();

  // Whether the arrow's click is being listened to.
  bool IndicatorSubscribed() const { return clickSubscribed_; }

 private:
  void HideIndicator();
  void WalkCharactersIn();

  engine::EventToken clickToken_;
  bool clickSubscribed_ = false;
  // What the zones held when the trigger fired: an arrow may be tapped
  // after the characters have walked out again.
  std::vector<ZoneCount> weightsWhenFired_;
};
