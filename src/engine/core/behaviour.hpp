#pragma once
// engine::Behaviour: the base of every scripted component. The engine calls
// its virtual hooks in a fixed order (see docs/architecture.md):
//   OnCreated   once, when its object is first active (at scene load, in
//               Instantiate, or inside SetActive(true));
//   OnStarted   once, before its first OnFrame (and first physics step);
//   OnFrame / OnLateFrame every frame while active and enabled;
//   OnPhysicsStep every fixed step; zone and contact calls after a step;
//   OnEnabled / OnDisabled when active-and-enabled changes;
//   OnDestroyed when destroyed (if it was created);
//   OnPause(paused) / OnQuit for the application.
// An exception escaping any hook is logged with the type and object path;
// the frame goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void OnCreated() {}
  virtual void OnStarted() {}
  // Left as they are, these three tell the runtime that the behaviour has
  // nothing to do in them, and it stops calling them.
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnPhysicsStep();
  virtual void OnZoneEnter(Collider&) {}
  virtual void OnZoneStay(Collider&) {}
  virtual void OnZoneExit(Collider&) {}
  virtual void OnContactEnter(const Collision&) {}
  virtual void OnContactStay(const Collision&) {}
  virtual void OnContactExit(const Collision&) {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // Routines. The first run happens at once, up to the first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  std::size_t RoutineCount() const { return routines_.size(); }

  // Calls of a registered operation by name: after `delay` seconds of game
  // time, and again every `rate` seconds when repeating. Cancel by name
  // (empty: all).
  void Invoke(const std::string& operation, double delay, Value argument = {});
  void InvokeRepeating(const std::string& operation, double delay, double rate);
  void CancelInvoke(const std::string& operation = {});
  bool IsInvoking(const std::string& operation = {}) const;
  // Calls a registered operation now; false when the type has none of that
  // name.
  bool CallOperation(const std::string& operation, const Value& argument = {});

  // Lifecycle state, read by the engine and tests.
  bool created() const { return created_; }
  bool started() const { return started_; }

 private:
  friend class Runtime;
  friend class GameObject;

  struct RunningRoutine {
    std::uint64_t id;
    Routine::Handle handle;
    bool stopped;
  };
  struct PendingCall {
    std::string operation;
    double due;
    double rate;  // 0: once
    Value argument;
  };

  void ResumeRoutines();
  void RunDueCalls();
  void DestroyRoutines();
  void SweepRoutines();
  void LogRoutineError(Routine::Handle h);

  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnabled delivered, OnDisabled not yet
  // Per-frame hooks found to be the empty defaults.
  enum : std::uint8_t { kLacksFrame = 1, kLacksLateFrame = 2, kLacksPhysicsStep = 4 };
  std::uint8_t lacksHooks_ = 0;
  bool scheduleListed_ = false;  // in the runtime's list of behaviours with routines or calls
  std::vector<RunningRoutine> routines_;
  std::vector<PendingCall> calls_;
  bool resuming_ = false;
};

}  // namespace engine
