#pragma once
// The level's title intro, played once when the level starts: the name
// board drops onto the middle of the HUD with a bounce, the leaves burst
// and the hit sounds as it lands, it tilts, then falls away below the
// screen; when it is gone the top bar (the pause menu, closed) and the
// character selector wheel come in, and IntroFinished is raised.

#include <string>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "hud/i_level_intro.hpp"

class CameraController;

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class LevelNameTriggerController : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public ILevelIntro {
 public:
  static constexpr const char* kLeavesName = "ExplodeFolha";
  static constexpr const char* kAnchorName = "Offset";
  // How far below the HUD's bottom edge the board falls to.
  static constexpr float kFallBelow = 150.0f;
  // Seconds the selector wheel takes to slide in after the intro.
  static constexpr float kWheelShowTime = 1.0f;

  // --- level data ------------------------------------------------------------
  // The title's term in the language tables ("LEVELS/labFase01"); the
  // board shows its text in the player's language.
  std::string LevelName;
  std::string HitSound = "Batida";
  engine::Ref<engine::GameObject> NameObject;
  float HideDelay = 0;  // kept for the level data; nothing reads it
  float RotateTime = 0;
  float RotateDelay = 0;
  float RotateAngle = 0;
  float FallTime = 0;

  // --- run time ------------------------------------------------------------------
  engine::Ref<engine::ParticleSystem> ExplodeLeaves;
  engine::Ref<CameraController> camController;

  // The board has gone and the HUD comes in.
  engine::Event<> IntroFinished;

  void OnStarted() override;
  void Execute();

  // What a title shows for `levelName`: the term's text in the current
  // language, or the name as written when no table has it (a test level's
  // plain name).
  static std::string DisplayedName(const std::string& levelName);

 private:
  void Finish();
};
