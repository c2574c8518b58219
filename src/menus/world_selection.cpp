/*
 * Turns a click on a world button into either an unlock offer or a change of the visible grid of
 * level cards. Setup takes each world's lock state from its grid, colours the button and binds the
 * click; OnButtonClick then checks the locks, the camera and the current selection before anything
 * moves. Grid motions run under the name of their button, and isAnimating searches for such names,
 * which holds off clicks during a swap. A selected world of 0 means none. The background fades
 * under a category of its own.
 */
#include "menus/world_selection.hpp"

#include <charconv>

#include "effects/transform_pulser.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/game_context.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/demo_level_selection.hpp"
#include "menus/sugar_meter_controller.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/linear.hpp"

namespace {

using Assets::Scripts::Core::GameContext;
using States = CameraMenuController::CameraStates;

// The drop of a selected world's grid: a bounce that overshoots a little
// and settles.
const std::shared_ptr<Tweening::Easing::CustomBounceInOut>& GridDrop() {
  // Built on first use and shared by every grid drop after that.
  static const auto ease = std::make_shared<Tweening::Easing::CustomBounceInOut>(0, 0.15, 0.3, 0, 0.026, -0.1);
  return ease;
}

engine::GameObject* ChildObject(const engine::Transform& parent, const char* path) {
  engine::Transform* t = parent.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void SetActiveIfAny(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// --- creation ----------------------------------------------------------------------

void WorldSelection::OnCreated() {
  if (engine::Transform* camera = CameraMenu.get())
    if (auto* menu = camera->gameObject().GetComponent<CameraMenuController>()) cameraMenu_ = engine::RefTo(*menu);
  // Not fatal: without a camera OnButtonClick skips the change of state and still selects worlds.
  if (!cameraMenu_) engine::log::Error("WorldSelection '{}': no menu camera", gameObject().Path());
  if (engine::GameObject* bg = fundoBotoes.get())
    if (auto* sprite = bg->GetComponent<engine::Sprite>()) backgroundSprite_ = engine::RefTo(*sprite);
  worldLocks.clear();
}

void WorldSelection::OnStarted() {
  Setup();
  SetSelectedWorld(0);
  SetActiveIfAny(fundoBotoes.get(), false);
  // Remembers the opacity the scene gave the background, as the target of later fades in. It has
  // to be read before a fade changes the sprite.
  if (engine::Sprite* bg = Background()) alpha = bg->alpha();
}

void WorldSelection::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  clicks_.Clear();
}

void WorldSelection::SetSelectedWorld(int world) {
  _selectedWorld = world;
  engine::io::PreferencesStore::Instance().Plain().SetInt(kWorldKey, world);
}

// The pattern wants some text, a colon and digits. "A:2" fits, while the fade's category has no
// colon, so a fading background does not block clicks.
bool WorldSelection::isAnimating() const { return HasActiveTweensPattern(R"(.+:\d+)"); }

int WorldSelection::WorldNumberOf(const std::string& name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return 0;
  int n = 0;
  const char* begin = name.data() + colon + 1;
  const char* end = name.data() + name.size();
  // Everything after the first colon must be the number: "A:12" gives 12, while "A:", "A:12b" and
  // a value too large for an int give 0.
  auto [at, error] = std::from_chars(begin, end, n);
  return error == std::errc() && at == end ? n : 0;
}

engine::Transform* WorldSelection::GridOf(const engine::Transform& button) const {
  engine::Transform* cards = LevelCards.get();
  if (!cards) return nullptr;
  for (engine::Transform* grid : cards->children())
    if (grid->gameObject().name() == button.gameObject().name()) return grid;
  return nullptr;
}

engine::Sprite* WorldSelection::Background() const { return backgroundSprite_.get(); }

// --- the locks -----------------------------------------------------------------------

void WorldSelection::Setup() {
  worldLocks.clear();
  // Set up again from scratch: every button keeps exactly one binding.
  clicks_.Clear();
  engine::Ref<WorldSelection> self = engine::RefTo(*this);

  for (engine::Transform* button : transform().children()) {
    auto* item = button->gameObject().GetComponent<engine::ui::UIItem>();
    if (!item) continue;

    engine::Transform* grid = GridOf(*button);
    auto* cards = grid ? grid->gameObject().GetComponent<DemoLevelSelection>() : nullptr;
    if (!cards)
      engine::log::Error("WorldSelection '{}': no grid of cards named '{}' under LevelCards", gameObject().Path(),
                         button->gameObject().name());
    // A button without a grid counts as locked, so a click cannot select a world that has no cards
    // to show.
    const bool locked = cards ? cards->Setup() : true;

    if (engine::Transform* moveable = button->Find("Moveable")) {
      engine::Transform* locker = moveable->Find("Locker");
      if (locker) {
        locker->gameObject().SetActive(locked);
        SetActiveIfAny(ChildObject(*locker, "Bottom"), GameContext::SugarMeterEnabled);
      }
      engine::Sprite* lockerSprite = locker ? locker->gameObject().GetComponent<engine::Sprite>() : nullptr;
      // The lock's own colour is the tint for a locked world. It is read first because the
      // recursive call also repaints the lock, and put back afterwards so that the next Setup
      // finds the same tint and not white.
      const engine::Color lockerColor = lockerSprite ? lockerSprite->color() : engine::Color::white();
      SetColorRecursive(*moveable, locked ? lockerColor : engine::Color::white());
      if (lockerSprite) lockerSprite->SetColor(lockerColor);
    }

    engine::Ref<engine::Transform> clicked = engine::RefTo(*button);
    clicks_.Bind(item, [self, clicked] {
      WorldSelection* me = self.get();
      if (me && clicked) me->OnButtonClick(*clicked);
    });
    worldLocks[WorldNumberOf(button->gameObject().name())] = locked;
  }
}

// --- the clicks ------------------------------------------------------------------------

void WorldSelection::OnButtonClick(engine::Transform& button) {
  if (isAnimating()) return;
  const int n = WorldNumberOf(button.gameObject().name());
  // A number that Setup did not record counts as open, since the lookup creates a false entry.
  if (worldLocks[n]) {
    // Set before the window opens, because the price is asked for during the opening.
    WorldToUnlock = n;
    if (SugarMeterController* meter = sugarMeterController.get()) meter->OpenUnlockWorldPopup(n);
    return;
  }
  CameraMenuController* menu = cameraMenu_.get();
  // Only the first pick, from no world at all, moves the camera; a change between worlds happens
  // inside the level selection.
  if (SelectedWorld() == 0 && menu) {
    // While the camera zooms it takes no new state: the world is not picked
    // either, so the grids never show without the level selection.
    if (menu->isZooming) return;
    menu->SetState(States::LevelSelection);
    // The state is read back because the camera may not have taken it; in that case nothing has
    // been selected yet.
    if (menu->CurrentState() != States::LevelSelection) return;
  }
  if (n == SelectedWorld()) return;
  Play(worldSound_, button.gameObject().name());
  // Must come before the new number is stored, as it finds the button to leave by the old one.
  ClearSelected();
  SetSelectedWorld(n);
  SelectWorld(button);
}

void WorldSelection::FadeBackground(float to, double duration, bool deactivateAtEnd) {
  // One fade at a time: a fade in and a fade out never fight.
  KillTweensOf(kFadeCategory);
  engine::Ref<WorldSelection> self = engine::RefTo(*this);
  auto update = engine::Callback::Make([self](const engine::Value&) {
    WorldSelection* me = self.get();
    if (engine::Sprite* bg = me ? me->Background() : nullptr) bg->SetAlpha(me->progress);
  });
  engine::Value complete;
  if (deactivateAtEnd)
    complete = engine::Value(engine::Callback::Make([self](const engine::Value&) {
      if (WorldSelection* me = self.get()) SetActiveIfAny(me->fundoBotoes.get(), false);
    }));
  // The tween moves `progress` of this object from wherever it stands, and each update copies it
  // to the sprite. Callers therefore set `progress` to the sprite's current opacity first.
  To(engine::Value(self), duration,
     Tweening::OptionList{{"progress", to},
                          {"ease", engine::Value::Box(Tweening::Easing::Linear::ease())},
                          {"onUpdate", update},
                          {"onComplete", complete}},
     kFadeCategory);
}

void WorldSelection::SelectWorld(engine::Transform& button) {
  engine::GameObject* bg = fundoBotoes.get();
  // A background that is already active is left as it is, so a change from one world to another
  // does not fade it in again.
  if (bg && !bg->activeSelf()) {
    // Made transparent before it is activated, or it could appear at its old opacity before the
    // first update of the fade.
    if (engine::Sprite* sprite = Background()) sprite->SetAlpha(0);
    progress = 0;
    bg->SetActive(true);
    FadeBackground(alpha, 1, false);
  }
  SetActiveIfAny(ChildObject(button, "Luz"), true);
  SetActiveIfAny(ChildObject(button, "GlowTras"), true);

  const std::string& category = button.gameObject().name();
  if (engine::Transform* grid = GridOf(button)) {
    grid->gameObject().SetActive(true);
    // A grid on its way out would be switched off by its own completion; stopping that motion
    // first keeps the grid visible.
    KillTweensOf(category);
    const engine::Vector3 p = grid->localPosition();
    // The leaving grid moves for 1 s without a delay, so it has half of that time before this drop
    // begins. The drop ends 1.5 s after the click.
    To(engine::Value(engine::RefTo(*grid)), 1,
       Tweening::OptionList{{"localPosition", engine::Vector3(p.x, kGridShownY, p.z)},
                            {"delay", 0.5},
                            {"ease", engine::Value::Box(GridDrop())}},
       category);
  }
  if (engine::Transform* moveable = button.Find("Moveable")) ToggleTransformPulser(*moveable, true);
}

void WorldSelection::UnSelectWorld(engine::Transform& button) {
  SetActiveIfAny(ChildObject(button, "Luz"), false);
  SetActiveIfAny(ChildObject(button, "GlowTras"), false);
  const std::string& category = button.gameObject().name();
  KillTweensOf(category);
  if (engine::Transform* grid = GridOf(button)) {
    const engine::Vector3 p = grid->localPosition();
    engine::Ref<engine::Transform> moved = engine::RefTo(*grid);
    // The grid is deactivated on arrival and not at the start, so that the player sees it leave.
    To(engine::Value(moved), 1,
       Tweening::OptionList{{"localPosition", engine::Vector3(p.x, kGridAwayY, p.z)},
                            {"onComplete", engine::Value(engine::Callback::Make([moved](const engine::Value&) {
                               if (engine::Transform* g = moved.get()) g->gameObject().SetActive(false);
                             }))}},
       category);
  }
  if (engine::Transform* moveable = button.Find("Moveable")) ToggleTransformPulser(*moveable, false);
}

void WorldSelection::ClearSelected() {
  for (engine::Transform* button : transform().children())
    if (WorldNumberOf(button->gameObject().name()) == SelectedWorld() && SelectedWorld() != 0) UnSelectWorld(*button);
  SetSelectedWorld(0);
}

void WorldSelection::Clear() {
  // Starts the fade at the opacity now shown: a fade in caught at 0.4 goes down from 0.4 without a
  // jump.
  if (engine::Sprite* bg = Background()) progress = bg->alpha();
  FadeBackground(0, 0.5, true);
  ClearSelected();
}

// --- recursive helpers ------------------------------------------------------------------

void WorldSelection::SetColorRecursive(engine::Transform& object, engine::Color color) {
  if (auto* sprite = object.gameObject().GetComponent<engine::Sprite>()) sprite->SetColor(color);
  for (engine::Transform* child : object.children()) SetColorRecursive(*child, color);
}

void WorldSelection::ToggleTransformPulser(engine::Transform& object, bool on) {
  // Begins with the object itself, so a pulser on "Moveable" is switched together with those of
  // its descendants.
  if (auto* pulser = object.gameObject().GetComponent<TransformPulser>()) pulser->IsActive = on;
  for (engine::Transform* child : object.children()) ToggleTransformPulser(*child, on);
}
