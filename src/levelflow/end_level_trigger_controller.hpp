#pragma once
// The trigger on a level's exit. When its target characters (by default
// all three) stand in its zones and its constraints hold, it ends the level
// once:
//   1. it scores the collected candies (each candy id once, worth its
//      "Candy_<kind>" configuration value) and records the result, in this
//      order: SaveManager.SetScore, the "level_completed" report,
//      SaveManager.UnlockNextLevel, SaveManager.StoreSugar of the reward,
//      and the progress is written at once;
//   2. the pause bar leaves at once, the selector wheel slides away, and
//      the end panel ("MenuFinalFase" under the HUD's "AnchorMiddleCenter")
//      bounces in over a darkening background: the collected candies fly
//      into their slots one after another, a celebration of the world plays,
//      the score counts up with a tick, the sugar meter slides in to count
//      the reward, and "NewRecord" shows on a new best score.
// Its three buttons go on to the next level (back to the selector when it
// is closed or there is none), restart the level or return to the
// selector.
//
// The candies are the pause menu's (every candy registers there); a candy
// gone with its crate is not collected. The world whose next level opens
// is the finished level's, read from its scene name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/model/candy_info.hpp"
#include "game/model/score_info.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

class CameraController;
class CandyController;
class GameMenuController;
class ISugarMeter;
class MandalaController;
class TrophyController;

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class TextMesh;
class Transform;
}  // namespace engine
namespace engine::ui {
class UIItem;
}

class EndLevelTriggerController : public TriggerControllerBase {
 public:
  static constexpr const char* kAnalyticsSource = "End Level Menu";
  static constexpr const char* kTitleObject = "TriggerNomeFase";
  static constexpr const char* kTrophyResource = "HUD/Trofeu";
  static constexpr const char* kAnimationsFolder = "PrefabsAnime/World_{0}/";
  static constexpr const char* kScoreSound = "Score";
  // The celebration's place in the panel.
  static constexpr engine::Vector3 kAnimationPosition{-920, -360, 165};
  // Where the sugar meter slides in to and back out to.
  static constexpr engine::Vector3 kMeterIn{-340, 0, 0};
  static constexpr engine::Vector3 kMeterOut{80, 0, 0};
  static constexpr float kTrophyLift = 40;
  // The panel bounces in from this scale, not from nothing: its shade's
  // collider (which keeps taps off the level) must have a size the physics
  // can hold all along the zoom.
  static constexpr float kZoomStartScale = 0.01f;

  // --- level data ------------------------------------------------------------
  float ZoomInDuration = 1;
  float BackgroundFadeDuration = 5;
  // "BotaoContinue" returns to the selector even when the next level is open.
  bool ShouldGoBackToMenu = false;

  // --- run time ----------------------------------------------------------------
  std::optional<std::string> levelDescName;
  engine::Ref<CameraController> cameraController;
  engine::Ref<GameMenuController> gameMenuController;
  engine::Ref<MandalaController> mandalaController;
  engine::Ref<engine::GameObject> trophyPrefab;
  std::vector<engine::Ref<TrophyController>> trophies;
  engine::Ref<engine::Transform> sugarMeterObject;
  engine::Ref<ISugarMeter> sugarMeter;
  engine::Ref<engine::Transform> endLevelPanel;
  engine::Ref<engine::Sprite> bg;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::Transform> namePanel;
  engine::Ref<engine::TextMesh> nameTextMesh;
  engine::Ref<engine::Transform> trophiesPanel;
  engine::Ref<engine::Transform> trophiesPanelStart;
  engine::Ref<engine::Transform> trophiesPanelEnd;
  engine::Ref<engine::TextMesh> scoreTextMesh;
  engine::Ref<engine::Transform> animContainer;
  engine::Ref<engine::ui::UIItem> continueButton;
  float progress = 0;
  float scoreProgress = 0;

  // --- one run of Execute ----------------------------------------------------------
  int world = 1;
  int score = 0;
  int last = 0;
  Assets::Scripts::Model::ScoreInfo newScore;
  // The candies scored, in the pause menu's order.
  std::vector<engine::Ref<CandyController>> scoredCandies;

  // The score has been counted up (the end of the timeline's count).
  engine::Event<> ScoreShown;

  void OnStarted() override;
  void OnDestroyed() override;
  void Execute() override;

  void OnContinueButtonClick();
  void OnRestartButtonClick();
  void OnBackButtonClick();

  // The candies to score: every live collected candy of the level, each id
  // once, in order.
  static std::vector<engine::Ref<CandyController>> CollectedCandies(const std::vector<engine::Ref<CandyController>>& all);
  // The world of a level scene name ("labFase03" is 1); none for a name of
  // no known world.
  static std::optional<int> WorldOfLevel(const std::string& levelName);
  static engine::Vector3 GetPositionBetween(engine::Vector3 a, engine::Vector3 b, int seguiments, int position);

 private:
  void CreateTrophies();
  TrophyController* CreateTrophy(CandyController& candy);
  void PositionTrophies();
  void AnimateTrophies();
  void ShowEpicAnimation(int world);
  void CountUp();
  void FinishCount();
  void BindClick(const char* path, void (EndLevelTriggerController::*handler)());
  engine::Transform* PanelChild(const char* path) const;

  std::vector<std::pair<engine::Ref<engine::ui::UIItem>, engine::EventToken>> clicks_;
};
