/*
 * Resets the runtime around each test, registers the core and physics types, and opens an empty
 * scene in which boxes, bodies and recorders are built by static helpers. A test builds its
 * objects, advances time and then reads what a recorder logged. Time moves either by a fixed
 * number of frames or by physics steps, for which a recorder's counter serves as the clock.
 */
#pragma once
// Small scenes built in code for the physics tests, and a behaviour that
// writes down every zone and contact call it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_info.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::testing {

// Zone calls leave collision default-built; only contact calls fill it. step is the recorder's own
// count at the moment of the call.
struct PhysicsCall {
  std::string what;   // "ZoneEnter", "ContactStay" ...
  std::string other;  // the other collider's object
  int step;
  Collision collision;
};

// Counts physics steps (its OnPhysicsStep runs just before the world's
// step) and records the calls it receives.
class PhysicsRecorder : public Behaviour {
 public:
  std::vector<PhysicsCall> calls;
  // Raised ahead of the world's step, so calls from the first world step after the recorder starts
  // carry 1, not 0.
  int step = 0;
  void OnPhysicsStep() override { ++step; }
  void OnZoneEnter(Collider& c) override { Note("ZoneEnter", c); }
  void OnZoneStay(Collider& c) override { Note("ZoneStay", c); }
  void OnZoneExit(Collider& c) override { Note("ZoneExit", c); }
  void OnContactEnter(const Collision& c) override { NoteContact("ContactEnter", c); }
  void OnContactStay(const Collision& c) override { NoteContact("ContactStay", c); }
  void OnContactExit(const Collision& c) override { NoteContact("ContactExit", c); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c.what == what;
    return n;
  }
  // Gives one entry per matching call in the order received, so a step number repeats when two
  // colliders report in the same step.
  std::vector<int> Steps(const std::string& what) const {
    std::vector<int> out;
    for (const auto& c : calls)
      if (c.what == what) out.push_back(c.step);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }

 private:
  void Note(const char* what, Collider& c) { calls.push_back({what, c.gameObject().name(), step, {}}); }
  void NoteContact(const char* what, const Collision& c) {
    // The name is kept as a string of its own, so the record stays readable after the other object
    // is gone. A collision without an object gives an empty name.
    calls.push_back({what, c.gameObject ? c.gameObject->name() : "", step, c});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    RegisterCoreTypes(TypeRegistry::Instance());
    RegisterPhysicsTypes(TypeRegistry::Instance());
    Runtime::Instance().NewEmptyScene("Physics");
  }
  void TearDown() override { Runtime::Reset(); }

  static PhysicsWorld& World() { return Runtime::Instance().GetSystem<PhysicsWorld>(); }

  // An object with a box collider, centred at `position`.
  static GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false,
                         Transform* parent = nullptr) {
    GameObject& g = Runtime::Instance().activeScene().CreateObject(name, parent);
    if (parent) {
      // Here the position is relative to the parent: with the parent at x = 300, a position of 0
      // puts the box at x = 300. The parent's scale also stretches the size.
      g.transform().SetLocalPosition(position);
    } else {
      g.transform().SetPosition(position);
    }
    auto& box = g.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return g;
  }
  static Rigidbody& Body(GameObject& g, bool kinematic = false, bool gravity = true) {
    auto& r = g.AddComponent<Rigidbody>();
    r.SetIsKinematic(kinematic);
    r.SetUseGravity(gravity);
    return r;
  }
  static PhysicsRecorder& Recorder(GameObject& g) { return g.AddComponent<PhysicsRecorder>(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Instance().Frame(1.0 / 60);
  }
  // Whole physics steps: frames until the world has stepped n more times.
  static void Steps(PhysicsRecorder& clock, int n) {
    // With the clock at 2 and n = 3 this runs until the count is 5. The clock must sit on a live
    // object that still gets physics steps, or the loop does not end.
    int until = clock.step + n;
    while (clock.step < until) Runtime::Instance().Frame(1.0 / 60);
  }
};

}  // namespace engine::testing
