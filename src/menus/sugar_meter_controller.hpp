#pragma once
// The sugar meter: the player's sugar (grams, shown in kilograms through
// the localised pattern), counted up or down to each new amount with a
// tick per shown step, a "+N g" label that rises above it, a button for a
// rewarded video while one is loaded, and the unlock windows of the level
// cards and the worlds.
//
// In the selector scene it follows every change of the stored sugar by
// itself (AutoRefresh). On a level's end panel it does not (AutoRefresh
// off): the end of the level shows the stored amount before it pays the
// reward and then replays the reward's count once.
//
// With a menu camera each of its windows, while open, has an entry on the
// camera's back stack (the back key closes the topmost one) and removes
// exactly that entry when it closes. Without one (a level's end panel) the
// windows have no back-stack entries and nothing asks for the camera.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/event.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "hud/i_sugar_meter.hpp"
#include "menus/click_bindings.hpp"
#include "menus/unlock_pop_up_controller.hpp"

namespace engine {
class ParticleSystem;
class TextMesh;
}  // namespace engine

class CameraMenuController;
class MoreSugarPopUpController;
class PopUpController;

class SugarMeterController : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public ISugarMeter {
 public:
  static constexpr const char* kScoreSound = "Score";
  static constexpr const char* kCountCategory = "SugarCount";
  static constexpr const char* kSumCategory = "SugarSum";
  static constexpr double kCountSeconds = 2;
  static constexpr float kSumRestY = 55;
  static constexpr float kSumRaisedY = 110;
  static constexpr double kSumMotion = 0.5;
  static constexpr double kSumStay = 2.5;

  // --- scene data ----------------------------------------------------------------
  engine::Ref<engine::TextMesh> sugarAmountText;
  engine::Ref<engine::TextMesh> sugarSumText;
  engine::Ref<engine::ui::UIItem> rewardedVideoButton;
  engine::Ref<engine::ParticleSystem> rewardParticle;
  engine::Ref<UnlockPopUpController> unlockPopup;
  engine::Ref<MoreSugarPopUpController> moreSugarPopup;
  engine::Ref<PopUpController> notReadyPopup;
  engine::Ref<CameraMenuController> menuController;
  bool AutoRefresh = true;

  // --- run time --------------------------------------------------------------------
  // The count's position, 0 to 1.
  float progress = 0;

  void OnCreated() override;
  void OnDestroyed() override;

  // Writes the amount now.
  void UpdateSugarAmmount(int value);
  // Shows the stored amount, without a count.
  void RefreshSugarAmount() override;
  // Counts the last `increment` grams of the stored amount in (the save
  // holds them already).
  void ReplayAddSugar(std::int32_t increment) override;
  // Stores sugar (the meter counts it in when it follows the save).
  void AddSugar(int increment);
  // A rewarded video's reward: stored and written at once, and reported.
  void CollectReward(const std::string& rewardType, int reward);
  // The video when one is loaded, else the not-ready window.
  void RequestReward();

  // The unlock of the next level, at the menu camera's level price.
  void OpenUnlockLevelPopup();
  // The unlock of a world (the airport's panel for world 3, the sewer's for
  // any other), at the menu camera's world price.
  void OpenUnlockWorldPopup(int world = 2);
  // Opens the unlock window at the price `cost` gives now. Its button checks
  // the price again: a price that changed meanwhile is shown, not charged,
  // and the player confirms again; with enough sugar `unlock` runs, else
  // the more-sugar window opens.
  void OpenUnlockPopup(UnlockType type, std::function<int()> cost, std::function<void()> unlock);

  // Counts from one amount to another over 2 s, with the label.
  void TweenSugarAmount(int from, int to);
  void TweenAddedSugar(int increment);

  // The price the open unlock window shows.
  int ShownCost() const { return shownCost_; }

 private:
  void OnSugarAmountChanged(int previous, int current);
  void OnRewardedVideoButtonClicked();
  void OnRewardedVideoLoaded();
  void OnCountUpdate(int from, int to);
  void OnUnlockConfirmed();
  void WireBackStack(PopUpController* popUp);
  void SetRewardButtonShown(bool shown);
  void Unsubscribe();

  menus::ClickBindings clicks_;
  engine::SoundHandle scoreSound_;
  int lastCounted_ = 0;

  std::function<int()> cost_;
  std::function<void()> unlock_;
  int shownCost_ = 0;

  std::uint64_t servicesGeneration_ = 0;
  bool subscribed_ = false;
  engine::EventToken sugarToken_, rewardToken_, loadedToken_;
};
