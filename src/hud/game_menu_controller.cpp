/*
 * Runs the in-game pause menu as a bar slid by tweens, together with its shade, volume sliders and
 * candy trophies. OnCreated looks up the scene parts that OnStarted needs; OnStarted then loads
 * the volumes, subscribes to events and sets a short timer that either hides the bar or brings it
 * in. The pause button, the back key and the drag gesture lead to OpenMenu or CloseMenu, which
 * stop the running tweens before they set the flags that other methods test. Callbacks look the
 * controller up again before using it, and OnDestroyed undoes the subscriptions.
 */
#include "hud/game_menu_controller.hpp"

#include <algorithm>

#include "characters/input/input_controller.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/tweener_manager.hpp"
#include "hud/i_level_intro.hpp"
#include "hud/mandala_controller.hpp"
#include "hud/return_key_callback.hpp"
#include "hud/trophy_controller.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/commands/command_receivers.hpp"
#include "tween/tween.hpp"

namespace {

using Assets::Scripts::Core::GameContext;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::TweenerManager;

constexpr const char* kLimits = "Limites";
// The bar and the shade share this length, so the end of the shade's tween also marks the end of
// the bar's.
constexpr double kMenuMotion = 1.0;  // seconds to open or close

engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

}  // namespace

engine::Transform* GameMenuController::Child(const char* path) const { return transform().Find(path); }

void GameMenuController::ReportMissing(const char* what) const {
  engine::log::Error("GameMenuController '{}': no \"{}\"", gameObject().Path(), what);
}

// Wires a click on the given object to a method of this menu. A null object, or one without a
// UIItem, is passed over without a log line, so OnCreated reports the missing parents itself. The
// item and its token go into clicks_ for OnDestroyed to unsubscribe.
void GameMenuController::BindClick(engine::Transform* at, void (GameMenuController::*handler)()) {
  engine::ui::UIItem* item = at ? at->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
  if (!item) return;
  engine::Ref<GameMenuController> self = engine::RefTo(*this);
  clicks_.push_back({engine::RefTo(*item), item->OnClick.Subscribe([self, handler] {
                       if (auto* me = self.get()) (me->*handler)();
                     })});
}

void GameMenuController::OnCreated() {
  trophies.clear();
  tweens.clear();
  trophyPrefab = engine::io::Resources::Load(kTrophyResource);
  trophiesArea = engine::RefTo(Child("AreaColetaveis"));
  trophiesStart = engine::RefTo(Child("AreaColetaveis/StartPoint"));
  trophiesEnd = engine::RefTo(Child("AreaColetaveis/EndPoint"));

  engine::Transform* buttons = Child("Botoes");
  if (buttons) {
    BindClick(buttons->Find("BotaoReiniciaLevel"), &GameMenuController::OnRestartButtonClick);
    BindClick(buttons->Find("BotaoReiniciaCheck"), &GameMenuController::OnCheckpointButtonClick);
    BindClick(buttons->Find("BotaoMapaMundi"), &GameMenuController::OnLevelSelectButtonClick);
  } else {
    ReportMissing("Botoes");
  }
  BindClick(Child("BotaoPausa"), &GameMenuController::OnPauseButtonClick);
  engine::Transform* shade = Child("TelaCinza");
  if (shade) {
    bg = engine::RefTo(shade->gameObject().GetComponent<engine::Sprite>());
    BindClick(shade, &GameMenuController::CloseMenuIfValidClick);
  } else {
    ReportMissing("TelaCinza");
  }

  engine::Transform* sliders = Child("SlidersVolume");
  if (sliders) {
    // The sliders are optional: when one is not found its reference stays empty, and OnStarted
    // still applies the stored volume.
    if (engine::Transform* s = sliders->Find("SliderSFX"))
      sfxSlider = engine::RefTo(s->gameObject().GetComponent<engine::ui::UISlider>());
    if (engine::Transform* s = sliders->Find("SliderMusica"))
      musicSlider = engine::RefTo(s->gameObject().GetComponent<engine::ui::UISlider>());
  }
  // Has to be set before the first tween is made, since each tween of this class is created on it.
  ticker = Managers::Get<TweenerManager>().UiTimeTicker();

  engine::Transform* limits = Child(kLimits);
  if (!limits) ReportMissing(kLimits);
  top = engine::RefTo(limits ? limits->Find("Topo") : nullptr);
  transition = engine::RefTo(limits ? limits->Find("Transicao") : nullptr);
  if (!top) ReportMissing("Limites/Topo");
  if (!transition) ReportMissing("Limites/Transicao");

  if (!GameContext::MenuConfigEnabled) {
    // A build without settings: the menu opens less far and has no
    // sliders; the buttons move up with its shorter reach.
    engine::Transform* simple = limits ? limits->Find("TopoSimples") : nullptr;
    if (!simple) {
      ReportMissing("Limites/TopoSimples");
    } else {
      // The shift is the distance between the two marks, so it must be taken before top is
      // replaced; afterwards the difference would be zero. From then on OpenMenu and Drag use the
      // TopoSimples mark as their limit.
      if (buttons && top) buttons->SetPosition(buttons->position() + (simple->position() - top->position()));
      top = engine::RefTo(simple);
    }
    if (sliders) sliders->gameObject().SetActive(false);
  }
  // Both calls work through bg, so they follow its look-up. The level starts with a shade that
  // takes no taps and, as bgAlpha begins at 0, is fully transparent.
  SetShadeCollider(false);
  ApplyShade();
}

