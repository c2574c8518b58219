// The settings drawer and the small menu buttons: each switch stored and
// applied, the language cycle, the slides, the button sounds, the
// developers' panel and the scene-change buttons.

#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/render/sprite.hpp"
#include "game/achievements/game_services.hpp"
#include "game/localization/localization_utils.hpp"
#include "game/managers/level_manager.hpp"
#include "menu_camera_scene.hpp"
#include "menus/button_sound_trigger.hpp"
#include "menus/change_scene.hpp"
#include "menus/demo_lock_and_reset.hpp"
#include "menus/loading_controller.hpp"
#include "menus/nova_cena.hpp"
#include "platform/localization/localization.hpp"

namespace menus_test {
namespace {

using Assets::Scripts::Managers::LevelManager;

// The menu is not loaded in a SetUp here: each test calls LoadMenu itself, so that it can store
// preferences first and see the drawer pick them up at its start.
class SettingsTest : public MenuSceneTest {
 protected:
  static ConfigMenuController& Drawer() { return Get<ConfigMenuController>("CameraBotoes/UpperLeft/MenuConfig"); }
  // True means the setting is off, since it reads the button's Off mark. The mark's own switch is
  // read, so a parent that is hidden makes no difference.
  static bool Shown(const std::string& button) {
    return Object("CameraBotoes/UpperLeft/MenuConfig/" + button + "/Off").activeSelf();
  }
  // Reads what the audio player really applies; the stored preference is checked separately.
  static float Volume(const char* category) { return engine::AudioPlayer::Get().GetCategoryVolume(category); }
};

TEST_F(SettingsTest, AFirstStartPlaysBothAtFullVolumeWithNoOffMark) {
  LoadMenu();
  EXPECT_FLOAT_EQ(Volume("Music"), 1);
  for (const char* c : ConfigMenuController::kSfxCategories) EXPECT_FLOAT_EQ(Volume(c), 1) << c;
  EXPECT_FALSE(Shown("BotaoMusica"));
  EXPECT_FALSE(Shown("BotaoSFX"));
}

// One row ties a button to the preference it stores and to one sound category it drives. A button
// that drives several categories gets a row for each, with the same key.
struct SwitchCase {
  const char* button;
  const char* key;
  const char* category;
};

// GoogleTest finds this by its argument type and prints the category in failure messages instead
// of the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.category; }

class SettingsSwitchTest : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, EachSwitchIsStoredAndApplied) {
  const SwitchCase c = GetParam();
  // Stored before LoadMenu, because the volume has to be read when the menu starts. A half volume
  // counts as on: the Off mark stays hidden and the first click goes to 0. The second click goes
  // to full volume, not back to 0.5.
  Prefs().SetFloat(c.key, 0.5f);  // set in the pause menu
  LoadMenu();
  EXPECT_FLOAT_EQ(Volume(c.category), 0.5f);
  EXPECT_FALSE(Shown(c.button));

  auto& item = Get<engine::ui::UIItem>(std::string("CameraBotoes/UpperLeft/MenuConfig/") + c.button);
  item.SimulateClick();
  EXPECT_FLOAT_EQ(Volume(c.category), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_FLOAT_EQ(Prefs().GetFloat(c.key, -1), 0);
  EXPECT_TRUE(Shown(c.button));
  item.SimulateClick();
  EXPECT_FLOAT_EQ(Volume(c.category), 1);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(c.key, -1), 1);
  EXPECT_FALSE(Shown(c.button));
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"BotaoMusica", "MusicVolume", "Music"},
                                           SwitchCase{"BotaoSFX", "SFXVolume", "Objetos"},
                                           SwitchCase{"BotaoSFX", "SFXVolume", "AcoesPersonagens"}),
                         [](const auto& info) { return std::string(info.param.category); });

