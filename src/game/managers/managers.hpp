#pragma once
// The process-wide services registry and the scene behaviour that drives it.
//
// The registry is built on first use (Get, or an explicit RegisterManagers):
// it creates the persistent host object "Managers_CoroutineHost", constructs
// every service in a fixed order, and then calls Init on each in that same
// order, so an Init may already look up any other service. Services live
// until the process ends (or ResetForTests).
//
// A Managers behaviour placed in a scene passes the frame, the pause and
// the quit on to every service, in registration order.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/managers/i_manager.hpp"
#include "game/managers/service_type_name.hpp"

namespace Assets::Scripts::Managers {

// Asking for a type nothing was registered under.
struct MissingServiceError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

class Managers : public engine::Behaviour {
 public:
  // The empty behaviour on the persistent host object; it only runs the
  // routines handed to Coroutine and DelayedCall.
  class CoroutineHost : public engine::Behaviour {};

  static constexpr const char* kHostObjectName = "Managers_CoroutineHost";

  // The service registered under T (building the registry first if needed).
  // Throws MissingServiceError for a type that was never registered.
  template <class T>
  static T& Get() {
    RegisterManagers();
    return dynamic_cast<T&>(Lookup(typeid(T)));
  }

  // Builds the registry once; later calls return at once.
  static void RegisterManagers();

  // Runs a routine on the persistent host object: it survives scene loads
  // and runs until it finishes.
  static engine::RoutineId Coroutine(engine::Routine routine);
  // Calls `callback` once, after `delay` seconds of game time (scaled: it
  // stands still at time scale 0), or on the next frame when `delay` <= 0.
  static engine::RoutineId DelayedCall(float delay, std::function<void()> callback);

  // Registry state, for callers and tests.
  static bool IsInitialized();
  static engine::Ref<CoroutineHost> coroutineHost();
  // Services in registration order (empty before the registry is built).
  static std::vector<IManager*> Services();
  // Bumped by ResetForTests, so that holders of a cached service (Configs)
  // know to look it up again.
  static std::uint64_t Generation();
  // Frees every service and forgets the host and any test factories, as if
  // the process had just started.
  static void ResetForTests();
  // Tests: the registration under Key builds its service with `make` (a
  // recording stand-in) instead of the usual type; its place in the order,
  // its log line and its key stay the same.
  template <class Key>
  static void SetFactoryForTests(std::function<std::unique_ptr<Key>()> make) {
    SetFactory(typeid(Key), [make] { return std::unique_ptr<IManager>(make()); });
  }

  // Engine calls.
  void OnCreated() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  struct Entry {
    std::type_index key;
    std::unique_ptr<IManager> service;
  };

  static IManager& Lookup(const std::type_info& key);
  static void EnsureMap();
  static CoroutineHost& EnsureHost();
  static void Add(const std::type_info& key, const std::string& keyName, std::unique_ptr<IManager> service);

  // Constructs Impl, logs the registration and stores it under Key.
  template <class Impl, class Key = Impl>
  static void RegisterManager() {
    std::unique_ptr<IManager> service = MakeFromTestFactory(typeid(Key));
    if (!service) service = std::make_unique<Impl>();
    std::string keyName = BareTypeName<Key>();
    LogRegistration(keyName, std::is_same_v<Impl, Key> ? std::string() : BareTypeName<Impl>());
    Add(typeid(Key), keyName, std::move(service));
  }
  static void SetFactory(const std::type_info& key, std::function<std::unique_ptr<IManager>()> make);
  static std::unique_ptr<IManager> MakeFromTestFactory(const std::type_info& key);
  static void LogRegistration(const std::string& keyName, const std::string& implName);

  template <class F>
  static void FanOut(F&& call);
};

}  // namespace Assets::Scripts::Managers
