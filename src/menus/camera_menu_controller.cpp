/*
 * Moves one camera between the areas of a menu scene and keeps the zoom, film strips, back button
 * and sugar meter in step. OnCreated finds and binds the parts, then Opening places the camera and
 * lifts the cover; later changes go through SetState. The moves and zooms are tweens whose
 * callbacks set isFollowingTarget again and clear isZooming. Between moves OnLateFrame keeps the
 * target inside the current area and lets the camera trail it. The back key runs the top of a
 * stack whose bottom entry is GoBack.
 */
#include "menus/camera_menu_controller.hpp"

#include <algorithm>
#include <cmath>

#include "cutscenes/movie_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/configs.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "menus/config_menu_controller.hpp"
#include "menus/i_pop_up_window.hpp"
#include "menus/i_world_selection.hpp"
#include "menus/scene_parts.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"

namespace {

using Assets::Scripts::Core::GameContext;
using Assets::Scripts::Core::MenuBoundaries;
using Assets::Scripts::Managers::Configs;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using States = CameraMenuController::CameraStates;

constexpr const char* kSpritesCategory = "Sprites";
constexpr const char* kBoundariesCategory = "Boundaries";

engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

// A null ease becomes an empty value under the same key, so callers can pass an optional ease
// without building a different list.
Tweening::OptionList::value_type EaseOption(const CameraMenuController::EasePtr& ease) {
  return {"ease", ease ? engine::Value::Box(std::const_pointer_cast<Tweening::Easing::Ease>(ease)) : engine::Value()};
}

}  // namespace

const char* ToString(CameraMenuController::CameraStates state) {
  switch (state) {
    case States::MainMenu:
      return "MainMenu";
    case States::Movie:
      return "Movie";
    case States::Credits:
      return "Credits";
    case States::WorldSelection:
      return "WorldSelection";
    case States::LevelSelection:
      return "LevelSelection";
  }
  // Reached just for a value outside the enum, since each named state returns above.
  return "?";
}

// --- creation ---------------------------------------------------------------------------

void CameraMenuController::OnCreated() {
  returnActionStack.clear();
  // This entry must go in first: the pop methods treat index 0 as permanent, so the back key keeps
  // a meaning when no window has pushed an action.
  PushReturnAction([this] { GoBack(); }, "GoBack");

  // Has to come before the SaveManager is fetched on the next step.
  Managers::RegisterManagers();
  // One handler, dropped with the scene: a later scene's save loads never
  // reach a menu that is gone.
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  playerDataToken_ = Managers::Get<SaveManager>().PlayerDataLoaded.Subscribe([self](const std::string&) {
    if (auto* me = self.get()) me->OnPlayerDataLoaded();
  });
  playerDataSubscribed_ = true;

  // The cover fade and the camera's following advance by deltaTime, so a time scale left at 0 by
  // an earlier scene would hold them still.
  engine::Time::SetTimeScale(1);
  // Fills the Refs that the button bindings below read; binding first would find no buttons.
  FindSceneParts();

  // The target follows the drags in world space, apart from the camera.
  if (engine::Transform* t = transform().Find(kTargetName)) {
    target = engine::RefTo(*t);
    // As a child of the camera the target would move along with it, and the distance FollowTarget
    // closes would never shrink.
    t->SetParent(nullptr, true);
  } else {
    engine::log::Error("CameraMenuController '{}': no \"{}\" under the camera", gameObject().Path(), kTargetName);
  }

  BindClick(menus::FindChild(mainMenuSprites.get(), "BotaoPlay"), &CameraMenuController::SetSateMovieOrWorldSelection);
  BindClick(movieButton.get(), [](CameraMenuController& me) { me.SetState(States::Movie); });
  BindClick(menus::FindChild(mainMenuSprites.get(), "BotaoCredito"),
            [](CameraMenuController& me) { me.SetState(States::Credits); });
  BindClick(backButton.get(), &CameraMenuController::GoBack);
  BindClick(quitButton.get(), &CameraMenuController::OnQuitButtonClick);
  if (ConfigMenuController* drawer = configMenu.get())
    BindClick(configButton.get(), [ref = engine::RefTo(*drawer)](CameraMenuController&) {
      if (auto* d = ref.get()) d->OpenMenu();
    });

  Prefs().SetInt(kSawMovieKey, 1);

  for (auto [name, slot] : {std::pair{kIntroName, &movie}, std::pair{kCreditsName, &credits}}) {
    engine::GameObject* strip = menus::FindObject(gameObject().scene(), name);
    if (!strip) {
      engine::log::Error("CameraMenuController: the scene has no \"{}\"", name);
      continue;
    }
    *slot = engine::RefTo(strip->GetComponent<MovieController>());
    // Both strips start hidden; GoToMovie and GoToCredits switch theirs on when needed.
    strip->SetActive(false);
  }

  // The list has to exist before ApplyZoomCorrection, which writes the factor to each camera in
  // it.
  BuildCameras();
  ApplyZoomCorrection();
}

