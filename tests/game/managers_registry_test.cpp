/*
 * Exercises the service registry behind Managers: how it builds its services, looks them up,
 * drives them per frame and runs delayed work. A first Get or RegisterManagers constructs the
 * services in a fixed order and then initialises them, so tests replace factories before that
 * point. The replacements are recorders that append each call to a journal owned by the fixture,
 * which turns call order into a plain list to compare. A Managers behaviour on a scene object
 * passes frames, pauses and quit on to the services, while a separate host object carries
 * coroutines and delayed calls across scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "game/managers/achievement_manager.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/characters_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/config_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/interaction_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/mobile_ads_advertisement_manager.hpp"
#include "game/managers/player_manager.hpp"
#include "game/managers/rate_us_manager.hpp"
#include "game/managers/save_manager.hpp"
#include "managers_test_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using tdq_test::ServicesTest;

// A service that writes what the registry asks of it into a shared journal.
template <class Base>
class Recording : public Base {
 public:
  // The journal is held by reference and shared by several recorders, so it has to outlive them.
  // The fixture owns it, and it still exists while TearDown runs.
  Recording(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void Init() override {
    // The entry is written before the callback, so code run from onInit already finds this
    // service's own Init in the journal.
    journal_.push_back(name_ + ".Init");
    if (onInit) onInit();
  }
  void FixedUpdate() override {
    journal_.push_back(name_ + ".FixedUpdate");
    // Throws after the journal entry is written, so a failing service still shows that it was
    // reached.
    if (failFrame) throw std::runtime_error(name_ + " failed");
  }
  void ApplicationPause() override { journal_.push_back(name_ + ".ApplicationPause"); }
  void ApplicationQuit() override { journal_.push_back(name_ + ".ApplicationQuit"); }

  std::function<void()> onInit;
  bool failFrame = false;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// The registry's own information lines (services may log while they start,
// the game services' sign-in does).
std::vector<std::string> RegistryLines(const engine::log::Capture& capture) {
  std::vector<std::string> lines;
  for (const auto& text : capture.Texts(engine::log::Level::Info))
    if (text.starts_with("Registering")) lines.push_back(text);
  return lines;
}

class RegistryTest : public ServicesTest {
 protected:
  // Records the three services at places 2, 5 and 7 of the order.
  void InstallRecorders() {
    // Has to run before the first Get or RegisterManagers, since the build happens once. Each
    // factory keeps a raw pointer before handing the unique_ptr to the registry. The pointer owns
    // nothing and stays null until the build has called the factory.
    Managers::SetFactoryForTests<InteractionManager>([this] {
      auto r = std::make_unique<Recording<InteractionManager>>("Interaction", journal);
      interaction = r.get();
      return r;
    });
    Managers::SetFactoryForTests<LevelManager>([this] {
      auto r = std::make_unique<Recording<LevelManager>>("Level", journal);
      level = r.get();
      return r;
    });
    Managers::SetFactoryForTests<SaveManager>([this] {
      auto r = std::make_unique<Recording<SaveManager>>("Save", journal);
      save = r.get();
      return r;
    });
  }

  std::vector<std::string> journal;
  Recording<InteractionManager>* interaction = nullptr;
  Recording<LevelManager>* level = nullptr;
  Recording<SaveManager>* save = nullptr;
};

TEST_F(RegistryTest, TwoGetsRegisterOnceInTheFixedOrderWithTheirLogLines) {
  // Starts before the first Get, because that call triggers the build and its log lines.
  engine::log::Capture capture;
  LevelManager& first = Managers::Get<LevelManager>();
  LevelManager& second = Managers::Get<LevelManager>();
  EXPECT_EQ(&first, &second);

  // One heading and eleven services give twelve lines. The comparison covers the whole list, so a
  // second build caused by the second Get would show up as extra lines.
  const std::vector<std::string> expected = {
      "Registering managers...",
      "Registering manager [ConfigManager]...",
      "Registering manager [InteractionManager]...",
      "Registering manager [TweenerManager]...",
      "Registering manager [ControllerManager]...",
      "Registering manager [LevelManager]...",
      "Registering manager [CheckpointManager]...",
      "Registering manager [SaveManager]...",
      "Registering manager [AchievementManager]...",
      "Registering manager [RateUsManager]...",
      "Registering manager [AdvertisementManager(MobileAdsAdvertisementManager)]...",
      "Registering manager [AnalyticsManager(MobileAnalyticsManager)]...",
  };
  EXPECT_EQ(RegistryLines(capture), expected);
  EXPECT_EQ(Managers::Services().size(), 11u);

  // Callers ask for the key type; the object is the implementation.
  EXPECT_NE(dynamic_cast<MobileAdsAdvertisementManager*>(&Managers::Get<AdvertisementManager>()), nullptr);
  EXPECT_EQ(Managers::Services()[0], &Managers::Get<ConfigManager>());
}

TEST_F(RegistryTest, InitRunsAfterEveryConstructionAndMayReachServicesNotInitialisedYet) {
  IManager* seen = nullptr;
  // Starts as true so that the later EXPECT_FALSE also fails if the callback never runs.
  bool saveWasInitialised = true;
  Managers::SetFactoryForTests<InteractionManager>([&] {
    auto r = std::make_unique<Recording<InteractionManager>>("Interaction", journal);
    // The save service stands later in the order: registered but not
    // initialised yet. Asking from here must not start a second build.
    r->onInit = [&] {
      // Interaction is second in the order and Save seventh. Getting a Save object here therefore
      // shows that construction has finished for both before the first of them is initialised.
      seen = &Managers::Get<SaveManager>();
      saveWasInitialised = std::find(journal.begin(), journal.end(), "Save.Init") != journal.end();
    };
    return r;
  });
  Managers::SetFactoryForTests<SaveManager>([&] {
    auto r = std::make_unique<Recording<SaveManager>>("Save", journal);
    save = r.get();
    return r;
  });

  engine::log::Capture capture;
  Managers::RegisterManagers();
  EXPECT_EQ(seen, save);
  EXPECT_FALSE(saveWasInitialised);
  EXPECT_EQ(journal, (std::vector<std::string>{"Interaction.Init", "Save.Init"}));
  // Still one heading plus eleven services: the Get made from inside Init added no second round of
  // registration.
  EXPECT_EQ(RegistryLines(capture).size(), 12u);
}

TEST_F(RegistryTest, HostObjectSurvivesSceneLoads) {
  Managers::RegisterManagers();
  auto host = Managers::coroutineHost();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->gameObject().name(), "Managers_CoroutineHost");
  // Belonging to the persistent scene is what keeps the host alive when the active scene is
  // replaced below.
  EXPECT_EQ(&host->gameObject().scene(), &engine::Runtime::Instance().persistentScene());

  engine::Runtime::Instance().NewEmptyScene("Next");
  // Destroys take effect at the end of a frame, so the host is checked after one has passed and
  // not right after the load.
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_TRUE(Managers::coroutineHost());
  EXPECT_EQ(Managers::coroutineHost().get(), host.get());
}

TEST_F(RegistryTest, UnregisteredTypesFailWithAMissingKeyErrorAndLogNothing) {
  Managers::RegisterManagers();
  // Opened after registration, so the capture would hold lines from the failed lookups and not
  // from the build.
  engine::log::Capture capture;
  EXPECT_THROW(Managers::Get<CharactersManager>(), MissingServiceError);
  try {
    Managers::Get<PlayerManager>();
    // Reached when Get returns normally. FAIL records the failure and returns from the test; it
    // throws nothing, so the handler below does not swallow it.
    FAIL() << "PlayerManager is never registered";
  } catch (const MissingServiceError& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerManager"), std::string::npos);
  }
  // The implementation type is not a key either.
  EXPECT_THROW(Managers::Get<MobileAdsAdvertisementManager>(), MissingServiceError);
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(RegistryTest, ManagersBehaviourFansOutFramePauseAndQuitInOrder) {
  InstallRecorders();
  Managers::RegisterManagers();
  // Drops the Init entries that the build has just written.
  journal.clear();

  // A Managers behaviour created after the build keeps the services.
  auto services = Managers::Services();
  engine::CreateGameObject("Managers")->AddComponent<Managers>();
  // The variable services is a copy of the list taken before the behaviour existed, so equality
  // means the same objects in the same order, not a rebuilt set.
  EXPECT_EQ(Managers::Services(), services);

  auto& runtime = engine::Runtime::Instance();
  runtime.Frame(1.0 / 60.0);
  // The other eight services run as they are and leave no trace in this journal, so three entries
  // make up a full pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"Interaction.FixedUpdate", "Level.FixedUpdate", "Save.FixedUpdate"}));

  // Also at time scale 0: the fan-out is once per rendered frame.
  journal.clear();
  engine::Time::SetTimeScale(0);
  runtime.Frame(1.0 / 60.0);
  runtime.Frame(1.0 / 60.0);
  // Two frames give two calls although no game time passes, so the fan-out cannot depend on scaled
  // time.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Save.FixedUpdate"), 2);

  journal.clear();
  runtime.SetPaused(true);
  // Resuming is passed on through ApplicationPause as well. The two switches give two passes of
  // three entries, and the call carries no argument that tells them apart.
  runtime.SetPaused(false);
  runtime.Quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"Interaction.ApplicationPause", "Level.ApplicationPause",
                                               "Save.ApplicationPause", "Interaction.ApplicationPause",
                                               "Level.ApplicationPause", "Save.ApplicationPause",
                                               "Interaction.ApplicationQuit", "Level.ApplicationQuit",
                                               "Save.ApplicationQuit"}));
}

TEST_F(RegistryTest, AFailingServiceEndsThatPassOnly) {
  InstallRecorders();
  Managers::RegisterManagers();
  engine::CreateGameObject("Managers")->AddComponent<Managers>();
  // The pointer level is filled by the factory, so this has to follow RegisterManagers.
  level->failFrame = true;
  journal.clear();

  engine::log::Capture capture;
  auto& runtime = engine::Runtime::Instance();
  runtime.Frame(1.0 / 60.0);
  // Level records its call and then throws, which ends the pass before Save, a later service, gets
  // its turn. The exception does not leave Frame; its text arrives in the log.
  EXPECT_EQ(journal, (std::vector<std::string>{"Interaction.FixedUpdate", "Level.FixedUpdate"}));
  EXPECT_TRUE(capture.Contains("Level failed"));

  level->failFrame = false;
  journal.clear();
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"Interaction.FixedUpdate", "Level.FixedUpdate", "Save.FixedUpdate"}));
}

TEST_F(RegistryTest, AFailedBuildIsNotRetried) {
  // Level is fifth in the order, so the build stops with four services made: Config, Interaction,
  // Tweener and Controller.
  Managers::SetFactoryForTests<LevelManager>([]() -> std::unique_ptr<LevelManager> {
    throw std::runtime_error("no level loader");
  });
  EXPECT_THROW(Managers::Get<LevelManager>(), std::runtime_error);
  EXPECT_TRUE(Managers::IsInitialized());
  // The services before the failure exist; the rest were never made.
  EXPECT_NO_THROW(Managers::Get<ControllerManager>());
  // The first Get passed on the factory's own exception. This one reports a missing key instead,
  // because the registry already counts as initialised and does not call the factory again.
  EXPECT_THROW(Managers::Get<LevelManager>(), MissingServiceError);
  EXPECT_EQ(Managers::Services().size(), 4u);
}

TEST_F(RegistryTest, DelayedCallZeroFiresOnTheNextFrameNotAtOnce) {
  int calls = 0;
  Managers::DelayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
  // A second frame shows that the call fires once and does not repeat.
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(RegistryTest, DelayedCallWaitsInGameTimeAndSurvivesSceneLoads) {
  auto& runtime = engine::Runtime::Instance();
  int calls = 0;
  engine::Time::SetTimeScale(0);
  Managers::DelayedCall(2, [&] { ++calls; });
  // 300 frames of 1/60 s are more than the two seconds asked for, but at time scale 0 none of them
  // count towards the delay.
  for (int i = 0; i < 300; ++i) runtime.Frame(1.0 / 60.0);  // five real seconds
  EXPECT_EQ(calls, 0);

  runtime.NewEmptyScene("Level");
  engine::Time::SetTimeScale(1);
  // 110 frames make about 1.83 s of game time, just short of the delay; the 20 that follow bring
  // it to about 2.17 s. Staying ten frames away from the exact 120 on both sides keeps rounding
  // from deciding the result.
  for (int i = 0; i < 110; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 20; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(RegistryTest, CoroutineRunsOnTheHost) {
  int steps = 0;
  // The counter is a parameter and not a capture, because captures live in the lambda object and
  // not in the coroutine's frame. The reference stays valid since steps outlives the routine.
  auto routine = [](int& counter) -> engine::Routine {
    ++counter;
    co_await engine::WaitFrames(1);
    ++counter;
  };
  Managers::Coroutine(routine(steps));
  // The routine runs up to its first co_await within the Coroutine call, before a frame has
  // passed.
  EXPECT_EQ(steps, 1);
  ASSERT_TRUE(Managers::coroutineHost());
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_EQ(steps, 2);
  // A finished routine is dropped by the host and no longer counted.
  EXPECT_EQ(Managers::coroutineHost()->RoutineCount(), 0u);
}

}  // namespace
