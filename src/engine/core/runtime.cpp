/*
 * Owns the scenes and drives them frame by frame through cached lists of behaviours. A structure
 * change bumps a version and a change of work marks the lists stale; the next Lists() call then
 * makes a new set, while a pass under way keeps the one it holds. Those lists hold bare pointers,
 * so RequestDestroy and LoadScene only queue their work, and Frame carries it out once its passes
 * are over.
 */
#include "engine/core/runtime.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/main_thread_dispatcher.hpp"

namespace engine {
namespace {
// Inlined into Instance, which everything calls.
[[gnu::always_inline]] inline std::unique_ptr<Runtime>& Holder() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}
}  // namespace

Runtime& Runtime::Instance() {
  auto& h = Holder();
  // h stays empty until the constructor returns, so nothing run by the constructor may call
  // Instance(): it would begin another construction.
  if (!h) h.reset(new Runtime());
  return *h;
}

void Runtime::Reset() {
  auto& h = Holder();
  if (h) {
    // Tear down while the instance still answers Instance().
    h->active_->Teardown();
    h->persistent_->Teardown();
    h->templates_->Teardown();
    h->systems_.clear();
  }
  // The new runtime is built first and stored before the old one is deleted, so a destructor in
  // the old scenes that calls Instance() reaches the new runtime.
  h.reset(new Runtime());
  MainThreadDispatcher::Instance().Clear();
}

Runtime::Runtime()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent)),
      templates_(std::make_unique<Scene>("Templates", -1, Scene::Kind::Templates)) {
  active_->MarkLiveEmpty();  // nothing in it yet, so nothing to call
}

std::vector<Scene*> Runtime::liveScenes() { return {active_.get(), persistent_.get()}; }

int Runtime::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

void Runtime::LoadScene(const std::string& name) {
  if (name.empty()) {
    log::Error("Cannot load a scene with an empty name");
    return;
  }
  // Without a build list any non-empty name passes, and the scene factory decides whether it
  // exists.
  if (BuildIndexOf(name) < 0 && !buildList_.empty()) {
    log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
    return;
  }
  // Only one name is kept: a later request in the same frame replaces an earlier one.
  pendingLoad_ = name;
}

void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::Error("Cannot load scene: build index {} is out of range", buildIndex);
    return;
  }
  pendingLoad_ = buildList_[static_cast<std::size_t>(buildIndex)];
}

bool Runtime::LoadSceneNow(const std::string& name) {
  if (!sceneFactory_) {
    log::Error("Cannot load scene '{}': no scene loader is installed", name);
    return false;
  }
  std::unique_ptr<Scene> scene;
  try {
    scene = sceneFactory_(name, BuildIndexOf(name));
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
    return false;
  }
  if (!scene) {
    log::Error("Scene '{}' couldn't be loaded", name);
    return false;
  }
  SwapInScene(std::move(scene));
  return true;
}

Scene& Runtime::NewEmptyScene(std::string name, int buildIndex) {
  SwapInScene(std::make_unique<Scene>(std::move(name), buildIndex));
  return *active_;
}

// The unloading event and the systems see the old scene before its teardown; SceneLoaded fires
// last, when the new scene is active and the systems know it. Both loops walk systems_ itself, not
// a copy as Frame does, so these two system hooks must not add or remove systems, which includes a
// first GetSystem call.
void Runtime::SwapInScene(std::unique_ptr<Scene> scene) {
  SceneUnloading.Invoke(*active_);
  for (System* s : systems_) s->OnSceneUnloading(*active_);
  active_->Teardown();
  // Destroys asked while the old scene went (from its OnDisabled and
  // OnDestroyed, or the unloading event) take effect now, before the new
  // scene starts: what they name in the surviving scene must not stay
  // marked as destroyed yet alive. Handles into the old scene read null.
  FlushDestroys();
  active_ = std::move(scene);
  time_.sceneLoadTime = time_.time;
  // Makes the cached lists and the noted transforms out of date, since both may point into the
  // scene just freed.
  NoteStructureChanged();
  active_->Activate();
  for (System* s : systems_) s->OnSceneLoaded(*active_);
  log::Info("Scene loaded: {} (build index {})", active_->name(), active_->buildIndex());
  SceneLoaded.Invoke(*active_);
}

void Runtime::LoadPending() {
  if (pendingLoad_.empty()) return;
  std::string name = std::move(pendingLoad_);
  // Emptied before the load, so that a LoadScene call made by the new scene's hooks survives as
  // the next frame's request.
  pendingLoad_.clear();
  LoadSceneNow(name);
}

void Runtime::AddSystem(System& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
  systems_.push_back(&system);
  // The stable sort keeps systems of equal Order() in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->Order() < b->Order(); });
}