void CameraMenuController::FindSceneParts() {
  engine::Scene& scene = gameObject().scene();
  engine::GameObject* buttons = menus::FindObject(scene, kButtonsCameraName);
  if (!buttons) engine::log::Error("CameraMenuController: the scene has no \"{}\"", kButtonsCameraName);
  engine::Transform* anchors = buttons ? &buttons->transform() : nullptr;

  if (engine::GameObject* cover = menus::FindChild(anchors, "MiddleCenter/Splash")) {
    splash = engine::RefTo(*cover);
    splashSprite = engine::RefTo(cover->GetComponent<engine::Sprite>());
    // Shown at once, so the cover is up while Opening puts the camera in place behind it.
    cover->SetActive(true);
  }
  if (engine::GameObject* drawer = menus::FindChild(anchors, "UpperLeft/MenuConfig"))
    configMenu = engine::RefTo(drawer->GetComponent<ConfigMenuController>());
  if (engine::GameObject* quit = menus::FindChild(anchors, "LowerLeft/BotaoSair")) quitButton = engine::RefTo(*quit);
  if (engine::GameObject* back = menus::FindChild(anchors, "LowerLeft/BotaoVolta")) backButton = engine::RefTo(*back);
  if (engine::GameObject* window = menus::FindChild(anchors, "MiddleCenter/PopUpExit")) quitPopup = engine::RefTo(*window);

  engine::GameObject* sprites = menus::FindObject(scene, kMovingSpritesName);
  // A missing parent is passed on as null, so a scene without the moving sprites ends in the same
  // error as one without the child.
  engine::GameObject* home = menus::FindChild(sprites ? &sprites->transform() : nullptr, "Inicio");
  if (!home) engine::log::Error("CameraMenuController: the scene has no \"{}/Inicio\"", kMovingSpritesName);
  mainMenuSprites = home ? engine::RefTo(home->transform()) : nullptr;
  if (engine::GameObject* config = menus::FindChild(home ? &home->transform() : nullptr, "BotaoConfig")) {
    configButton = engine::RefTo(*config);
    if (engine::Transform* g = config->transform().Find("Engrenagem")) gear = engine::RefTo(*g);
  }
  if (engine::GameObject* a = menus::FindChild(mainMenuSprites.get(), "BotaoAchievements"))
    achievementsButton = engine::RefTo(*a);
  if (engine::GameObject* m = menus::FindChild(mainMenuSprites.get(), "BotaoMovie")) movieButton = engine::RefTo(*m);
}

void CameraMenuController::BindClick(engine::GameObject* at, void (CameraMenuController::*handler)()) {
  BindClick(at, [handler](CameraMenuController& me) { (me.*handler)(); });
}

void CameraMenuController::BindClick(engine::GameObject* at, const std::function<void(CameraMenuController&)>& handler) {
  engine::ui::UIItem* item = at ? at->GetComponent<engine::ui::UIItem>() : nullptr;
  // The click handler checks its Ref first, so a click that arrives after this menu is gone is
  // ignored.
  clicks_.Bind(item, [self = engine::RefTo(*this), handler] {
    if (auto* me = self.get()) handler(*me);
  });
}

engine::Camera* CameraMenuController::OwnCamera() const { return GetComponent<engine::Camera>(); }

