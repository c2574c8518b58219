/*
 * Keeps a text in step with the stored sugar and runs the rewarded videos and unlock purchases
 * that earn or spend it. A change of the stored amount arrives as an event and starts a count;
 * each update turns `progress` into a shown amount, and `lastCounted_` carries the position from
 * one count into the next. The unlock path holds a price function and an unlock action from the
 * opening of the window until its button confirms them. Callbacks given to services, tweens and
 * windows hold a Ref and test it before use, since they can outlive this object.
 */
#include "menus/sugar_meter_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/text/composite_format.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/more_sugar_pop_up_controller.hpp"
#include "menus/pop_up_controller.hpp"
#include "tween/easing/sine.hpp"

namespace {

using Assets::Scripts::Core::GameContext;
using Assets::Scripts::Managers::AdvertisementManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;

// Looked up at each use instead of being kept, so no reference to a service is held across a
// rebuild of the services.
SaveManager& Save() { return Managers::Get<SaveManager>(); }
AdvertisementManager& Ads() { return Managers::Get<AdvertisementManager>(); }

}  // namespace

// --- creation ---------------------------------------------------------------------

void SugarMeterController::OnCreated() {
  engine::Ref<SugarMeterController> self = engine::RefTo(*this);
  // The tokens below belong to the services of this generation; Unsubscribe compares the number
  // before it hands them back.
  servicesGeneration_ = Managers::Generation();
  sugarToken_ = Save().SugarAmountChanged.Subscribe([self](std::int32_t previous, std::int32_t current) {
    if (SugarMeterController* me = self.get()) me->OnSugarAmountChanged(previous, current);
  });
  rewardToken_ = Ads().RewardCollected.Subscribe([self](const std::string& type, int reward) {
    if (SugarMeterController* me = self.get()) me->CollectReward(type, reward);
  });
  subscribed_ = true;

  // Without a button there is no load subscription, and `loadedToken_` stays empty, which is what
  // Unsubscribe tests.
  if (engine::ui::UIItem* button = rewardedVideoButton.get()) {
    clicks_.Bind(button, *this, &SugarMeterController::OnRewardedVideoButtonClicked);
    loadedToken_ = Ads().LoadedRewardedVideo.Subscribe([self] {
      if (SugarMeterController* me = self.get()) me->OnRewardedVideoLoaded();
    });
    // A video loaded before this meter came (an earlier visit of the menu)
    // is offered at once: the next load only follows the next show.
    SetRewardButtonShown(Ads().isRewardedVideoLoaded());
  }

  if (menuController) {
    WireBackStack(unlockPopup.get());
    WireBackStack(moreSugarPopup.get());
    WireBackStack(notReadyPopup.get());
  }

  // Only the height is reset; x and z stay as the scene placed them. This is the height to which
  // TweenAddedSugar later returns the label.
  if (engine::TextMesh* sum = sugarSumText.get()) {
    engine::Vector3 p = sum->transform().localPosition();
    p.y = kSumRestY;
    sum->transform().SetLocalPosition(p);
  }

  // The first amount is written without a count. With AutoRefresh off the text is left alone until
  // another call sets it.
  if (AutoRefresh && GameContext::SugarMeterEnabled) UpdateSugarAmmount(Save().Data.Sugar);
}

// Replaces both callbacks of the window, so anything assigned to them earlier is lost. The window
// is passed along with its entry and given again on closing, which ties the removal to that
// window.
void SugarMeterController::WireBackStack(PopUpController* popUp) {
  if (!popUp) return;
  engine::Ref<CameraMenuController> menu = menuController;
  engine::Ref<PopUpController> window = engine::RefTo(*popUp);
  popUp->openCallback = [menu, window] {
    CameraMenuController* m = menu.get();
    PopUpController* w = window.get();
    if (!m || !w) return;
    m->PushReturnAction(
        [window] {
          if (PopUpController* open = window.get()) open->ToggleWindow();
        },
        w->gameObject().name(), w);
  };
  popUp->closeCallback = [menu, window] {
    CameraMenuController* m = menu.get();
    PopUpController* w = window.get();
    if (m && w) m->PopReturnAction(*w);
  };
}

void SugarMeterController::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  Unsubscribe();
  clicks_.Clear();
}

void SugarMeterController::Unsubscribe() {
  // Services rebuilt since (a test's reset) hold none of these tokens.
  if (!subscribed_ || !Managers::IsInitialized() || Managers::Generation() != servicesGeneration_) {
    subscribed_ = false;
    return;
  }
  // Reached at most once per creation: the flag is cleared on both ways out, so a second call
  // returns early.
  Save().SugarAmountChanged.Unsubscribe(sugarToken_);
  Ads().RewardCollected.Unsubscribe(rewardToken_);
  if (loadedToken_) Ads().LoadedRewardedVideo.Unsubscribe(loadedToken_);
  subscribed_ = false;
}