void Runtime::RemoveSystem(System& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Runtime::RebuildBehaviourList() {
  auto lists = std::make_shared<CallLists>();
  for (Scene* s : liveScenes())
    s->ForEachObject([&](GameObject& g) {
      for (const auto& c : g.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) lists->all.push_back(b);
    });
  Filter(*lists);
  lists_ = std::move(lists);
  behavioursVersion_ = structureVersion_;
}

void Runtime::Filter(CallLists& lists) {
  lists.starting.clear();
  lists.physicsStep.clear();
  lists.frame.clear();
  lists.lateFrame.clear();
  lists.scheduled.clear();
  for (std::size_t i = 0; i < lists.all.size(); ++i) {
    Behaviour* b = lists.all[i];
    if (!b->started_) lists.starting.push_back(b);
    if (!(b->lacksHooks_ & Behaviour::kLacksPhysicsStep)) lists.physicsStep.push_back(b);
    if (!(b->lacksHooks_ & Behaviour::kLacksFrame)) lists.frame.push_back(b);
    if (!(b->lacksHooks_ & Behaviour::kLacksLateFrame)) lists.lateFrame.push_back(b);
    // Written back to the behaviour so that NoteScheduled and RunScheduled can tell whether the
    // newest lists already include it.
    b->scheduleListed_ = !b->routines_.empty() || !b->calls_.empty();
    if (b->scheduleListed_) lists.scheduled.push_back(i);
  }
  listsStale_ = false;
}

// A structure change costs a walk of the live scenes; stale filters alone only copy and refilter
// `all`. Callers that run hooks must keep the returned pointer for the whole loop, as a hook may
// cause lists_ to be replaced.
std::shared_ptr<const Runtime::CallLists> Runtime::Lists() {
  if (!lists_ || behavioursVersion_ != structureVersion_) {
    RebuildBehaviourList();
  } else if (listsStale_) {
    // A new set: passes under way keep the one they hold.
    auto lists = std::make_shared<CallLists>();
    lists->all = lists_->all;
    Filter(*lists);
    lists_ = std::move(lists);
  }
  return lists_;
}

// The reference lasts only while lists_ holds this set. A later Lists() call may replace and free
// it, so do not keep it across hooks.
const std::vector<Behaviour*>& Runtime::Behaviours() { return Lists()->all; }

void Runtime::NoteScheduled(const Behaviour& b) {
  if (b.scheduleListed_) return;
  // Tells a pass under way that its scheduled indices no longer cover all the work; the stale flag
  // serves the next pass.
  scheduleGrew_ = true;
  listsStale_ = true;
}

template <class F>
void Runtime::CallHook(const std::vector<Behaviour*>& list, std::uint8_t lacks, const char* hook, F call) {
  for (Behaviour* b : list) {
    // Checked at each call because the list is a snapshot: an earlier hook in the same pass may
    // have disabled this behaviour.
    if (!b->started_ || !b->isActiveAndEnabled()) continue;
    SafeCall(*b, hook, [&] { call(*b); });
    // Once the bit is set, the next Lists() call leaves this behaviour out of the pass.
    if (b->lacksHooks_ & lacks) listsStale_ = true;
  }
}

void Runtime::RunScheduled(Behaviour& b) {
  // Skips a behaviour whose destruction has already run. One merely marked for destruction still
  // gets its calls and routines until the flush.
  if (b.IsDestroying() && !b.created_) return;
  b.RunDueCalls();
  b.ResumeRoutines();
  if (b.scheduleListed_ && b.routines_.empty() && b.calls_.empty()) listsStale_ = true;
}

void Runtime::SetTransformWatcher(const void* watcher) {
  transformWatcher_ = watcher;
  changedTransforms_.clear();
  // Forces the new watcher's first take to return false, so it starts by looking at everything.
  changesIncomplete_ = true;
  ++changeEpoch_;
}

void Runtime::NoteObjectChanged(Transform& t) {
  // A mark equal to the current epoch means the transform is already listed, so ten writes between
  // two takes give one entry. Raising the epoch voids all marks at once without visiting the
  // transforms.
  if (!transformWatcher_ || changesIncomplete_ || t.changeNoted_ == changeEpoch_) return;
  // Beyond this many the watcher is better off looking at everything.
  constexpr std::size_t kMostKept = 8192;
  // The 8193rd distinct transform discards the whole list, and noting then stops until the next
  // take.
  if (changedTransforms_.size() >= kMostKept) {
    changesIncomplete_ = true;
    changedTransforms_.clear();
    return;
  }
  t.changeNoted_ = changeEpoch_;
  changedTransforms_.push_back(&t);
}

bool Runtime::TakeChangedTransforms(const void* watcher, std::vector<Transform*>& out) {
  out.clear();
  if (watcher != transformWatcher_) return false;
  // A structure change may have freed some of them: none is handed out.
  const bool complete = !changesIncomplete_ && structureVersion_ == changesSince_;
  // The swap leaves the caller's emptied buffer here, so the capacity of both vectors is reused.
  if (complete) out.swap(changedTransforms_);
  changedTransforms_.clear();
  changesIncomplete_ = false;
  changesSince_ = structureVersion_;
  ++changeEpoch_;
  return complete;
}

void Runtime::LogHookError(Behaviour& b, const char* hook, const char* what) {
  log::Error("Exception in {}.{} on '{}': {}", b.TypeName(), hook, b.gameObject().Path(), what);
}

void Runtime::CreateBehaviour(Behaviour& b) {
  if (b.created_) return;
  // The lifecycle steps set their flag before calling the hook, so a hook that throws or re-enters
  // the step does not run twice.
  b.created_ = true;
  SafeCall(b, "OnCreated", [&] { b.OnCreated(); });
}

void Runtime::EnableBehaviour(Behaviour& b) {
  if (!b.created_ || b.enabledNotified_ || !b.isActiveAndEnabled() || b.IsDestroying()) return;
  b.enabledNotified_ = true;
  SafeCall(b, "OnEnabled", [&] { b.OnEnabled(); });
}

void Runtime::DisableBehaviour(Behaviour& b) {
  // Pairs the hooks: OnDisabled is sent only after an OnEnabled that has not been answered yet.
  if (!b.enabledNotified_) return;
  b.enabledNotified_ = false;
  SafeCall(b, "OnDisabled", [&] { b.OnDisabled(); });
}

void Runtime::DestroyBehaviour(Behaviour& b) {
  // Routines and timed calls are dropped even when OnCreated never ran; only the OnDestroyed hook
  // depends on created_.
  b.DestroyRoutines();
  b.calls_.clear();
  if (!b.created_) return;
  b.created_ = false;
  SafeCall(b, "OnDestroyed", [&] { b.OnDestroyed(); });
}

void Runtime::RunPendingStarts() {
  // A start may activate more objects; their starts run in the same pass.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    auto lists = Lists();
    for (Behaviour* b : lists->starting) {
      if (b->created_ && !b->started_ && b->isActiveAndEnabled() && !b->IsDestroying()) {
        b->started_ = true;
        any = true;
        listsStale_ = true;
        SafeCall(*b, "OnStarted", [&] { b->OnStarted(); });
      }
    }
    // Another round is needed only if something started and the structure changed since the lists
    // were built. If A's OnStarted adds B, the version moves from 5 to 6 and the next round
    // rebuilds and finds B. After eight rounds the rest wait for the next frame.
    if (!any || behavioursVersion_ == structureVersion_) break;
  }
}