void CameraMenuController::BuildCameras() {
  cameras.clear();
  // The own camera comes first, followed by those on direct children; cameras deeper down are not
  // collected and so do not zoom.
  if (engine::Camera* own = OwnCamera()) cameras.push_back(engine::RefTo(*own));
  for (engine::Transform* child : transform().children())
    if (auto* c = child->gameObject().GetComponent<engine::Camera>()) cameras.push_back(engine::RefTo(*c));
}

void CameraMenuController::ApplyZoomCorrection() {
  engine::Camera* own = OwnCamera();
  if (!own) return;
  // Every screen narrower than 2:1 (portrait ones too) sees the picture a
  // little closer.
  const float h = own->pixelHeight();
  // The division is between whole numbers: 1920 by 1080 gives 1 and counts as narrow, 2160 by 1080
  // gives 2 and does not, and 1080 by 1920 gives 0. A height of 0 also gives 0, and max keeps a
  // height below 1 from dividing by zero.
  const int quotient = h > 0 ? static_cast<int>(own->pixelWidth()) / std::max(1, static_cast<int>(h)) : 0;
  zoomCorrection = quotient < 2 ? kNarrowScreenZoom : 1.0f;
  for (const auto& c : cameras)
    if (engine::Camera* cam = c.get()) cam->SetZoomFactor(zoomCorrection);
}

void CameraMenuController::OnStarted() {
  // The three flags can hide a button but do not show one: a button that is already inactive stays
  // so when its flag is set.
  if (!GameContext::MenuConfigEnabled && configButton) configButton->SetActive(false);
  if (!GameContext::QuitButtonEnabled && quitButton) quitButton->SetActive(false);
  if (!GameContext::AchievementsEnabled && achievementsButton) achievementsButton->SetActive(false);
  StartRoutine(Opening());
}

void CameraMenuController::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  // The managers may already be gone when the scene is torn down, so they are asked for just while
  // initialized.
  if (playerDataSubscribed_ && Managers::IsInitialized())
    Managers::Get<SaveManager>().PlayerDataLoaded.Unsubscribe(playerDataToken_);
  playerDataSubscribed_ = false;
  clicks_.Clear();
}

// --- the opening --------------------------------------------------------------------------

void CameraMenuController::PlaceAtStart() {
  // The value was recorded by the last area change, so a menu that is loaded again opens where the
  // player left it. The state is assigned directly here, without SetState, because the placing
  // uses a duration of 0 for the zoom and for the main menu and world areas.
  switch (GameContext::MenuBoundaries) {
    case MenuBoundaries::Movie:
      // Unlike the other two cases this move is not instant: GoToMovie travels for kStripMotion.
      GoToMovie();
      EnableBackButton();
      Zoom(1, 0);
      currentSate = States::Movie;
      break;
    case MenuBoundaries::WorldSelection:
      GoToWorldSelection(false, 0);
      EnableBackButton();
      Zoom(1, 0);
      currentSate = States::WorldSelection;
      break;
    default:
      GoToMainMenu(0);
      DisableBackButton();
      Zoom(kMainMenuZoom, 0);
      currentSate = States::MainMenu;
      break;
  }
}

engine::Routine CameraMenuController::Opening() {
  co_await engine::WaitFrames(1);
  PlaceAtStart();
  isFollowingTarget = false;
  co_await engine::WaitSeconds(1);
  isFollowingTarget = true;

  // A build may hold the cover while it shows something of its own; never
  // for ever.
  const double holdStart = engine::Time::realtimeSinceStartup();
  // The limit is measured in real time, so it runs out even when game time stands still.
  while (GameContext::ForceSplashScreen) {
    if (engine::Time::realtimeSinceStartup() - holdStart >= kForcedCoverLimit) {
      engine::log::Warning("CameraMenuController: the cover was held for {} s; lifting it", kForcedCoverLimit);
      break;
    }
    co_await engine::WaitFrames(1);
  }

  // The cover darkens and vanishes in half a second.
  if (engine::Sprite* cover = splashSprite.get()) {
    engine::Color c = cover->color();
    float alpha = 1;
    while (alpha > 0) {
      // Two units per second: a frame of 0.02 s takes off 0.04, so an opaque cover is gone after
      // about 25 frames.
      const float step = 2 * static_cast<float>(engine::Time::deltaTime());
      c = {c.r - step, c.g - step, c.b - step, c.a - step};
      // Looked up again on each pass, because the sprite may be destroyed while the routine waits
      // for the next frame.
      if (engine::Sprite* s = splashSprite.get()) {
        s->SetColor(c);
        alpha = s->alpha();
      } else {
        break;
      }
      co_await engine::WaitFrames(1);
    }
  }
  if (splash) splash->SetActive(false);
  coverLifted_ = true;
  EnableSugarMeter();
}

