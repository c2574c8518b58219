#pragma once
// The selector scene's flow controller, on its main camera. The scene is
// one large flat picture holding the main menu, the world selection with
// the level cards and the strip on which the intro movie and the credits
// play; this behaviour moves the camera between their rectangles, zooms
// every camera of the scene together, runs the five menu states with
// their entry and back actions, turns the pointer into camera drags and
// into presses of the picture's UI items, hides the scene behind a cover
// until the camera is in place, slides the sugar meter in and out and
// performs the sugar-paid unlocks of a level and of a world.
//
// The back key runs the top entry of the back stack without removing it:
// an open pop-up pushes its own toggle there (and removes that entry, not
// whichever stands on top, when it closes); the bottom entry is GoBack,
// the current state's back action, and is never removed.
//
// Presses: the buttons camera (the anchored buttons, the pop-ups) carries
// the UI toolkit's camera marker, so the toolkit presses those items
// itself; the items of the picture are pressed by this behaviour only once
// it has told a tap from a drag. A press held longer than 0.2 s presses
// its item at once and follows the finger; a quick tap is replayed after
// the lift (SimulateClick); a press that travels more than DragEpslon
// screen pixels drags the camera instead.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/touch.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "menus/click_bindings.hpp"
#include "tween/easing/ease.hpp"

namespace engine {
class Camera;
class GameObject;
class Object;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class UIItem;
struct UITouch;
}  // namespace engine::ui

class ConfigMenuController;
class IPopUpWindow;
class IWorldSelection;
class MovieController;

