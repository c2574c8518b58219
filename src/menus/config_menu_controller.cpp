/*
 * Finds the drawer's parts and binds their clicks at creation, applies the stored volumes and the
 * sign-in state at start, then reacts to clicks, the back key and sign-in events. The volume
 * setters write both the audio player and the preferences, and the sound buttons read their state
 * back from the player. Opening and closing cancel running tweens and share three flags; IsOpen
 * rises when an opening slide begins and falls when a closing slide ends. The slide and sign-in
 * callbacks check that the drawer still exists before touching it.
 */
#include "menus/config_menu_controller.hpp"

#include <algorithm>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/achievements/game_services.hpp"
#include "game/localization/localization_utils.hpp"
#include "game/managers/managers.hpp"
#include "platform/localization/localization.hpp"

namespace {

using Assets::Scripts::Achievements::GameServices;
using Assets::Scripts::Managers::Managers;

engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

// Null when the child or its UI item is missing. ClickBindings::Bind accepts that null, so a
// drawer without one of the buttons still works.
engine::ui::UIItem* ItemAt(const engine::Transform& parent, const char* name) {
  engine::Transform* t = parent.Find(name);
  return t ? t->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
}

// An empty handle stands for a missing button or a missing "Off" child, and Show skips it.
engine::Ref<engine::Transform> OffMark(const engine::ui::UIItem* button) {
  if (!button) return {};
  engine::Transform* off = button->transform().Find("Off");
  return off ? engine::RefTo(*off) : engine::Ref<engine::Transform>();
}

}  // namespace

void ConfigMenuController::OnCreated() {
  Managers::RegisterManagers();

  if (engine::Transform* background = transform().Find("BG")) {
    bg = engine::RefTo(*background);
    clicks_.Bind(background->gameObject().GetComponent<engine::ui::UIItem>(), *this, &ConfigMenuController::CloseMenu);
  } else {
    engine::log::Error("ConfigMenuController '{}': no \"BG\"", gameObject().Path());
  }

  // The button handles must be filled before the marks and click bindings below, which are looked
  // up through them.
  sfxButton = engine::RefTo(ItemAt(transform(), "BotaoSFX"));
  musicButton = engine::RefTo(ItemAt(transform(), "BotaoMusica"));
  servicesButton = engine::RefTo(ItemAt(transform(), "BotaoServicos"));
  languageButton = engine::RefTo(ItemAt(transform(), "BotaoIdioma"));
  sfxOffIndicator = OffMark(sfxButton.get());
  musicOffIndicator = OffMark(musicButton.get());
  servicesOffIndicator = OffMark(servicesButton.get());
  clicks_.Bind(sfxButton.get(), *this, &ConfigMenuController::OnSfxButtonClick);
  clicks_.Bind(musicButton.get(), *this, &ConfigMenuController::OnMusicButtonClick);
  clicks_.Bind(servicesButton.get(), *this, &ConfigMenuController::OnServicesButtonClick);
  clicks_.Bind(languageButton.get(), *this, &ConfigMenuController::OnLanguageButtonClick);
  if (engine::ui::UIItem* language = languageButton.get())
    if (engine::Transform* flag = language->transform().Find("Sprite"))
      flagSprite = engine::RefTo(flag->gameObject().GetComponent<engine::Sprite>());

  languageCodes = LocalizationUtils::GetLanguageCodes();
  const std::string current = LocalizationUtils::GetCurrentLanguage();
  const auto at = std::find(languageCodes.begin(), languageCodes.end(), current);
  // A current language outside the list counts as index 0, so the next click picks entry 1, or
  // entry 0 again if the list has only one.
  languageIndex = at == languageCodes.end() ? 0 : static_cast<int>(at - languageCodes.begin());

  IsOpen = false;
  // A slide of zero seconds puts the drawer at its closed position, and its completion turns the
  // background off, so no taps are caught before the first opening.
  CloseMenu(0);
}

void ConfigMenuController::OnStarted() {
  // A missing preference counts as full volume. SetSfxVolume also writes the value back, so the
  // key exists after the first start.
  const float sfx = Prefs().GetFloat(kSfxVolumeKey, 1.0f);
  SetSfxVolume(sfx);
  Show(sfxOffIndicator, sfx == 0);
  const float music = Prefs().GetFloat(kMusicVolumeKey, 1.0f);
  SetMusicVolume(music);
  Show(musicOffIndicator, music == 0);
  ShowFlag();

  // One handler serves both events, since it asks for the connection state afresh instead of
  // relying on which event came.
  engine::Ref<ConfigMenuController> self = engine::RefTo(*this);
  auto refresh = [self] {
    if (auto* me = self.get()) me->RefreshServicesButtonState();
  };
  connectedToken_ = GameServices::ServicesConnected().Subscribe(refresh);
  disconnectedToken_ = GameServices::ServicesDisconnected().Subscribe(refresh);
  // Lets OnDestroyed skip the unsubscribing when OnStarted never ran and the tokens were never
  // assigned.
  servicesSubscribed_ = true;
  // The sign-in may have ended before this scene: the mark is right from
  // the start, not only after the next sign-in or sign-out.
  RefreshServicesButtonState();
}