void Runtime::RequestDestroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  ++destroyRequests_;
  // The queue holds weak handles, so a target freed by a teardown in the meantime reads null in
  // the flush and is skipped.
  destroyObjects_.push_back(RefTo(object));
}

void Runtime::RequestDestroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  ++destroyRequests_;
  destroyComponents_.push_back(RefTo(component));
}

void Runtime::FlushDestroys() {
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    // The queues are moved out so that destroys requested by the hooks below collect for the next
    // round. After 16 rounds whatever remains stays queued for a later flush.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();

    std::vector<std::shared_ptr<Object>> doomed;  // freed after every hook ran
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(*b);
        DestroyBehaviour(*b);
      }
      c->OnDetached();
      auto& list = c->owner_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        doomed.push_back(*it);
        list.erase(it);
      }
      NoteStructureChanged();
    }
    for (auto& ref : objects) {
      GameObject* g = ref.get();
      if (!g) continue;
      // A descendant of an object destroyed in this round goes with it; it
      // is looked at again next round in case a hook moved it out first.
      bool underDoomedParent = false;
      for (Transform* t = g->transform().parent(); t; t = t->parent())
        if (t->gameObject().destroying_) underDoomedParent = true;
      if (underDoomedParent) {
        // If a child and its parent are both queued, the child waits while the parent's subtree
        // goes. By the next round its handle normally reads null, because doomed has been cleared.
        destroyObjects_.push_back(ref);
        continue;
      }
      std::vector<GameObject*> subtree;
      g->VisitSubtree(true, [&](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
      });
      // Marking the whole subtree first keeps a hook's RequestDestroy on one of these objects from
      // queueing it again.
      for (GameObject* o : subtree) o->destroying_ = true;
      // Each stage covers the whole subtree before the next begins, so no OnDestroyed runs while a
      // behaviour of the subtree still awaits its OnDisabled.
      for (GameObject* o : subtree)
        for (Behaviour* b : o->GetComponents<Behaviour>()) DisableBehaviour(*b);
      for (GameObject* o : subtree)
        for (Behaviour* b : o->GetComponents<Behaviour>()) DestroyBehaviour(*b);
      for (GameObject* o : subtree)
        for (const auto& c : o->components()) c->OnDetached();
      g->transform().DetachFromParent();
      for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        doomed.push_back(o->scene_->Release(*o));
      }
      NoteStructureChanged();
    }
    doomed.clear();
  }
}

