#pragma once
// The world selection, level cards, sugar meter and pop-up tests:
// tests/fixtures/scenes/world_selection.json, a small selector built from
// the shipped prefabs (the world buttons "world:1" and "world:3", a grid of
// three lab cards and one of two airport cards, the sugar meter and its
// windows on the buttons camera) around the real menu camera. The build
// holds the splash, the selector, the three lab levels and the first
// airport level; "aeroFase02" is a level not made yet. The advert and
// analytics services are recording stand-ins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>
#include <memory>

#include "app/type_registration.hpp"
#include "effects/transform_pulser.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/game_context.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "menu_camera_scene.hpp"
#include "menus/demo_level_selection.hpp"
#include "menus/more_sugar_pop_up_controller.hpp"
#include "menus/pop_up_controller.hpp"
#include "menus/quit_pop_up_controller.hpp"
#include "menus/sugar_meter_controller.hpp"
#include "menus/unlock_pop_up_controller.hpp"
#include "menus/world_selection.hpp"

namespace selector_test {

using Assets::Scripts::Core::GameContext;
using Assets::Scripts::Managers::AdvertisementManager;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using States = CameraMenuController::CameraStates;

// The advert service as the meter sees it: a video is loaded or not, and a
// shown one pays `pay` at once.
class FakeAdverts : public AdvertisementManager {
 public:
  bool isRewardedVideoLoaded() const override { return loaded; }
  void RequestRewardedVideo() override {
    ++shown;
    if (!loaded) return;
    loaded = false;
    OnCollectedReward("Sugar", pay);
  }
  void FinishLoad() {
    loaded = true;
    OnRewardedVideoLoaded();
  }
  void Pay(int amount) { OnCollectedReward("Sugar", amount); }

  bool loaded = false;
  int shown = 0;
  int pay = 500;
};

class RecordingAnalytics : public AnalyticsManager {
 public:
  void NotifyRewardCollected(int reward) override { rewards.push_back(reward); }
  std::vector<int> rewards;
};

class SelectorTest : public menus_test::MenuSceneTest {
 public:
  // For the tests' own small helpers.
  using MenuSceneTest::Get;
  using MenuSceneTest::Object;

 protected:
  static constexpr const char* kFixture = "world_selection";
  static constexpr const char* kMeter = "CameraBotoes/UpperRight/SugarMeter";
  static constexpr const char* kUnlock = "CameraBotoes/MiddleCenter/PopUpUnlock";
  static constexpr const char* kMoreSugar = "CameraBotoes/MiddleCenter/PopUpMaisAcucar";
  static constexpr const char* kNotReady = "CameraBotoes/MiddleCenter/PopUpNaoPronto";
  static constexpr const char* kQuit = "CameraBotoes/MiddleCenter/PopUpExit";

  void SetUp() override {
    MenuSceneTest::SetUp();
    app::RegisterAllTypes();  // the effects and the HUD too, as the game has them
    Managers::SetFactoryForTests<AdvertisementManager>([] { return std::make_unique<FakeAdverts>(); });
    Managers::SetFactoryForTests<AnalyticsManager>([] { return std::make_unique<RecordingAnalytics>(); });
    engine::Runtime::Instance().SetBuildList(
        {"Splash", "SeletorFasesMundial", "labFase01", "labFase02", "labFase03", "aeroFase01"});
  }

  // Loads the selector (the fixture, or the shipped scene by its name) and
  // runs past its opening.
  // Its prefabs come from the shipped assets; any other scene loads from
  // the assets as in the game.
  void LoadSelector(bool open = true, const std::string& scene = kFixture) {
    const std::filesystem::path assets = std::filesystem::path(TDQ_SOURCE_DIR) / "assets";
    const std::filesystem::path file =
        std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures" / "scenes" / (std::string(kFixture) + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    engine::Runtime::Instance().SetSceneFactory(
        [assets, file, source = text.str()](const std::string& name, int index) {
          engine::io::SceneLoader loader(assets);
          return (name == kFixture ? loader.LoadText(source, file.string(), name, index) : loader.Load(name, index))
              .scene;
        });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow(scene));
    if (open) RunFor(2);
  }

  // The save document before the scene loads: the levels given (name,
  // open, mask, best score), over the first level alone.
  static void Levels(std::vector<SaveManager::LevelInfo> levels) {
    SaveManager::GameData data;
    data.Sugar = Save().Data.Sugar;
    data.Levels = std::move(levels);
    std::sort(data.Levels.begin(), data.Levels.end(),
              [](const auto& a, const auto& b) { return a.Name < b.Name; });
    Save().Data = std::move(data);
  }
  static void SetSugar(int grams) { Save().Data.Sugar = grams; }

  static FakeAdverts& Adverts() { return dynamic_cast<FakeAdverts&>(Managers::Get<AdvertisementManager>()); }
  static RecordingAnalytics& Analytics() { return dynamic_cast<RecordingAnalytics&>(Managers::Get<AnalyticsManager>()); }
  static SugarMeterController& Meter() { return Get<SugarMeterController>(kMeter); }
  static UnlockPopUpController& Unlock() { return Get<UnlockPopUpController>(kUnlock); }
  static MoreSugarPopUpController& MoreSugar() { return Get<MoreSugarPopUpController>(kMoreSugar); }
  static PopUpController& NotReady() { return Get<PopUpController>(kNotReady); }
  static WorldSelection& Selection() { return Get<WorldSelection>("SeletorMundos"); }

  static bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  // Switched on itself, shown or not (a card of a grid out of view).
  static bool On(const std::string& path) { return Object(path).activeSelf(); }
  static void Click(const std::string& path) { Get<engine::ui::UIItem>(path).SimulateClick(); }
  static std::string MeterText() { return Get<engine::TextMesh>(std::string(kMeter) + "/Painel/Quantidade").shownText(); }
  static std::string SumText() { return Get<engine::TextMesh>(std::string(kMeter) + "/Painel/Soma").shownText(); }
  static std::string Grams(int grams) { return Assets::Scripts::Core::TuxaDruvQubBehaviour::GetSugarAmountString(grams); }

  // The "Score" ticks played so far.
  static int Ticks() {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == SugarMeterController::kScoreSound ? 1 : 0;
    return n;
  }


  // A copy of the shipped meter, set up by `configure` before it wakes
  // (under an inactive holder), then woken.
  static SugarMeterController& ExtraMeter(const std::function<void(SugarMeterController&)>& configure) {
    engine::GameObject& holder = engine::Runtime::Instance().activeScene().CreateObject("Holder");
    holder.SetActive(false);
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(*engine::io::Resources::Load("Menu/SugarMeter"), &holder.transform());
    auto& meter = *copy->GetComponent<SugarMeterController>();
    configure(meter);
    holder.SetActive(true);
    return meter;
  }
};

}  // namespace selector_test