class CameraMenuController : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  enum class CameraStates : int {
    MainMenu = 0,
    Movie = 1,
    Credits = 2,
    WorldSelection = 3,
    LevelSelection = 4,
  };

  using ReturnAction = std::function<void()>;
  using EasePtr = std::shared_ptr<const Tweening::Easing::Ease>;

  // --- fixed names of the scene ---------------------------------------------------
  static constexpr const char* kButtonsCameraName = "CameraBotoes";
  static constexpr const char* kTargetName = "CameraTarget";
  static constexpr const char* kMovingSpritesName = "SpritesMoveis";
  static constexpr const char* kIntroName = "VideoIntro";
  static constexpr const char* kCreditsName = "Creditos";
  static constexpr const char* kSawMovieKey = "SawMovie";
  static constexpr const char* kWorldKey = "World";
  static constexpr const char* kUnlockLevelKey = "UnlockLevel";
  static constexpr const char* kUnlockWorldKey = "UnlockWorld";
  static constexpr int kDefaultUnlockLevelCost = 1000;
  static constexpr int kDefaultUnlockWorldCost = 1500;

  // --- timings and places -----------------------------------------------------------
  static constexpr double kPressDelay = 0.2;      // a held press becomes a press of its item
  static constexpr double kReplayedTapHold = 0.25;
  static constexpr double kStateMotion = 1;       // every state entry moves and zooms over 1 s
  static constexpr double kStripMotion = 3;       // ... and over 3 s to the movie strip
  static constexpr float kMainMenuZoom = 0.95f;
  static constexpr float kLevelSelectionZoom = 0.8f;
  static constexpr float kNarrowScreenZoom = 1.25f;
  static constexpr float kSugarMeterShownX = -425;
  static constexpr float kSugarMeterHiddenX = -80;
  static constexpr double kSugarMeterSlide = 0.5;
  static constexpr float kGearSpeed = 60;           // degrees per second while the drawer is out
  static constexpr float kMainMenuSpritesAway = 350;
  // The longest the cover waits for GameContext::ForceSplashScreen to end.
  static constexpr double kForcedCoverLimit = 5;
  static constexpr int kSyntheticFinger = 9999;

  // --- scene data ------------------------------------------------------------------
  engine::Rect MainMenuBoundaries;
  engine::Vector2 mainMenuposition;
  engine::Rect WorldSelectionBoundaries;
  engine::Rect MovieBoundaries;
  // Screen pixels a press must travel to become a drag; a tenth of it, in
  // world units, is how near the camera comes to its target.
  double DragEpslon = 20;
  // The fraction of the remaining distance the camera covers per second.
  float SmoothFactor = 8;
  engine::Ref<engine::Transform> sugarMeter;

  // --- run time ----------------------------------------------------------------------
  engine::Vector3 lastMousePosition;
  engine::Vector3 mouseLandPosition;
  engine::Vector3 cursorPosition;
  bool isDragging = false;
  bool isPressing = false;
  engine::Ref<engine::Transform> target;
  engine::Rect boundaries;
  bool isFollowingTarget = false;
  std::vector<engine::Ref<engine::Camera>> cameras;
  engine::Ref<engine::ui::UIItem> clickedItem;
  double clickedTime = 0;
  CameraStates currentSate = CameraStates::MainMenu;
  bool isZooming = false;
  float zoomCorrection = 1;
  float currentZoom = 1;

  engine::Ref<MovieController> movie;
  engine::Ref<MovieController> credits;
  engine::Ref<ConfigMenuController> configMenu;
  engine::Ref<engine::GameObject> quitPopup;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> quitButton;
  engine::Ref<engine::GameObject> configButton;
  engine::Ref<engine::GameObject> achievementsButton;
  engine::Ref<engine::GameObject> movieButton;
  engine::Ref<engine::Transform> gear;
  engine::Ref<engine::GameObject> splash;
  engine::Ref<engine::Sprite> splashSprite;
  engine::Ref<engine::Transform> mainMenuSprites;

  // --- engine calls -------------------------------------------------------------------
  void OnCreated() override;
  void OnStarted() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  // --- the flow --------------------------------------------------------------------------
  // Enters a state (its entry actions, then the state is current); dropped
  // while a zoom runs.
  void SetState(CameraStates state);
  CameraStates CurrentState() const { return currentSate; }
  // The current state's back action.
  void GoBack();
  // "BotaoPlay": the world selection once the intro was seen, else the
  // intro.
  void SetSateMovieOrWorldSelection();

  // --- the back stack ------------------------------------------------------------------
  // Pushes an action. `owner` (optional) ties it to a scene object: the
  // entry is skipped once its owner is gone and PopReturnAction(owner)
  // removes it; `name` is what the log shows.
  void PushReturnAction(ReturnAction action, std::string name = {}, const engine::Object* owner = nullptr);
  // Pops the top entry; the bottom GoBack stays.
  void PopReturnAction();
  // Removes the topmost entry pushed by `owner`, wherever it stands; none
  // pushed by it: nothing.
  void PopReturnAction(const engine::Object& owner);
  // Runs the top live entry without removing it (the back key).
  void RunReturnAction();
  std::size_t ReturnActionCount() const { return returnActionStack.size(); }
  std::string TopReturnActionName() const;

  // --- the unlocks -------------------------------------------------------------------------
  // The prices, read from the configuration at each use.
  int UnlockLevelCost() const;
  int UnlockWorldCost() const;
  // Spends the level price and opens the next level of the world picked
  // in the world selection; then writes the save and sets the cards up.
  void UnlockLevel();
  // Spends the world price and opens the first level of the world the
  // world selection asks for; then writes the save and sets the cards up.
  void UnlockWorld();

  // --- the camera ------------------------------------------------------------------------
  void GoToMainMenu(float duration);
  void GoToWorldSelection(bool shouldCenter, float duration);
  void GoToMovie();
  void GoToCredits();
  void GoToBoundaries(engine::Rect bound, float duration, bool shouldCenter,
                      const engine::Vector2* gotoPosition = nullptr);
  // Zooms every camera to zoom x zoomCorrection; no ease: the tween
  // engine's default.
  void Zoom(float zoom, float duration, EasePtr ease = nullptr);
  void EnableSugarMeter();
  void DisableSugarMeter();
  void EnableBackButton();
  void DisableBackButton();
  // The world rectangle the camera shows now.
  engine::Rect GetCamBoundaries() const;
  // Pushes the target back so that the view, with the camera at the
  // target, stays inside `boundaries` (the right and top edges win).
  void ClampTargetToBoundaries();
  // Moves the camera toward the target by SmoothFactor x the frame time of
  // the distance (at most all of it), until less than DragEpslon / 10 is
  // left.
  void FollowTarget();
  // Moves the target by a distance in screen pixels.
  void MoveTarget(engine::Vector3 ds);
  // The picture's UI item under the pointer, as this camera sees it.
  engine::ui::UIItem* RaycastUIItem() const;
  bool ValidateUIPressed() const;
  bool ValidateDragDistance() const;
  // Replays a short tap on the item: press, a still frame, release 0.25 s
  // later.
  engine::Routine SimulateClick(engine::Ref<engine::ui::UIItem> item, engine::Vector2 mousePosition);

  // Opens the quit window when the scene has one (the back key on the main
  // menu asks before it quits); without one, quits.
  void OnQuitButtonClick();
  // Whether the opening routine has lifted the cover.
  bool IsCoverLifted() const { return coverLifted_; }

 private:
  struct ReturnEntry {
    ReturnAction action;
    std::string name;
    bool owned = false;
    engine::Ref<engine::Object> owner;
  };

  engine::Camera* OwnCamera() const;
  void FindSceneParts();
  void BindClick(engine::GameObject* at, void (CameraMenuController::*handler)());
  void BindClick(engine::GameObject* at, const std::function<void(CameraMenuController&)>& handler);
  void BuildCameras();
  void ApplyZoomCorrection();
  engine::Routine Opening();
  void PlaceAtStart();

  // Pointer states.
  void ReadPointer();
  void FingerDown();
  void FingerStay();
  void FingerUp();
  // A synthetic touch record (finger 9999).
  static engine::ui::UITouch MakeTouch(engine::TouchPhase phase, engine::Vector2 position, engine::Vector2 delta,
                                       float time);

  void QuitOrAsk();
  void SetupWorldSelection();
  IWorldSelection* WorldSelectionOf() const;
  void OnPlayerDataLoaded();
  void StopStripThenMainMenu(MovieController* strip);

  std::vector<ReturnEntry> returnActionStack;
  menus::ClickBindings clicks_;
  engine::EventToken playerDataToken_;
  bool playerDataSubscribed_ = false;
  bool coverLifted_ = false;
};

const char* ToString(CameraMenuController::CameraStates state);