void Runtime::SetPhysicsBudget(std::optional<double> seconds, std::function<double()> clock) {
  physicsBudget_ = seconds;
  // An empty clock is replaced here, so Frame may call budgetClock_ whenever a budget is set.
  budgetClock_ = clock ? std::move(clock) : [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

void Runtime::SetPaused(bool paused) {
  paused_ = paused;
  auto lists = Lists();
  for (Behaviour* b : lists->all)
    if (b->created_) SafeCall(*b, "OnPause", [&] { b->OnPause(paused); });
}

void Runtime::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  auto lists = Lists();
  for (Behaviour* b : lists->all)
    if (b->created_) SafeCall(*b, "OnQuit", [&] { b->OnQuit(); });
}

void Runtime::Frame(double realDelta) {
  // The cap applies before the scale: with a maximum of 0.1 and a time scale of 2, a stall of 0.5
  // s gives 0.2 s of game time, while the unscaled clocks still advance by 0.5.
  double scaled = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  Frame(scaled, realDelta);
}

void Runtime::Frame(double scaledDelta, double realDelta) {
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  t.deltaTime = t.timeScale > 0 ? scaledDelta : 0.0;
  t.time += t.deltaTime;

  MainThreadDispatcher::Instance().Drain();
  // A copy is walked because a system may add or remove others, for instance through a first
  // GetSystem call; a newcomer joins at the next walk.
  for (System* s : std::vector<System*>(systems_)) s->BeginFrame();

  RunPendingStarts();

  // Fixed steps catch up with scaled time; none run while time stands still.
  physicsAccumulator_ += t.deltaTime;
  int steps = 0;
  const double stepsBegan = physicsBudget_ ? budgetClock_() : 0.0;
  // The remainder carries over: with steps of 0.02, a delta of 0.05 runs two and keeps 0.01. The
  // 1e-9 lets a sum that rounding left just short of a step still count as one.
  while (physicsAccumulator_ >= t.fixedDeltaTime - 1e-9 && steps < 20) {
    // The budget is checked between steps and only after the first, so each frame with a step due
    // runs at least one however slow it is.
    if (physicsBudget_ && steps > 0 && budgetClock_() - stepsBegan > *physicsBudget_) {
      if (!warnedBudget_) {
        warnedBudget_ = true;
        log::Warning("Physics steps took more than {} s in one frame; the game slows down rather than fall behind",
                     *physicsBudget_);
      }
      physicsAccumulator_ = 0;
      break;
    }
    physicsAccumulator_ -= t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    // Fetched again for each step, so a step sees the structure the previous one left.
    auto lists = Lists();
    CallHook(lists->physicsStep, Behaviour::kLacksPhysicsStep, "OnPhysicsStep", [](Behaviour& b) { b.OnPhysicsStep(); });
    for (System* s : std::vector<System*>(systems_)) s->PhysicsStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  // At the cap the backlog is dropped, or the debt would grow from frame to frame. With steps of
  // 0.02 a frame simulates at most 0.4 s.
  if (steps == 20) physicsAccumulator_ = 0;

  {
    auto lists = Lists();
    CallHook(lists->frame, Behaviour::kLacksFrame, "OnFrame", [](Behaviour& b) { b.OnFrame(); });
  }
  {
    // Routines and timed calls. A behaviour that gets its first work from
    // another's during the pass is still reached in its turn, as every
    // behaviour of the pass's list is from then on.
    auto lists = Lists();
    const std::vector<Behaviour*>& all = lists->all;
    scheduleGrew_ = false;
    // Starting at the end makes the second loop do nothing unless the schedule grew.
    std::size_t from = all.size();
    for (std::size_t at : lists->scheduled) {
      RunScheduled(*all[at]);
      if (scheduleGrew_) {
        // From here on every behaviour is visited. With ten in `all` and {2, 7} scheduled, if 2
        // gives work to 4 the second loop runs 3 to 9 and reaches both 4 and 7 once. Work given to
        // 1 at that point waits for the next frame.
        from = at + 1;
        break;
      }
    }
    for (std::size_t i = from; i < all.size(); ++i) RunScheduled(*all[i]);
  }
  {
    auto lists = Lists();
    CallHook(lists->lateFrame, Behaviour::kLacksLateFrame, "OnLateFrame", [](Behaviour& b) { b.OnLateFrame(); });
  }
  FlushDestroys();
  // Loading before EndFrame means the systems end this frame with the new scene already active.
  LoadPending();
  for (System* s : std::vector<System*>(systems_)) s->EndFrame();
}

}  // namespace engine