// --- every frame ---------------------------------------------------------------------------

void CameraMenuController::OnLateFrame() {
  // An open drawer takes over the frame: the gear turns, while the back key, the pointer and the
  // following are skipped by the return.
  if (ConfigMenuController* drawer = configMenu.get(); drawer && drawer->IsOpen) {
    if (engine::Transform* g = gear.get())
      g->Rotate({0, 0, kGearSpeed * static_cast<float>(engine::Time::deltaTime())});
    return;
  }
  if (engine::Input::Get().backKeyDown()) RunReturnAction();
  ReadPointer();
  if (isFollowingTarget) {
    // Clamping comes first, so the camera is not drawn towards a target position outside the area.
    ClampTargetToBoundaries();
    FollowTarget();
  }
}

// --- the flow ---------------------------------------------------------------------------------

void CameraMenuController::SetState(CameraStates state) {
  // A request made during a zoom is dropped, not queued, and currentSate stays as it was.
  if (isZooming) return;
  switch (state) {
    case States::MainMenu:
      GoToMainMenu(kStateMotion);
      Zoom(kMainMenuZoom, kStateMotion);
      DisableBackButton();
      EnableSugarMeter();
      break;
    case States::Movie:
      EnableBackButton();
      GoToMovie();
      Zoom(1, kStateMotion);
      DisableSugarMeter();
      break;
    case States::Credits:
      DisableSugarMeter();
      EnableBackButton();
      GoToCredits();
      Zoom(1, kStateMotion);
      break;
    case States::WorldSelection:
      EnableBackButton();
      // Clears the world selection before the camera heads for it; the level selection case keeps
      // what was picked.
      if (IWorldSelection* w = WorldSelectionOf()) w->Clear();
      GoToWorldSelection(false, kStateMotion);
      Zoom(1, kStateMotion);
      EnableSugarMeter();
      break;
    case States::LevelSelection:
      EnableBackButton();
      // Levels share the worlds' area, so the two states differ in zoom and ease and not in where
      // the camera may go.
      GoToWorldSelection(false, kStateMotion);
      Zoom(kLevelSelectionZoom, kStateMotion, Tweening::Easing::Sine::easeInOut());
      EnableSugarMeter();
      break;
  }
  // Set when the motion starts, not when it ends; until then isZooming keeps another SetState from
  // acting on it.
  currentSate = state;
}

void CameraMenuController::GoBack() {
  engine::log::Info("{}", ToString(currentSate));
  switch (currentSate) {
    case States::MainMenu:
      QuitOrAsk();
      break;
    case States::Movie:
      StopStripThenMainMenu(movie.get());
      break;
    case States::Credits:
      StopStripThenMainMenu(credits.get());
      break;
    case States::WorldSelection:
      SetState(States::MainMenu);
      break;
    case States::LevelSelection:
      // Goes up one level at a time: from the levels to the worlds, and from there to the main
      // menu on the next press.
      SetState(States::WorldSelection);
      break;
  }
}

void CameraMenuController::StopStripThenMainMenu(MovieController* strip) {
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  auto back = [self] {
    if (auto* me = self.get()) me->SetState(States::MainMenu);
  };
  // A visible strip is left through StopMovie, which gets the state change as its callback. A
  // missing or hidden strip has nothing to stop, so the change is made directly.
  if (strip && strip->gameObject().activeInHierarchy())
    strip->StopMovie(back);
  else
    back();
}

void CameraMenuController::SetSateMovieOrWorldSelection() {
  // OnCreated has already stored 1, so the play button goes to the worlds; the movie is the branch
  // for any other stored value.
  SetState(Prefs().GetInt(kSawMovieKey, 0) == 1 ? States::WorldSelection : States::Movie);
}

