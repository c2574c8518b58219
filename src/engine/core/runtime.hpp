#pragma once
// The engine's process-wide state and frame loop. One frame:
//   1. time advances; the main-thread dispatcher is drained;
//   2. systems' BeginFrame (input);
//   3. OnStarted of behaviours not started yet (scene order);
//   4. fixed physics steps at 50 Hz of scaled time: OnPhysicsStep of every
//      behaviour, then the systems' PhysicsStep (simulation, then zone and
//      contact calls); none at time scale 0;
//   5. OnFrame; 6. routines and calls by name; 7. OnLateFrame;
//   8. deferred destroys; 9. a pending scene load;
//   10. systems' EndFrame (drawing).
// Behaviours are called in scene order: the active scene's roots in order,
// each depth first, then the surviving (persistent) scene's. Each pass walks
// only the behaviours it can reach (those that have the hook, those not
// started yet, those with routines or timed calls), so a behaviour without
// per-frame work costs nothing per frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {

// An engine layer hooked into the frame (physics, input, drawing, audio).
// Systems run in ascending Order() within each phase.
class System {
 public:
  virtual ~System() = default;
  virtual int Order() const { return 0; }
  virtual void BeginFrame() {}
  virtual void PhysicsStep(double /*fixedDelta*/) {}
  virtual void EndFrame() {}
  virtual void OnSceneUnloading(Scene&) {}
  virtual void OnSceneLoaded(Scene&) {}
};

struct SceneLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Runtime {
 public:
  static Runtime& Instance();
  // Frees every scene and system state (tests start from here).
  static void Reset();