void GameMenuController::OnStarted() {
  engine::Ref<GameMenuController> self = engine::RefTo(*this);
  const float music = Prefs().GetFloat(kMusicVolumeKey, 1.0f);
  if (engine::ui::UISlider* slider = musicSlider.get()) {
    musicToken_ = slider->OnScroll.Subscribe([self](engine::ui::UISlider& s) {
      if (auto* me = self.get()) me->OnMusicScroll(s);
    });
    // Set without notifying, so OnMusicScroll does not run here. SetMusicVolume below applies the
    // value whether or not there is a slider.
    slider->SetValueWithoutNotify(music);
  }
  SetMusicVolume(music);
  const float sfx = Prefs().GetFloat(kSfxVolumeKey, 1.0f);
  if (engine::ui::UISlider* slider = sfxSlider.get()) {
    sfxToken_ = slider->OnScroll.Subscribe([self](engine::ui::UISlider& s) {
      if (auto* me = self.get()) me->OnSfxScroll(s);
    });
    slider->SetValueWithoutNotify(sfx);
  }
  SetSfxVolume(sfx);

  // The bar leaves the screen until the level's title is done; a level
  // without a title brings its HUD in at once.
  auto start = engine::Callback::Make([self](const engine::Value&) {
    GameMenuController* me = self.get();
    if (!me) return;
    if (!engine::FindObjectsOfType<ILevelIntro>().empty()) {
      me->HideMenu(0);
      return;
    }
    // Here CloseMenu serves as the bar's entrance: it slides the bar to 0 and raises
    // PauseMenuClosed, so listeners can get that event with no PauseMenuOpened before it.
    me->CloseMenu();
    if (auto* wheel = Managers::Get<ControllerManager>().Mandala()) wheel->ShowMandala(1);
  });
  // A tween with an empty target serves as a timer: nothing moves, and start runs after 0.1 s of
  // UI time. It is kept like the motions, so OnDestroyed stops it if the level ends sooner.
  Keep(Tweening::Tween::Create(engine::Value(), kHideAfterStart, Tweening::OptionList{{"onComplete", start}}, ticker));

  loadToken_ = Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
      [self](const std::string& previous, const std::string& next) {
        if (auto* me = self.get()) me->FixTimescale(previous, next);
      });
  loadGeneration_ = Managers::Generation();
  loadSubscribed_ = true;
}