TEST_F(SettingsTest, TheLanguageButtonCyclesThroughTheLanguagesAndShowsTheFlag) {
  LoadMenu();
  const std::vector<std::string> codes = LocalizationUtils::GetLanguageCodes();
  // With a single language a click would lead back to the same one, and the cycle would prove
  // nothing.
  ASSERT_GE(codes.size(), 2u);
  ConfigMenuController& drawer = Drawer();
  const int start = drawer.languageIndex;
  EXPECT_EQ(codes[static_cast<std::size_t>(start)], LocalizationUtils::GetCurrentLanguage());
  auto& button = Get<engine::ui::UIItem>("CameraBotoes/UpperLeft/MenuConfig/BotaoIdioma");
  // One click per language, so the last one lands on the start again. With three codes and a start
  // of 1, the expected indices are 2, 0 and 1.
  for (std::size_t i = 1; i <= codes.size(); ++i) {
    button.SimulateClick();
    const std::string& expected = codes[(static_cast<std::size_t>(start) + i) % codes.size()];
    EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), expected);
    EXPECT_EQ(Prefs().GetString("lang"), expected);
    EXPECT_EQ(Get<engine::Sprite>("CameraBotoes/UpperLeft/MenuConfig/BotaoIdioma/Sprite").CurrentSpriteName(),
              "Flag-" + expected);
  }
  EXPECT_EQ(drawer.languageIndex, start) << "round the list and back";
  drawer.languageCodes.clear();  // a game without languages: nothing to cycle
  button.SimulateClick();
  EXPECT_EQ(drawer.languageIndex, start);
}

TEST_F(SettingsTest, TheDrawerSlidesOutAndBackAndItsBackgroundTakesTapsOnlyWhileItIsOut) {
  LoadMenu();
  ConfigMenuController& drawer = Drawer();
  auto& bg = Get<engine::ui::UIItem>("CameraBotoes/UpperLeft/MenuConfig/BG");
  // The drawer closes itself once at the start with a length of zero; that close must have
  // finished, or the drawer would begin in the middle of a slide.
  EXPECT_FALSE(drawer.isClosing) << "the start's close of no length ended";
  EXPECT_FALSE(drawer.IsOpen);
  EXPECT_FALSE(bg.enabled());
  EXPECT_EQ(drawer.transform().localPosition(), ConfigMenuController::kClosedPosition);

  drawer.OpenMenu();
  // IsOpen and the background switch over as soon as opening begins, but on closing they switch
  // back only when the slide has ended. Code that reads IsOpen therefore sees a closing drawer as
  // open.
  EXPECT_TRUE(drawer.IsOpen);
  EXPECT_TRUE(bg.enabled());
  RunFor(1.1);
  // The position is compared with the constant itself, so the slide has to end on its target and
  // not just near it.
  EXPECT_EQ(drawer.transform().localPosition(), ConfigMenuController::kOpenPosition);
  EXPECT_FALSE(drawer.isOpening);

  bg.SimulateClick();  // a tap beside the drawer
  EXPECT_TRUE(drawer.IsOpen) << "open until the slide back ends";
  RunFor(1.1);
  EXPECT_FALSE(drawer.IsOpen);
  EXPECT_FALSE(bg.enabled());
  EXPECT_EQ(drawer.transform().localPosition(), ConfigMenuController::kClosedPosition);

  // The settings button opens it; the back key closes it.
  Get<engine::ui::UIItem>("SpritesMoveis/Inicio/BotaoConfig").SimulateClick();
  RunFor(0.5);
  Back();
  RunFor(1.2);
  EXPECT_FALSE(drawer.IsOpen);

  // The drawer is already closed here, and the second call follows in the same frame with no step
  // between, so isClosing has to be cleared without waiting for a later frame.
  drawer.CloseMenu(0);
  drawer.CloseMenu(0);
  EXPECT_FALSE(drawer.isClosing) << "closes of no length never leave it closing";
}

TEST_F(SettingsTest, TheServicesMarkIsRightFromTheStart) {
  using Assets::Scripts::Achievements::GameServices;
  LoadMenu();
  // Compared with the live connection state instead of a fixed value, so the test holds whether or
  // not the services are connected. The refresh must then leave the mark as the start set it.
  EXPECT_EQ(Shown("BotaoServicos"), !GameServices::IsConnected());
  Drawer().RefreshServicesButtonState();
  EXPECT_EQ(Shown("BotaoServicos"), !GameServices::IsConnected());
}