void CameraMenuController::OnQuitButtonClick() {
  engine::GameObject* window = quitPopup.get();
  IPopUpWindow* popUp = window ? window->GetComponent<IPopUpWindow>() : nullptr;
  if (popUp) {
    // Toggling lets the same button, or the back key in the main menu, close the window again.
    popUp->ToggleWindow();
  } else {
    engine::log::Info("CameraMenuController: no quit window; quitting");
    engine::Runtime::Instance().Quit();
  }
}

void CameraMenuController::QuitOrAsk() { OnQuitButtonClick(); }

// --- the back stack -------------------------------------------------------------------------------

void CameraMenuController::PushReturnAction(ReturnAction action, std::string name, const engine::Object* owner) {
  // The name serves the log and TopReturnActionName; entries are removed by position or by owner,
  // so names may repeat.
  if (name.empty()) name = owner ? owner->TypeName() : "action";
  engine::log::Info("push return action {}", name);
  // Whether there was an owner is stored beside the Ref. An empty Ref alone could not tell an
  // entry that never had an owner from one whose owner is gone, and RunReturnAction drops just the
  // latter.
  ReturnEntry entry{std::move(action), std::move(name), owner != nullptr, {}};
  // shared_from_this needs an owner that a shared_ptr already holds, so PushReturnAction must not
  // be called from an owner's constructor.
  if (owner) entry.owner = engine::Ref<engine::Object>(std::const_pointer_cast<engine::Object>(owner->shared_from_this()));
  returnActionStack.push_back(std::move(entry));
}

void CameraMenuController::PopReturnAction() {
  // The bottom entry is the state's own back action and stays.
  if (returnActionStack.size() <= 1) return;
  engine::log::Info("pull return action {}", returnActionStack.back().name);
  returnActionStack.pop_back();
}