  TimeState& time() { return time_; }

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }
  // Active scene then persistent scene.
  std::vector<Scene*> liveScenes();

  // --- scenes -------------------------------------------------------------
  // The build list (assets/build.json): index 0 is the first scene.
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;
  // Builds a scene by name (the scene-file loader installs itself here). It
  // returns a scene that is not live yet, or throws SceneLoadError.
  using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name, int buildIndex)>;
  void SetSceneFactory(SceneFactory f) { sceneFactory_ = std::move(f); }
  // Replaces the current scene at the end of this frame. An unknown or empty
  // name is logged as an error and ignored.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  bool HasPendingLoad() const { return !pendingLoad_.empty(); }
  // Loads at once (start-up, tests). False, with an error logged, if the
  // scene cannot be built; the current scene then stays.
  bool LoadSceneNow(const std::string& name);
  // Replaces the active scene by an empty live scene (tests, tools).
  Scene& NewEmptyScene(std::string name = "Untitled", int buildIndex = -1);
  Event<Scene&> SceneLoaded;
  Event<Scene&> SceneUnloading;

  // --- frame --------------------------------------------------------------
  // The runtime's own instance of a system, made and hooked into the frame
  // on first use; Reset frees it with everything else.
  template <class S>
  S& GetSystem() {
    auto it = ownedSystems_.find(std::type_index(typeid(S)));
    if (it != ownedSystems_.end()) return static_cast<S&>(*it->second);
    auto made = std::make_unique<S>();
    S& ref = *made;
    ownedSystems_.emplace(std::type_index(typeid(S)), std::move(made));
    AddSystem(ref);
    return ref;
  }
  template <class S>
  S* FindSystem() {
    auto it = ownedSystems_.find(std::type_index(typeid(S)));
    return it == ownedSystems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  void AddSystem(System& system);
  void RemoveSystem(System& system);
  // One frame with this much real time elapsed (scaled by the time scale
  // for game time, capped at maximumDeltaTime).
  void Frame(double realDelta);
  // One frame with the scaled and the real delta given apart (tests).
  void Frame(double scaledDelta, double realDelta);
  // Destroys what was asked during the frame (also called by Frame).
  void FlushDestroys();
  // At most this much real time (seconds, by `clock`, steady by default) for
  // one frame's physics steps: when the steps fall behind, the game slows
  // down instead of stalling further with every frame. None (the default,
  // and what headless runs keep so that they stay reproducible): no limit.
  void SetPhysicsBudget(std::optional<double> seconds, std::function<double()> clock = {});

  // --- application --------------------------------------------------------
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // --- internals used by objects -------------------------------------------
  void NoteStructureChanged() { ++structureVersion_; }
  // Bumped on every change of hierarchy, components or activity; engine
  // layers compare it to notice that cached bindings may be stale.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void NoteTransformChanged() { ++transformVersion_; }
  std::uint64_t transformVersion() const { return transformVersion_; }
  // Objects whose transform was written or whose layer changed since the
  // watcher last took them (one engine layer, the physics world, keeps
  // per-collider state in step with them). Noted only while a watcher is
  // set; when more were noted than are kept, or the structure changed
  // since the last take, `TakeChangedTransforms` says the list is
  // incomplete, hands out none and the watcher looks at everything.
  // The transforms are held bare, with no count of their own: every free
  // of an object comes with a structure change (a destroy, a teardown), so
  // a complete list names only live ones.
  void SetTransformWatcher(const void* watcher);
  void NoteObjectChanged(Transform& transform);
  bool TakeChangedTransforms(const void* watcher, std::vector<Transform*>& out);
  // Counts every destroy asked for, so that layers notice a component that
  // stops taking part before it is gone.
  std::uint64_t destroyRequests() const { return destroyRequests_; }
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  // Every behaviour of the live scenes in call order (cached).
  const std::vector<Behaviour*>& Behaviours();

  // Calls `f` and logs whatever it throws, naming the behaviour.
  template <class F>
  static void SafeCall(Behaviour& b, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogHookError(b, hook, e.what());
    } catch (...) {
      LogHookError(b, hook, "unknown exception");
    }
  }
  static void LogHookError(Behaviour& b, const char* hook, const char* what);

  // Lifecycle steps (GameObject and Scene call these).
  void CreateBehaviour(Behaviour& b);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void DestroyBehaviour(Behaviour& b);
  void RunPendingStarts();
  // A behaviour started a routine or asked for a timed call.
  void NoteScheduled(const Behaviour& b);

 private:
  // The behaviours each pass walks, in call order: every behaviour of the
  // live scenes, and the parts of it each pass can reach. A pass holds the
  // lists it began with, so a rebuild during the pass leaves it its
  // snapshot, as a copy would.
  struct CallLists {
    std::vector<Behaviour*> all;
    std::vector<Behaviour*> starting;  // not started yet
    std::vector<Behaviour*> physicsStep, frame, lateFrame;  // not known to lack the hook
    std::vector<std::size_t> scheduled;  // indices into `all`: with routines or timed calls
  };

  Runtime();
  void LoadPending();
  void SwapInScene(std::unique_ptr<Scene> scene);
  void RebuildBehaviourList();
  std::shared_ptr<const CallLists> Lists();
  void Filter(CallLists& lists);
  template <class F>
  void CallHook(const std::vector<Behaviour*>& list, std::uint8_t lacks, const char* hook, F call);
  void RunScheduled(Behaviour& b);

  // Declared first: freed after the scenes, whose components may still
  // unhook from a system while they are torn down.
  std::unordered_map<std::type_index, std::unique_ptr<System>> ownedSystems_;
  TimeState time_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  std::vector<std::string> buildList_;
  SceneFactory sceneFactory_;
  std::string pendingLoad_;
  std::vector<System*> systems_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::shared_ptr<CallLists> lists_;
  bool listsStale_ = true;     // a filtered list holds behaviours it need not
  bool scheduleGrew_ = false;  // a behaviour outside `scheduled` got work
  const void* transformWatcher_ = nullptr;
  std::vector<Transform*> changedTransforms_;  // non-owning; see TakeChangedTransforms
  std::uint64_t changesSince_ = 0;             // the structure version the list began at
  std::uint64_t changeEpoch_ = 1;
  bool changesIncomplete_ = true;
  std::uint64_t destroyRequests_ = 0;
  std::uint64_t structureVersion_ = 1;
  std::uint64_t behavioursVersion_ = 0;
  std::uint64_t transformVersion_ = 0;
  double physicsAccumulator_ = 0;
  std::optional<double> physicsBudget_;
  std::function<double()> budgetClock_;
  bool warnedBudget_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
};

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* s : Runtime::Instance().liveScenes())
    s->ForEachObject([&](GameObject& g) {
      if (!includeInactive && !g.activeInHierarchy()) return;
      for (auto* c : g.GetComponents<T>()) out.push_back(c);
    });
  return out;
}

}  // namespace engine