// --- the amount ------------------------------------------------------------------------

void SugarMeterController::UpdateSugarAmmount(int value) {
  engine::TextMesh* text = sugarAmountText.get();
  if (!text) return;
  text->SetText(GetSugarAmountString(value));
  text->Commit();
}

void SugarMeterController::RefreshSugarAmount() {
  // A count under way would overwrite the amount a moment later.
  KillTweensOf(kCountCategory);
  UpdateSugarAmmount(Save().Data.Sugar);
}

// Nothing is stored here. With 500 g in the save and an increment of 120, the count runs from 380
// to 500.
void SugarMeterController::ReplayAddSugar(std::int32_t increment) {
  if (!GameContext::SugarMeterEnabled) return;
  const int sugar = Save().Data.Sugar;
  TweenSugarAmount(sugar - increment, sugar);
}

void SugarMeterController::AddSugar(int increment) { Save().StoreSugar(increment); }

void SugarMeterController::CollectReward(const std::string& rewardType, int reward) {
  (void)rewardType;
  AdvertisementManager::PayReward(reward);
}

void SugarMeterController::OnSugarAmountChanged(int previous, int current) {
  if (AutoRefresh && GameContext::SugarMeterEnabled) TweenSugarAmount(previous, current);
}

void SugarMeterController::TweenSugarAmount(int from, int to) {
  // The label gets the difference before `from` is replaced, so it states the whole change. If a
  // count from 100 to 300 stands at 180 when 300 to 350 arrives, the label reads "+50 g" while the
  // text counts from 180 to 350.
  TweenAddedSugar(to - from);
  // One count at a time: a new amount takes over from where the running
  // count stands, so that the shown amount never jumps back.
  if (HasActiveTweens(kCountCategory)) from = lastCounted_;
  KillTweensOf(kCountCategory);
  lastCounted_ = from;
  progress = 0;
  // `progress` must be 0 by now: OnCountUpdate leaves early on an unchanged value only above 0, so
  // this call can write the starting amount, and it does so without a tick.
  OnCountUpdate(from, to);
  engine::Ref<SugarMeterController> self = engine::RefTo(*this);
  auto update = engine::Callback::Make([self, from, to](const engine::Value&) {
    if (SugarMeterController* me = self.get()) me->OnCountUpdate(from, to);
  });
  To(engine::Value(self), kCountSeconds, Tweening::OptionList{{"progress", 1.0f}, {"onUpdate", update}},
     kCountCategory);
}

void SugarMeterController::OnCountUpdate(int from, int to) {
  // Widened to double so that the subtraction cannot overflow an int. From 1000 to 1500 at 0.25
  // this gives 1125; at 1 it gives exactly `to`.
  const int value = static_cast<int>(std::floor(from + (static_cast<double>(to) - from) * progress));
  if (value == lastCounted_ && progress > 0) return;
  // Recorded before the text is looked up, so a later count can take over from here even when
  // there is no text to write.
  lastCounted_ = value;
  engine::TextMesh* text = sugarAmountText.get();
  if (!text) return;
  // A tick for every step the player sees, not for every gram counted.
  std::string shown = GetSugarAmountString(value);
  if (shown == text->shownText()) return;
  text->SetText(std::move(shown));
  text->Commit();
  if (progress > 0) Play(scoreSound_, kScoreSound);
}

void SugarMeterController::TweenAddedSugar(int increment) {
  if (!GameContext::SugarMeterEnabled) return;
  engine::TextMesh* sum = sugarSumText.get();
  if (sum) {
    // A negative number brings its own minus sign, so only zero and above get a plus: 120 gives
    // "+120 g", -50 gives "-50 g".
    sum->SetText(engine::text::Format("{0}{1} g", {increment < 0 ? "" : "+", increment}));
    sum->Commit();
  }
  // The burst is for gains only and does not depend on the label, which is why the exit for a
  // missing label comes after it.
  if (increment > 0)
    if (engine::ParticleSystem* burst = rewardParticle.get()) burst->Play();
  if (!sum) return;

  // Stops both the rise and the return of an earlier label; otherwise the old return would pull
  // the new label down too soon.
  KillTweensOf(kSumCategory);
  engine::Ref<engine::Transform> label = engine::RefTo(sum->transform());
  const engine::Vector3 p = sum->transform().localPosition();
  const auto ease = engine::Value::Box(Tweening::Easing::Sine::easeIn());
  To(engine::Value(label), kSumMotion,
     Tweening::OptionList{{"localPosition", engine::Vector3(p.x, kSumRaisedY, p.z)}, {"ease", ease}}, kSumCategory);
  // Both motions are started now, and the delay counts from here: the label is up at 0.5 s, rests
  // until 2.5 s and is back down at 3 s.
  To(engine::Value(label), kSumMotion,
     Tweening::OptionList{{"localPosition", engine::Vector3(p.x, kSumRestY, p.z)},
                          {"ease", ease},
                          {"delay", kSumStay}},
     kSumCategory);
}