void CameraMenuController::PopReturnAction(const engine::Object& owner) {
  // Searches from the top down and stops before index 0: with 3 entries it tests 2, then 1. One
  // call removes one entry, the newest of that owner, even when others lie above it.
  for (std::size_t i = returnActionStack.size(); i-- > 1;) {
    if (returnActionStack[i].owned && returnActionStack[i].owner == &owner) {
      engine::log::Info("pull return action {}", returnActionStack[i].name);
      returnActionStack.erase(returnActionStack.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void CameraMenuController::RunReturnAction() {
  // Entries whose owner went away with its object are dropped first.
  while (returnActionStack.size() > 1 && returnActionStack.back().owned && !returnActionStack.back().owner)
    returnActionStack.pop_back();
  if (returnActionStack.empty()) return;
  // Copied before the call, because the action may pop its own entry and would otherwise destroy
  // the function while it runs. Running does not remove the entry; whoever pushed it has to pop
  // it.
  ReturnAction action = returnActionStack.back().action;
  if (action) action();
}

std::string CameraMenuController::TopReturnActionName() const {
  return returnActionStack.empty() ? std::string() : returnActionStack.back().name;
}

// --- the unlocks ------------------------------------------------------------------------------------

int CameraMenuController::UnlockLevelCost() const { return Configs::GetInt(kUnlockLevelKey, kDefaultUnlockLevelCost); }

// The configured value wins; the constant is the fallback handed to the lookup.
int CameraMenuController::UnlockWorldCost() const { return Configs::GetInt(kUnlockWorldKey, kDefaultUnlockWorldCost); }

void CameraMenuController::UnlockLevel() {
  const int world = Prefs().GetInt(kWorldKey, 0);
  // No world picked: there is no level to open, so nothing is spent.
  if (GameContext::GetWorldPrefix(world).empty()) {
    engine::log::Warning("CameraMenuController: no world picked ({}); the level unlock does nothing", world);
    return;
  }
  SaveManager& save = Managers::Get<SaveManager>();
  // The payment comes first and decides: when ConsumeSugar returns false nothing is unlocked, yet
  // the save is still flushed and the selection set up again.
  if (save.ConsumeSugar(UnlockLevelCost())) save.UnlockNextLevel(world, std::nullopt, false);
  save.Flush();
  SetupWorldSelection();
}

void CameraMenuController::UnlockWorld() {
  IWorldSelection* selection = WorldSelectionOf();
  const int world = selection ? selection->GetWorldToUnlock() : 0;
  const std::string prefix = GameContext::GetWorldPrefix(world);
  // Leaves before ConsumeSugar, so no sugar is spent on a world that has no prefix.
  if (prefix.empty()) return;
  SaveManager& save = Managers::Get<SaveManager>();
  // Opening a world means unlocking its first level, whose name is the prefix with Fase01 added: a
  // prefix of Abc gives AbcFase01.
  if (save.ConsumeSugar(UnlockWorldCost())) save.UnlockLevel(prefix + "Fase01");
  save.Flush();
  SetupWorldSelection();
}

IWorldSelection* CameraMenuController::WorldSelectionOf() const {
  // Searched by name at each call and not kept, so callers must be ready for null when the scene
  // has no such object.
  engine::GameObject* g = menus::FindObject(gameObject().scene(), IWorldSelection::kObjectName);
  return g ? g->GetComponent<IWorldSelection>() : nullptr;
}

void CameraMenuController::SetupWorldSelection() {
  if (IWorldSelection* w = WorldSelectionOf()) w->Setup();
}

void CameraMenuController::OnPlayerDataLoaded() { SetupWorldSelection(); }

// --- the camera ------------------------------------------------------------------------------------------

engine::Rect CameraMenuController::GetCamBoundaries() const {
  const engine::Camera* camera = OwnCamera();
  if (!camera) return {};
  // Two opposite corners of the viewport are enough for the rectangle; taking the smaller and
  // larger coordinate of each axis keeps it valid whichever corner comes out lower.
  const engine::Vector3 a = camera->ViewportToWorldPoint({0, 0, 0});
  const engine::Vector3 b = camera->ViewportToWorldPoint({1, 1, 0});
  return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void CameraMenuController::GoToBoundaries(engine::Rect bound, float duration, bool shouldCenter,
                                          const engine::Vector2* gotoPosition) {
  // Following must be off during the tween, or FollowTarget would pull the camera back to the old
  // target while the tween moves it on.
  isFollowingTarget = false;
  boundaries = bound;
  const engine::Rect view = GetCamBoundaries();
  const engine::Vector3 camera = transform().position();
  // The view's lower-left corner on the rectangle's; the camera stands at
  // its own offset from that corner.
  engine::Vector3 pos(bound.xMin() + (camera.x - view.xMin()), bound.yMin() + (camera.y - view.yMin()), camera.z);
  // Take an area from 0 to 400 and a view 100 wide with the camera in its middle. The corner
  // position is x 50, and centring adds (400 - 100) / 2 = 150, which gives 200, the middle of the
  // area. A gotoPosition is used just when centring is off.
  if (shouldCenter) {
    pos.x += (bound.width - view.width) / 2;
    pos.y += (bound.height - view.height) / 2;
  } else if (gotoPosition) {
    pos = engine::Vector3(gotoPosition->x, gotoPosition->y, camera.z);
  }

  // Ends an earlier move first; two tweens in this category would both write the camera's
  // position.
  KillTweensOf(kBoundariesCategory);
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  auto arrived = engine::Callback::Make([self, pos](const engine::Value&) {
    CameraMenuController* me = self.get();
    if (!me) return;
    // The target is brought to the camera's end point before following resumes, so the camera does
    // not slide off to where the target was left.
    if (engine::Transform* t = me->target.get()) t->SetPosition(pos);
    me->isFollowingTarget = true;
  });
  To(engine::Value(engine::RefTo(transform())), duration,
     Tweening::OptionList{{"position", pos}, EaseOption(Tweening::Easing::Quad::easeInOut()), {"onComplete", arrived}},
     kBoundariesCategory);
}

void CameraMenuController::GoToMainMenu(float duration) {
  // The area is assigned at the start of a move, so this also holds while the camera is still on
  // its way to the main menu, and a second call does not restart the motion.
  if (boundaries == MainMenuBoundaries) return;
  GameContext::MenuBoundaries = MenuBoundaries::MainMenu;
  // Both strips are hidden, because the movie and the credits are shown in the same area and
  // either may have been open.
  for (const auto& strip : {credits, movie})
    if (MovieController* m = strip.get()) m->gameObject().SetActive(false);
  // The sprites have a category of their own, so stopping their slide leaves the camera's tween
  // alone.
  KillTweensOf(kSpritesCategory);
  if (mainMenuSprites)
    To(engine::Value(mainMenuSprites), duration, Tweening::OptionList{{"localPosition", engine::Vector3(0, 0, 0)}},
       kSpritesCategory);
  GoToBoundaries(MainMenuBoundaries, duration, false, &mainMenuposition);
}

void CameraMenuController::GoToWorldSelection(bool shouldCenter, float duration) {
  GameContext::MenuBoundaries = MenuBoundaries::WorldSelection;
  KillTweensOf(kSpritesCategory);
  // The main menu sprites slide out vertically by kMainMenuSpritesAway; GoToMainMenu brings them
  // back to the local origin.
  if (mainMenuSprites)
    To(engine::Value(mainMenuSprites), duration,
       Tweening::OptionList{{"localPosition", engine::Vector3(0, kMainMenuSpritesAway, 0)}}, kSpritesCategory);
  GoToBoundaries(WorldSelectionBoundaries, duration, shouldCenter);
}

void CameraMenuController::GoToMovie() {
  // The flag, the movie button and the strip are set before the early return, so they hold even
  // when the camera is already in this area. The film itself starts just when the area is newly
  // entered.
  Prefs().SetInt(kSawMovieKey, 1);
  if (movieButton) movieButton->SetActive(true);
  MovieController* intro = movie.get();
  if (intro) intro->gameObject().SetActive(true);
  if (boundaries == MovieBoundaries) return;
  GameContext::MenuBoundaries = MenuBoundaries::Movie;
  GoToBoundaries(MovieBoundaries, kStripMotion, true);
  if (!intro) return;
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  engine::Ref<MovieController> strip = movie;
  // When playing ends, the strip is stopped first and the menu comes back from the callback of
  // that stop. Both objects are held by Ref, as either may be gone by then.
  intro->PlayMovie(10, [self, strip] {
    if (MovieController* m = strip.get())
      m->StopMovie([self] {
        if (auto* me = self.get()) me->SetState(States::MainMenu);
      });
  });
}

void CameraMenuController::GoToCredits() {
  // The credits use the movie's area and record the movie's value, so the strip that is switched
  // on decides what is seen there.
  if (boundaries == MovieBoundaries) return;
  GameContext::MenuBoundaries = MenuBoundaries::Movie;
  MovieController* strip = credits.get();
  if (strip) strip->gameObject().SetActive(true);
  GoToBoundaries(MovieBoundaries, kStripMotion, true);
  if (!strip) return;
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  engine::Ref<MovieController> ref = credits;
  strip->PlayMovie(2, [self, ref] {
    if (MovieController* m = ref.get())
      m->StopMovie([self] {
        if (auto* me = self.get()) me->SetState(States::MainMenu);
      });
  });
}

void CameraMenuController::Zoom(float zoom, float duration, EasePtr ease) {
  // Blocks SetState until done has run, so each path through this method has to lead to done.
  isZooming = true;
  engine::Ref<CameraMenuController> self = engine::RefTo(*this);
  auto done = [self, zoom] {
    if (auto* me = self.get()) {
      me->isZooming = false;
      me->currentZoom = zoom;
    }
  };
  // The tween ends at the corrected factor, while currentZoom keeps the plain one: with a
  // correction of 1.1, a zoom of 2 ends at 2.2 and is remembered as 2.
  const float end = zoom * zoomCorrection;
  bool any = false;
  for (const auto& c : cameras) {
    // Cameras that are gone are skipped before the completion is handed out, so it cannot land on
    // a dead one.
    if (!c) continue;
    // One camera carries the completion; the others move alongside it.
    auto onComplete = any ? engine::Value() : engine::Value(engine::Callback::Make([done](const engine::Value&) { done(); }));
    any = true;
    To(engine::Value(c), duration, Tweening::OptionList{{"ZoomFactor", end}, EaseOption(ease), {"onComplete", onComplete}});
  }
  // With no live camera there is no tween to report back, and isZooming would stay set for good.
  if (!any) done();
}

void CameraMenuController::EnableSugarMeter() {
  if (!GameContext::SugarMeterEnabled) return;
  engine::Transform* meter = sugarMeter.get();
  // No tween is started when the meter already stands at its shown x. During a slide it is
  // normally at neither end, so a call then starts a new one.
  if (!meter || meter->localPosition().x == kSugarMeterShownX) return;
  To(engine::Value(sugarMeter), kSugarMeterSlide,
     Tweening::OptionList{{"localPosition", engine::Vector3(kSugarMeterShownX, 0, 0)},
                          EaseOption(Tweening::Easing::Sine::easeIn())});
}

void CameraMenuController::DisableSugarMeter() {
  engine::Transform* meter = sugarMeter.get();
  // GameContext::SugarMeterEnabled is not asked here, so a visible meter can be hidden even when
  // the flag is off.
  if (!meter || meter->localPosition().x == kSugarMeterHiddenX) return;
  To(engine::Value(sugarMeter), kSugarMeterSlide,
     Tweening::OptionList{{"localPosition", engine::Vector3(kSugarMeterHiddenX, 0, 0)},
                          EaseOption(Tweening::Easing::Sine::easeOut())});
}

void CameraMenuController::EnableBackButton() {
  if (backButton) backButton->SetActive(true);
}

void CameraMenuController::DisableBackButton() {
  if (backButton) backButton->SetActive(false);
}

void CameraMenuController::ClampTargetToBoundaries() {
  engine::Transform* t = target.get();
  if (!t) return;
  const engine::Vector3 camera = transform().position();
  const engine::Vector3 at = t->position();
  engine::Rect view = GetCamBoundaries();
  // Shifts the view to where it would lie if the camera stood on the target, so the limit applies
  // to the picture's edges and not to the target point.
  view.x += at.x - camera.x;
  view.y += at.y - camera.y;
  auto push = [](float viewMin, float viewMax, float areaMin, float areaMax) {
    // The result is the shift that brings the view back inside. In an area from 0 to 400, a view
    // from 350 to 450 gives -50, one from -30 to 70 gives 30 and one from 100 to 200 gives 0.
    if (viewMax > areaMax) return areaMax - viewMax;
    if (viewMin < areaMin) return areaMin - viewMin;
    return 0.0f;
  };
  const float dx = push(view.xMin(), view.xMax(), boundaries.xMin(), boundaries.xMax());
  const float dy = push(view.yMin(), view.yMax(), boundaries.yMin(), boundaries.yMax());
  if (dx != 0 || dy != 0) t->SetPosition(at + engine::Vector3(dx, dy, 0));
}

void CameraMenuController::FollowTarget() {
  engine::Transform* t = target.get();
  if (!t) return;
  const engine::Vector3 camera = transform().position();
  const engine::Vector2 d = t->position().xy() - camera.xy();
  // Within a tenth of DragEpslon the camera rests, which spares it endless tiny steps, since each
  // step covers just a share of what is left.
  if (d.Magnitude() < static_cast<float>(DragEpslon) * 0.1f) return;
  // Never past the target, however long the frame.
  const float k = std::min(1.0f, SmoothFactor * static_cast<float>(engine::Time::deltaTime()));
  transform().SetPosition(camera + engine::Vector3(d.x * k, d.y * k, 0));
}

void CameraMenuController::MoveTarget(engine::Vector3 ds) {
  engine::Transform* t = target.get();
  const engine::Camera* camera = OwnCamera();
  if (!t || !camera) return;
  const engine::Vector2 visible = camera->ScaledResolution();
  const engine::Vector2 design = camera->TargetResolution();
  // Both sizes are divisors in the next step, so a resolution of zero leaves the target where it
  // is.
  if (design.x <= 0 || design.y <= 0) return;
  // Scales the shift from the design resolution to the visible one: with 1600 visible and 800
  // designed, a shift of 10 moves the target by 20. It may leave the area here;
  // ClampTargetToBoundaries brings it back.
  t->SetPosition(t->position() + engine::Vector3(ds.x * visible.x / design.x, ds.y * visible.y / design.y, 0));
}