void GameMenuController::OnDestroyed() {
  KillAllTweens();
  for (CandyLink& link : candyLinks_)
    if (CandyController* candy = link.candy.get()) candy->StateChanged().Unsubscribe(link.token);
  candyLinks_.clear();
  for (Click& c : clicks_)
    if (engine::ui::UIItem* item = c.item.get()) item->OnClick.Unsubscribe(c.token);
  clicks_.clear();
  if (engine::ui::UISlider* s = musicSlider.get()) s->OnScroll.Unsubscribe(musicToken_);
  if (engine::ui::UISlider* s = sfxSlider.get()) s->OnScroll.Unsubscribe(sfxToken_);
  // Only the registry that took the subscription holds it (tests rebuild
  // the registry between levels).
  if (loadSubscribed_ && Managers::IsInitialized() && Managers::Generation() == loadGeneration_)
    Managers::Get<LevelManager>().BeforeLoadLevel.Unsubscribe(loadToken_);
  loadSubscribed_ = false;
}

void GameMenuController::OnFrame() {
  if (!engine::Input::Get().backKeyDown()) return;
  // A true result means that the hook took the key. While the bar is hidden and the menu is not
  // open, the toggle has no effect, because OpenMenu turns back at isHidden.
  if (!ReturnKeyCallback::Run()) ToggleMenu();
}

// --- the menu ------------------------------------------------------------------

void GameMenuController::OpenMenu() {
  // The test is on isOpening, not on IsOpen, so a drag released on an open menu can still slide
  // the bar back to its limit. PauseMenuOpened is then raised again, and listeners must cope with
  // the repeat.
  if (isOpening || isHidden) return;
  KillAllTweens();
  SetShadeCollider(true);
  // With top at local y 500 the bar goes to -500. Without the mark the target is 0, the resting
  // place.
  const float open = top ? -top->localPosition().y : 0.0f;
  MoveBarWithShade(open, 1, [](GameMenuController& me) { me.isOpening = false; });
  ExecuteOpenMenuCommand();
  engine::Time::SetTimeScale(0);
  // IsOpen changes as the motion starts, not when it ends, so a ToggleMenu in mid-motion reverses
  // it. The two motion flags are set after KillAllTweens, which clears them.
  IsOpen = true;
  isOpening = true;
  isClosing = false;
  // Raised last, so that listeners already find IsOpen true and the time scale at 0.
  PauseMenuOpened.Invoke();
}

void GameMenuController::CloseMenu() {
  // Only a close already under way is turned away. A hidden bar can be brought back at any time,
  // because HideMenu has cleared isClosing through KillAllTweens.
  if (isClosing) return;
  isHidden = false;
  KillAllTweens();
  SetShadeCollider(false);
  MoveBarWithShade(0, 0, [](GameMenuController& me) { me.isClosing = false; });
  engine::Time::SetTimeScale(1);
  isOpening = false;
  isClosing = true;
  IsOpen = false;
  PauseMenuClosed.Invoke();
}

void GameMenuController::ToggleMenu() {
  if (IsOpen)
    CloseMenu();
  else
    OpenMenu();
}

void GameMenuController::HideMenu(float duration) {
  // Until CloseMenu clears it, this flag holds off OpenMenu, the drag methods and the drop that
  // shows a caught candy.
  isHidden = true;
  KillAllTweens();
  MoveBar(kHiddenY, duration);
}

// Clears both motion flags, so a caller that begins a new motion must set its own flag after this
// call. Tweens that a callback starts during the loop land in the emptied list and are not killed
// by it.
void GameMenuController::KillAllTweens() {
  // Copy first: a kill may run callbacks that start tweens of their own.
  std::vector<Tweening::TweenPtr> running;
  running.swap(tweens);
  for (auto& t : running)
    if (t) t->kill();
  // The opening and closing flags stand for their motions: once those are
  // gone, so is the motion the flag would wait for.
  isOpening = false;
  isClosing = false;
}

void GameMenuController::ExecuteOpenMenuCommand() {
  if (engine::Transform* target = OpenMenuCommand.get()) CommandReceivers::Send(target, nullptr);
}

float GameMenuController::BarY() const { return transform().localPosition().y; }