// --- the rewarded video ----------------------------------------------------------------

void SugarMeterController::RequestReward() {
  AdvertisementManager& ads = Ads();
  if (ads.isRewardedVideoLoaded()) {
    ads.RequestRewardedVideo();
  } else if (PopUpController* window = notReadyPopup.get()) {
    window->ToggleWindow();
  }
}

void SugarMeterController::SetRewardButtonShown(bool shown) {
  if (engine::ui::UIItem* button = rewardedVideoButton.get()) button->gameObject().SetActive(shown);
}

void SugarMeterController::OnRewardedVideoButtonClicked() {
  // Hidden before the request, so that a load reported while the request runs can show the button
  // again without this line undoing it.
  SetRewardButtonShown(false);
  RequestReward();
}

void SugarMeterController::OnRewardedVideoLoaded() { SetRewardButtonShown(true); }

// --- the unlock windows ------------------------------------------------------------------

void SugarMeterController::OpenUnlockLevelPopup() {
  if (!GameContext::SugarMeterEnabled) return;
  engine::Ref<CameraMenuController> menu = menuController;
  if (!menu) {
    engine::log::Warning("SugarMeterController '{}': no menu camera; no level unlock", gameObject().Path());
    return;
  }
  // The price goes in as a function, not a number, so that OnUnlockConfirmed can ask for it again
  // at the click.
  OpenUnlockPopup(
      UnlockType::Level, [menu] { return menu ? menu->UnlockLevelCost() : 0; },
      [menu] {
        if (CameraMenuController* m = menu.get()) m->UnlockLevel();
      });
}

void SugarMeterController::OpenUnlockWorldPopup(int world) {
  if (!GameContext::SugarMeterEnabled) return;
  engine::Ref<CameraMenuController> menu = menuController;
  if (!menu) {
    engine::log::Warning("SugarMeterController '{}': no menu camera; no world unlock", gameObject().Path());
    return;
  }
  OpenUnlockPopup(
      world == 3 ? UnlockType::Airport : UnlockType::Sewer, [menu] { return menu ? menu->UnlockWorldCost() : 0; },
      [menu] {
        if (CameraMenuController* m = menu.get()) m->UnlockWorld();
      });
}

void SugarMeterController::OpenUnlockPopup(UnlockType type, std::function<int()> cost, std::function<void()> unlock) {
  UnlockPopUpController* window = unlockPopup.get();
  // Leaves before anything is stored: without a window the price and action of an earlier opening
  // stay as they were.
  if (!window) return;
  cost_ = std::move(cost);
  unlock_ = std::move(unlock);
  shownCost_ = cost_ ? cost_() : 0;
  engine::Ref<SugarMeterController> self = engine::RefTo(*this);
  window->ToggleUnlockPopUp(type, shownCost_, [self] {
    if (SugarMeterController* me = self.get()) me->OnUnlockConfirmed();
  });
}

void SugarMeterController::OnUnlockConfirmed() {
  UnlockPopUpController* window = unlockPopup.get();
  if (!window) return;
  const int sugar = Save().Data.Sugar;
  // The price may have changed since the window opened (new remote
  // values): the player is charged only a price they have seen.
  const int price = cost_ ? cost_() : shownCost_;
  // If the window shows 500 and the price is now 700, this click only writes 700. The next click
  // compares 700 with 700 and goes on.
  if (price != shownCost_) {
    shownCost_ = price;
    window->ShowCost(price);
    return;
  }
  // ToggleWindow would open a window that is already hidden, hence the test.
  if (window->IsShown()) window->ToggleWindow();
  if (sugar >= price) {
    // Runs a copy, because the action may open another unlock and so replace `unlock_` while it is
    // still running. Nothing is deducted here, and an amount equal to the price is enough.
    if (std::function<void()> unlock = unlock_) unlock();
    return;
  }
  MoreSugarPopUpController* more = moreSugarPopup.get();
  if (!more) return;
  engine::Ref<SugarMeterController> self = engine::RefTo(*this);
  // The unlock window comes back through a plain ToggleWindow, so it keeps the panel, price and
  // callback of its last opening, and its button leads through the same checks again.
  more->ToggleMoreSugarPopUp([self] {
    SugarMeterController* me = self.get();
    if (!me) return;
    if (MoreSugarPopUpController* m = me->moreSugarPopup.get()) m->ToggleWindow();
    me->RequestReward();
    // Back behind the video, so that the reward can be spent at once.
    if (UnlockPopUpController* u = me->unlockPopup.get()) u->ToggleWindow();
  });
}
