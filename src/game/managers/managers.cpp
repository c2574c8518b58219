#include "game/managers/managers.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "game/managers/achievement_manager.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/config_manager.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/interaction_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/mobile_ads_advertisement_manager.hpp"
#include "game/managers/mobile_analytics_manager.hpp"
#include "game/managers/rate_us_manager.hpp"
#include "game/managers/save_manager.hpp"
#include "game/managers/tweener_manager.hpp"

namespace Assets::Scripts::Managers {
namespace {

struct RegistryState {
  // Insertion-ordered: registration order is the Init order and the order
  // of every fan-out. Null until a Managers behaviour or the registry
  // creates it.
  std::unique_ptr<std::vector<std::pair<std::type_index, std::unique_ptr<IManager>>>> managers;
  bool isInitialized = false;
  engine::Ref<Managers::CoroutineHost> coroutineHost;
  std::uint64_t generation = 0;
  std::vector<std::pair<std::type_index, std::function<std::unique_ptr<IManager>()>>> testFactories;
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

engine::Routine RunDelayedCall(float delay, std::function<void()> callback) {
  if (delay > 0)
    co_await engine::WaitSeconds(delay);
  else
    co_await engine::WaitFrames(1);
  if (callback) callback();
}

}  // namespace

void Managers::RegisterManagers() {
  RegistryState& s = State();
  if (s.isInitialized) return;
  // Set before any service exists: a constructor or Init that asks for a
  // service again returns here instead of registering a second time.
  s.isInitialized = true;

  EnsureHost();
  EnsureMap();
  engine::log::Info("Registering managers...");

  RegisterManager<ConfigManager>();
  RegisterManager<InteractionManager>();
  RegisterManager<TweenerManager>();
  RegisterManager<ControllerManager>();
  RegisterManager<LevelManager>();
  RegisterManager<CheckpointManager>();
  RegisterManager<SaveManager>();
  RegisterManager<AchievementManager>();
  RegisterManager<RateUsManager>();
  RegisterManager<MobileAdsAdvertisementManager, AdvertisementManager>();
  RegisterManager<MobileAnalyticsManager, AnalyticsManager>();

  // Every service exists before the first Init, so an Init may reach any
  // other service. Walk by index: nothing is added from here on, but an
  // Init holds no iterator into the list either way.
  for (std::size_t i = 0; i < s.managers->size(); ++i) (*s.managers)[i].second->Init();
}

void Managers::SetFactory(const std::type_info& key, std::function<std::unique_ptr<IManager>()> make) {
  State().testFactories.emplace_back(std::type_index(key), std::move(make));
}

std::unique_ptr<IManager> Managers::MakeFromTestFactory(const std::type_info& key) {
  for (auto& [k, make] : State().testFactories)
    if (k == std::type_index(key)) return make();
  return nullptr;
}

void Managers::LogRegistration(const std::string& keyName, const std::string& implName) {
  if (implName.empty())
    engine::log::Info("Registering manager [{}]...", keyName);
  else
    engine::log::Info("Registering manager [{}({})]...", keyName, implName);
}

void Managers::Add(const std::type_info& key, const std::string& keyName, std::unique_ptr<IManager> service) {
  auto& map = *State().managers;
  std::type_index index(key);
  bool taken = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.first == index; });
  if (taken) throw std::invalid_argument("An item with the same key has already been added. Key: " + keyName);
  map.emplace_back(index, std::move(service));
}

IManager& Managers::Lookup(const std::type_info& key) {
  RegistryState& s = State();
  if (s.managers) {
    std::type_index index(key);
    for (auto& [k, service] : *s.managers)
      if (k == index) return *service;
  }
  throw MissingServiceError("The given key '" + BareTypeName(key) + "' was not present in the dictionary.");
}

void Managers::EnsureMap() {
  RegistryState& s = State();
  if (!s.managers) s.managers = std::make_unique<std::vector<std::pair<std::type_index, std::unique_ptr<IManager>>>>();
}

Managers::CoroutineHost& Managers::EnsureHost() {
  RegistryState& s = State();
  // Made again only if the one we had was freed with its runtime.
  if (CoroutineHost* host = s.coroutineHost.get()) return *host;
  engine::Ref<engine::GameObject> object = engine::CreateGameObject(kHostObjectName);
  CoroutineHost& host = object->AddComponent<CoroutineHost>();
  s.coroutineHost = engine::RefTo(host);
  engine::DontDestroyOnLoad(*object);
  return host;
}

engine::RoutineId Managers::Coroutine(engine::Routine routine) { return EnsureHost().StartRoutine(std::move(routine)); }

engine::RoutineId Managers::DelayedCall(float delay, std::function<void()> callback) {
  return Coroutine(RunDelayedCall(delay, std::move(callback)));
}

bool Managers::IsInitialized() { return State().isInitialized; }

engine::Ref<Managers::CoroutineHost> Managers::coroutineHost() { return State().coroutineHost; }

std::vector<IManager*> Managers::Services() {
  std::vector<IManager*> out;
  if (auto& map = State().managers)
    for (auto& [key, service] : *map) out.push_back(service.get());
  return out;
}

std::uint64_t Managers::Generation() { return State().generation; }

void Managers::ResetForTests() {
  RegistryState& s = State();
  if (CoroutineHost* host = s.coroutineHost.get()) engine::Destroy(&host->gameObject());
  s.managers.reset();
  s.isInitialized = false;
  s.coroutineHost = {};
  s.testFactories.clear();
  ++s.generation;
}

template <class F>
void Managers::FanOut(F&& call) {
  auto& map = State().managers;
  if (!map) return;
  // A failure in one service ends this pass (the engine logs it); the next
  // pass starts again from the first service.
  for (std::size_t i = 0; i < map->size(); ++i) call(*(*map)[i].second);
}

void Managers::OnCreated() { EnsureMap(); }

void Managers::OnFrame() {
  FanOut([](IManager& m) { m.FixedUpdate(); });
}

void Managers::OnPause(bool /*paused*/) {
  FanOut([](IManager& m) { m.ApplicationPause(); });
}

void Managers::OnQuit() {
  FanOut([](IManager& m) { m.ApplicationQuit(); });
}

}  // namespace Assets::Scripts::Managers