void GameMenuController::Keep(const Tweening::TweenPtr& tween) {
  // Finished tweens need no kill: drop them so that a long level does not
  // keep every candy's motions.
  std::erase_if(tweens, [](const Tweening::TweenPtr& t) { return !t || t->gc(); });
  // A tween that is already finished on arrival is not stored either.
  if (tween && !tween->gc()) tweens.push_back(tween);
}

// Sends the bar to x 0 and the given y, with z as it is at the call. It does not stop motions
// already running: OpenMenu, CloseMenu and HideMenu kill those first, while OnCandyStateChanged
// relies on queuing two moves, the second with a delay.
void GameMenuController::MoveBar(float y, double duration, double delay) {
  const engine::Vector3 p = transform().localPosition();
  Keep(Tweening::Tween::Create(engine::Value(engine::RefTo(transform())), duration,
                               Tweening::OptionList{{"localPosition", engine::Vector3(0, y, p.z)}, {"delay", delay}},
                               ticker));
}

void GameMenuController::MoveBarWithShade(float y, float alpha, void (*done)(GameMenuController&)) {
  MoveBar(y, kMenuMotion);
  engine::Ref<GameMenuController> self = engine::RefTo(*this);
  // The tween changes only the number in bgAlpha; without this update the sprite would keep its
  // old colour until something else called ApplyShade.
  auto update = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) me->ApplyShade();
  });
  // Clears the flag of the motion that has ended. If the menu is gone by then, done is not run.
  auto complete = engine::Callback::Make([self, done](const engine::Value&) {
    if (auto* me = self.get()) done(*me);
  });
  Keep(Tweening::Tween::Create(engine::Value(self), kMenuMotion,
                               Tweening::OptionList{{"bgAlpha", alpha}, {"onUpdate", update}, {"onComplete", complete}},
                               ticker));
}

void GameMenuController::ApplyShade() {
  // At bgAlpha 1 the shade is black at half opacity, so the level can still be seen behind an open
  // menu.
  if (engine::Sprite* shade = bg.get()) shade->SetColor(engine::Color(0, 0, 0, bgAlpha * 0.5f));
}