TEST_F(SettingsTest, AButtonSoundListensOnlyForItsNamedEventsAndOnlyWhileEnabled) {
  LoadMenu();
  auto& item = Get<engine::ui::UIItem>("SpritesMoveis/Inicio/BotaoMovie");
  // The button may have listeners of its own, so the checks below compare against these counts and
  // not against zero.
  const std::size_t down = item.OnDown.size(), click = item.OnClick.size(), up = item.OnUp.size();
  auto& sound = item.gameObject().AddComponent<ButtonSoundTrigger>();
  EXPECT_EQ(item.OnDown.size(), down) << "enabled before its names were set: nothing to play";
  // The names are set while the component is off, because it decides what to listen to when it is
  // enabled. Switching it on again then adds one listener for each named event: down and click,
  // but not up.
  sound.SetEnabled(false);
  sound.downButtonSound = "Seleciona";
  sound.clickButtonSound = "Clique";
  sound.SetEnabled(true);
  EXPECT_EQ(sound.uiItem.get(), &item) << "its own object's item";
  EXPECT_EQ(item.OnDown.size(), down + 1);
  EXPECT_EQ(item.OnClick.size(), click + 1);
  EXPECT_EQ(item.OnUp.size(), up) << "no name, no sound";
  // Disabling must take away just the listeners that were added; any left over would play the
  // sound twice after the next enable.
  sound.SetEnabled(false);
  EXPECT_EQ(item.OnDown.size(), down);
  EXPECT_EQ(item.OnClick.size(), click);
}

// --- the shipped selector: the developers' panel and the overlay -------------------------

class SelectorButtonsTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    // The override is static and would carry over into later tests, so it is emptied even for the
    // tests that never set it.
    DemoLockAndReset::availableOverride.reset();
    MenuSceneTest::TearDown();
  }
};

TEST_F(SelectorButtonsTest, UnlockingEveryCardOpensEachLevelItNamesAndResetKeepsTheSugar) {
  LoadShippedSelector();
  std::vector<std::string> unlocked;
  // The handler writes to a local vector by reference, so it is unsubscribed below, before the
  // vector goes out of scope and before the reset.
  auto token = Save().LevelUnlocked.Subscribe([&](const std::string& name) { unlocked.push_back(name); });
  Save().StoreSugar(2500);
  Get<engine::ui::UIItem>("Mundos/DemoPanel/Unlock").SimulateClick();
  Save().LevelUnlocked.Unsubscribe(token);
  ASSERT_EQ(unlocked.size(), 18u) << "six cards in each of three worlds";
  EXPECT_EQ(unlocked.front(), "labFase01");
  EXPECT_EQ(unlocked.back(), "aeroFase06");
  EXPECT_TRUE(Save().IsOpen("esgotoFase03"));
  // The unlocks live only in the save held in memory so far, which is why IsOpen already says yes
  // while the stored document does not know the level.
  EXPECT_EQ(StoredDocument().find("esgotoFase03"), std::string::npos) << "written only at the next pause";

  Get<engine::ui::UIItem>("Mundos/DemoPanel/Reset").SimulateClick();
  // Of the levels opened above just the first is left, while the 2500 g stored before the unlock
  // stay.
  EXPECT_EQ(Save().Data.Levels.size(), 1u);
  EXPECT_TRUE(Save().IsOpen("labFase01"));
  EXPECT_EQ(Save().Data.Sugar, 2500);
}

TEST_F(SelectorButtonsTest, APlayersBuildHasNoDevelopersPanel) {
  // Set before the scene loads, so that the panel already finds it when it starts.
  DemoLockAndReset::availableOverride = false;
  LoadShippedSelector();
  EXPECT_FALSE(Object("Mundos/DemoPanel").activeSelf());
  Get<DemoLockAndReset>("Mundos/DemoPanel").LockAll();
  EXPECT_FALSE(Save().IsOpen("labFase02"));
}