void ConfigMenuController::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  if (servicesSubscribed_) {
    GameServices::ServicesConnected().Unsubscribe(connectedToken_);
    GameServices::ServicesDisconnected().Unsubscribe(disconnectedToken_);
    servicesSubscribed_ = false;
  }
  clicks_.Clear();
}

void ConfigMenuController::OnLateFrame() {
  if (engine::Input::Get().backKeyDown()) CloseMenu(kSlide);
}

// --- the slides ----------------------------------------------------------------------

void ConfigMenuController::OpenMenu() {
  if (isOpening) return;
  // Stops a closing slide still under way, so that two slides do not pull localPosition in
  // opposite directions.
  KillAllTweens();
  // The marks first: a slide of no length completes inside To.
  SetBackgroundCollider(true);
  // Set as the slide begins, so code that checks IsOpen treats the drawer as open before it has
  // arrived.
  IsOpen = true;
  isClosing = false;
  isOpening = true;
  engine::Ref<ConfigMenuController> self = engine::RefTo(*this);
  auto opened = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) me->isOpening = false;
  });
  To(engine::Value(engine::RefTo(transform())), kSlide,
     Tweening::OptionList{{"localPosition", kOpenPosition}, {"onComplete", opened}});
}

// While a close is running, another call is ignored even if its `time` is shorter.
void ConfigMenuController::CloseMenu(double time) {
  if (isClosing) return;
  KillAllTweens();
  isClosing = true;
  // Left set after an interrupted opening, this flag would make the next OpenMenu return at once.
  isOpening = false;
  engine::Ref<ConfigMenuController> self = engine::RefTo(*this);
  auto closed = engine::Callback::Make([self](const engine::Value&) {
    ConfigMenuController* me = self.get();
    if (!me) return;
    me->isClosing = false;
    // Held until the slide has ended, together with the background, so the drawer still counts as
    // open and catches outside taps while it moves in.
    me->IsOpen = false;
    me->SetBackgroundCollider(false);
  });
  To(engine::Value(engine::RefTo(transform())), time,
     Tweening::OptionList{{"localPosition", kClosedPosition}, {"onComplete", closed}});
}

void ConfigMenuController::SetBackgroundCollider(bool enabled) {
  engine::Transform* background = bg.get();
  if (!background) return;
  // What takes the taps outside the drawer: its item, and a collider
  // where the scene gives it one.
  if (auto* item = background->gameObject().GetComponent<engine::ui::UIItem>()) item->SetEnabled(enabled);
  if (auto* collider = background->gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

// --- the settings ------------------------------------------------------------------------

void ConfigMenuController::SetSfxVolume(float volume) {
  auto& audio = engine::AudioPlayer::Get();
  for (const char* category : kSfxCategories) audio.SetCategoryVolume(category, volume);
  Prefs().SetFloat(kSfxVolumeKey, volume);
}

void ConfigMenuController::SetMusicVolume(float volume) {
  engine::AudioPlayer::Get().SetCategoryVolume(kMusicCategory, volume);
  Prefs().SetFloat(kMusicVolumeKey, volume);
}

// Switches between silence and full volume. From 0.4 the first click gives 0 and shows the mark;
// the second gives 1, not 0.4, and hides it. `current` is the volume before the click, hence the
// reversed test for the mark.
void ConfigMenuController::OnSfxButtonClick() {
  const float current = engine::AudioPlayer::Get().GetCategoryVolume(kSfxProbeCategory);
  SetSfxVolume(current == 0 ? 1.0f : 0.0f);
  Show(sfxOffIndicator, current != 0);
}

void ConfigMenuController::OnMusicButtonClick() {
  const float current = engine::AudioPlayer::Get().GetCategoryVolume(kMusicCategory);
  SetMusicVolume(current == 0 ? 1.0f : 0.0f);
  Show(musicOffIndicator, current != 0);
}

// The "Off" mark is left alone here; the connected and disconnected events update it once the
// state has changed.
void ConfigMenuController::OnServicesButtonClick() {
  if (GameServices::IsConnected())
    GameServices::Disconnect();
  else
    GameServices::Connect(false);
}

void ConfigMenuController::RefreshServicesButtonState() { Show(servicesOffIndicator, !GameServices::IsConnected()); }

void ConfigMenuController::OnLanguageButtonClick() {
  // A game without languages has nothing to cycle through.
  if (languageCodes.empty()) return;
  // Wraps at the end: with three languages, index 2 becomes (2 + 1) % 3 = 0.
  languageIndex = (languageIndex + 1) % static_cast<int>(languageCodes.size());
  LocalizationUtils::SetCurrentLanguage(languageCodes[static_cast<std::size_t>(languageIndex)]);
  // Must follow SetCurrentLanguage, because ShowFlag reads the code from the localization service
  // and not from languageCodes.
  ShowFlag();
}

// The sprite name is the prefix plus the current code, so a code of "en" selects "Flag-en".
void ConfigMenuController::ShowFlag() {
  if (engine::Sprite* flag = flagSprite.get())
    flag->SetSprite(kFlagPrefix + platform::Localization::Instance().CurrentLanguageCode());
}

void ConfigMenuController::Show(const engine::Ref<engine::Transform>& indicator, bool shown) {
  if (engine::Transform* t = indicator.get()) t->gameObject().SetActive(shown);
}