void GameMenuController::SetShadeCollider(bool on) {
  engine::Sprite* shade = bg.get();
  // Without a shade there is nothing to switch, and opening and closing go on as usual.
  if (!shade) return;
  // The shade takes taps (and keeps them from the level) only while the
  // menu is open: its collider for the input controller, its item for
  // the UI toolkit.
  if (auto* collider = shade->gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(on);
  if (auto* item = shade->gameObject().GetComponent<engine::ui::UIItem>()) item->SetEnabled(on);
}

// --- the pull-down gesture -----------------------------------------------------------

void GameMenuController::BeginDrag() {
  // The bar is out of the screen until the title is done: no gesture.
  if (isHidden) return;
  // This also clears isOpening and isClosing. If one stayed set, the OpenMenu or CloseMenu called
  // by EndDrag would return at once and leave the bar where the finger let go.
  KillAllTweens();
  // A plain tap must not be decided by an earlier drag's speed.
  lastDragDelta = 0;
}

void GameMenuController::Drag(float delta) {
  if (isHidden) return;
  const float open = top ? -top->localPosition().y : 0.0f;
  engine::Vector3 p = transform().localPosition();
  // With top at local y 500, open is -500 and the bar stays between -500 and 0. Taking min and max
  // keeps the lower bound below the upper one for either sign of open, as std::clamp requires.
  // Without the mark both bounds are 0 and the bar cannot be dragged.
  p.y = std::clamp(p.y + delta, std::min(open, 0.0f), std::max(open, 0.0f));
  transform().SetLocalPosition(p);
  // This is the requested step, not the clamped one, so a fast pull against the limit still counts
  // as fast in EndDrag.
  lastDragDelta = delta;
}

void GameMenuController::EndDrag() {
  if (isHidden) return;
  // Down is negative. With DragEpslon 10, a last step of -12 opens the menu and one of 12 closes
  // it, wherever the bar is; a step of exactly 10 either way is left to the position test.
  if (lastDragDelta < -DragEpslon) {
    OpenMenu();
  } else if (lastDragDelta > DragEpslon) {
    CloseMenu();
  } else {
    const float mark = transition ? transition->localPosition().y : 0.0f;
    // With the mark at local y 100, a bar released at -150 gives 100 < 150 and opens, while one at
    // -60 gives 100 < 60 and closes. Without the mark, any bar below its resting place opens.
    if (mark < -BarY())
      OpenMenu();
    else
      CloseMenu();
  }
}

// The time scale is global to the engine, and the restart and level select handlers do not call
// CloseMenu, so the pause they leave behind is lifted here. The level names are not used.
void GameMenuController::FixTimescale(const std::string&, const std::string&) { engine::Time::SetTimeScale(1); }

// --- buttons and sliders -----------------------------------------------------------------

void GameMenuController::OnPauseButtonClick() { ToggleMenu(); }

void GameMenuController::OnRestartButtonClick() {
  Managers::Get<AnalyticsManager>().NotifyLevelReloaded(kAnalyticsSource);
  Managers::Get<LevelManager>().ReloadLevel();
}

void GameMenuController::OnCheckpointButtonClick() {
  // Lifts the pause before either path below, so that restoring a checkpoint does not depend on
  // FixTimescale.
  CloseMenu();
  auto& checkpoints = Managers::Get<CheckpointManager>();
  auto& analytics = Managers::Get<AnalyticsManager>();
  // Without a checkpoint in this level the button reloads the level:
  // report that, not a restore that does not happen.
  if (checkpoints.hasSetCheckpoint())
    analytics.NotifyCheckpointRestored(kAnalyticsSource, checkpoints.TimeSinceLastCheckpoint());
  else
    analytics.NotifyLevelReloaded(kAnalyticsSource);
  // A false result means that nothing was restored, and the level is reloaded instead.
  if (!checkpoints.LoadCheckpoint()) Managers::Get<LevelManager>().ReloadLevel();
}

void GameMenuController::OnLevelSelectButtonClick() {
  Managers::Get<AnalyticsManager>().NotifyReturnToMainMenu(kAnalyticsSource);
  Managers::Get<LevelManager>().LoadLevelSelector();
}

void GameMenuController::CloseMenuIfValidClick() {
  InputController* input = Managers::Get<ControllerManager>().Input();
  // A tap that the input controller reports as an overlay hit leaves the menu open. With no input
  // controller, the tap closes it.
  if (input && input->OverlayRaycastHit()) {
    engine::log::Info("quillet menu hit");
    return;
  }
  CloseMenu();
}

void GameMenuController::OnMusicScroll(engine::ui::UISlider& slider) { SetMusicVolume(slider.Value()); }

void GameMenuController::OnSfxScroll(engine::ui::UISlider& slider) { SetSfxVolume(slider.Value()); }

// Applies the volume and stores it in the same step, so each slider movement is kept without a
// separate save when the menu closes. OnStarted comes through here too and writes back the value
// it has just read.
void GameMenuController::SetMusicVolume(float value) {
  engine::AudioPlayer::Get().SetCategoryVolume(kMusicCategory, value);
  Prefs().SetFloat(kMusicVolumeKey, value);
}

void GameMenuController::SetSfxVolume(float value) {
  // One slider value goes to all the effect categories, so a single preference key is enough to
  // restore them.
  for (const char* category : kSfxCategories) engine::AudioPlayer::Get().SetCategoryVolume(category, value);
  Prefs().SetFloat(kSfxVolumeKey, value);
}

// --- candy trophies ------------------------------------------------------------------------

void GameMenuController::RegisterCandy(CandyController& candy) {
  engine::Ref<GameMenuController> self = engine::RefTo(*this);
  engine::Ref<CandyController> weak = engine::RefTo(candy);
  // The candy's event holds this handler, so it keeps references and looks both objects up at the
  // call. The new state is not passed on: OnCandyStateChanged treats each change as a catch.
  candyLinks_.push_back({weak, candy.StateChanged().Subscribe([self, weak](Assets::Scripts::Core::ITrackable&,
                                                                          std::int32_t) {
                           GameMenuController* me = self.get();
                           CandyController* c = weak.get();
                           if (me && c) me->OnCandyStateChanged(*c);
                         })});
  // Recorded before the trophy is made, so a candy counts in Candies() even when CreateTrophy
  // gives up.
  candies.push_back(weak);
  CreateTrophy(candy);
  // Each new trophy changes the spacing of the whole row, so the earlier ones are placed again as
  // well.
  PositionTrophies();
}

void GameMenuController::CreateTrophy(CandyController& candy) {
  engine::GameObject* templ = trophyPrefab.get();
  engine::Transform* area = trophiesArea.get();
  if (!templ || !area) return;
  engine::GameObject* made = engine::Instantiate(*templ, area).get();
  if (!made) return;
  TrophyController* trophy = made->GetComponent<TrophyController>();
  if (!trophy) {
    engine::log::Error("GameMenuController '{}': the trophy template \"{}\" has no TrophyController",
                       gameObject().Path(), kTrophyResource);
    // The copy is already in the scene under the trophy area, so it has to be removed rather than
    // just left out of the list.
    engine::Destroy(made);
    return;
  }
  if (engine::Transform* start = trophiesStart.get()) made->transform().SetLocalPosition(start->localPosition());
  trophy->SetCandy(candy);
  trophies.push_back(engine::RefTo(*trophy));
}

void GameMenuController::PositionTrophies() {
  // A missing mark counts as the origin of the trophy area.
  const engine::Vector3 a = trophiesStart ? trophiesStart->localPosition() : engine::Vector3();
  const engine::Vector3 b = trophiesEnd ? trophiesEnd->localPosition() : engine::Vector3();
  const int n = static_cast<int>(trophies.size());
  for (const auto& ref : trophies) {
    TrophyController* trophy = ref.get();
    CandyController* candy = trophy ? trophy->Candy.get() : nullptr;
    if (!candy) continue;  // a candy gone with its crate keeps its empty slot
    // The row is divided into n + 1 parts so that no trophy stands on an end mark. With three
    // trophies and ids 0 to 2 they stand at 1/4, 2/4 and 3/4 of the way. The place comes from
    // CandyId, not from the order of registration, so it does not depend on which candy starts
    // first.
    trophy->transform().SetLocalPosition(GetPositionBetween(a, b, n + 1, candy->CandyId + 1) +
                                         engine::Vector3(0, kTrophyLift, 0));
  }
}

void GameMenuController::OnCandyStateChanged(CandyController& candy) {
  // Out of view (the title, the end of the level) the trophy fills at
  // once: no copy flies to a bar nobody sees.
  for (const auto& ref : trophies)
    if (TrophyController* trophy = ref.get(); trophy && trophy->Candy.get() == &candy) {
      if (isHidden)
        trophy->Fill();
      else
        trophy->Animate(TrophyCatchDuration, 0);
    }
  // The bar drops to show the catch only from its resting place: a hidden
  // bar stays out of view, and an open or moving menu is not pulled shut
  // under the player.
  if (isHidden || IsOpen || isOpening || isClosing) return;
  const float display = transition ? -transition->localPosition().y : 0.0f;
  // With the default durations the drop takes the first second, and the return waits 1 + 1 = 2 s
  // and ends at 3 s, so the bar rests in view for one second. No motion flag is set for this, so
  // the player can still open the menu, and OpenMenu then kills both moves.
  MoveBar(display, TrophyCatchOpenMenuDuration);
  MoveBar(0, TrophyCatchOpenMenuDuration, TrophyCatchDuration + TrophyCatchOpenMenuDuration);
}

engine::Vector3 GameMenuController::GetPositionBetween(engine::Vector3 a, engine::Vector3 b, int seguiments,
                                                       int position) {
  // Position 1 of 4 between x 0 and x 100 gives t = 0.25 and x 25. The casts keep the fraction,
  // which integer division would cut to 0. seguiments must not be 0; PositionTrophies passes at
  // least 1.
  const float t = static_cast<float>(position) / static_cast<float>(seguiments);
  return b * t + a * (1 - t);
}