TEST_F(SelectorButtonsTest, TheFadeOverlayIsOneUnderTheButtonsCamera) {
  LoadShippedSelector();
  auto& loading = Get<LoadingController>("CameraBotoes");
  ASSERT_TRUE(loading.Overlay());
  EXPECT_EQ(loading.Overlay()->transform().parent(), &Object("CameraBotoes").transform());
  EXPECT_EQ(loading.Overlay()->transform().localPosition(), Vector3(0, 0, 0));
  int overlays = 0;
  // Matching by the start of the name also counts a copy whose name has something added to it, so
  // a second overlay could not hide behind a suffix.
  for (engine::Transform* child : Object("CameraBotoes").transform().children())
    if (child->gameObject().name().starts_with("PretoFade")) ++overlays;
  EXPECT_EQ(overlays, 1);
}

// --- scene changes by buttons ------------------------------------------------------------------

class SceneButtonsTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    auto& levels = Managers::Get<LevelManager>();
    token_ = levels.BeforeLoadLevel.Subscribe(
        [this](const std::string& from, const std::string& to) { loads.push_back(from + ">" + to); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    Managers::Get<LevelManager>().BeforeLoadLevel.Unsubscribe(token_);
    MenuSceneTest::TearDown();
  }
  std::vector<std::string> loads;
  engine::EventToken token_;
};

TEST_F(SceneButtonsTest, BothFlagsAskForTheNextLevelThenForTheCurrentScene) {
  LoadShippedSelector();  // its first card registers labFase01 after the selector
  auto& button = engine::Runtime::Instance().activeScene().CreateObject("Botao").AddComponent<ChangeScene>();
  // The two flags do not exclude each other: one NewScene call makes two requests, the next level
  // first and the reload second. Both start from the selector, since the scene has not changed
  // between them.
  button.NextStage = true;
  button.ReloadScene = true;
  engine::GameObject& picture = engine::Runtime::Instance().activeScene().CreateObject("Carregando");
  picture.SetActive(false);
  button.LoadScreen = true;
  button.LoadImage = engine::RefTo(picture);
  // From the selector (build index 1) the next level is build index 2.
  button.NewScene();
  EXPECT_EQ(loads, (std::vector<std::string>{"SeletorFasesMundial>labFase01", "SeletorFasesMundial>SeletorFasesMundial"}));
  EXPECT_TRUE(picture.activeSelf());
}

TEST_F(SceneButtonsTest, ARequestThatNamesNoSceneStaysWithoutAWord) {
  // A build with no level yet: no card registers a level after the selector.
  LoadShippedSelector(true, {"Splash", "SeletorFasesMundial"});
  auto& scene = engine::Runtime::Instance().activeScene();
  auto& next = scene.CreateObject("Seguinte").AddComponent<ChangeScene>();
  next.NextStage = true;  // nothing registered after the selector
  engine::GameObject& picture = scene.CreateObject("Carregando");
  picture.SetActive(false);
  next.LoadScreen = true;
  next.LoadImage = engine::RefTo(picture);
  next.NewScene();
  auto& named = scene.CreateObject("Nomeada").AddComponent<ChangeScene>();
  named.NewScene();  // an empty name
  auto& holder = scene.CreateObject("Cenas").AddComponent<NovaCena>();
  // Neither scene name has been set on this component, so both calls have nothing to load.
  holder.proxima_Cena();
  holder.cena_Retorno();
  // This flag turns proxima_Cena to faseBonus, which is still empty, so the call again asks for
  // nothing.
  holder.proximaBonus = true;
  holder.proxima_Cena();
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(picture.activeSelf()) << "no loading picture for a load that never comes";
  // Gives a load that was wrongly requested a frame to happen before the scene's name is checked.
  Step();
  EXPECT_EQ(engine::Runtime::Instance().activeScene().name(), "SeletorFasesMundial");

  // The bonus scene needs both a name and a place in the build. With both given, the same holder
  // that stayed silent above now asks for labFase01, and reinicia then asks for the current scene.
  engine::Runtime::Instance().SetBuildList({"Splash", "SeletorFasesMundial", "labFase01"});
  holder.faseBonus = "labFase01";
  holder.proxima_Cena();
  holder.reinicia();
  EXPECT_EQ(loads, (std::vector<std::string>{"SeletorFasesMundial>labFase01", "SeletorFasesMundial>SeletorFasesMundial"}));
}

}  // namespace
}  // namespace menus_test
