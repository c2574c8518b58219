#pragma once
// engine::Collider: the base of the shapes the physics world knows (the
// game uses boxes). A collider belongs to the nearest rigid body on its
// object or above it (a child collider is part of that body); without one
// it is static. A trigger collider is a zone: it reports enter, stay and
// exit instead of pushing back.
//
// A collider takes part in the world while it is enabled and its object is
// active in a live scene; switching it off, deactivating or destroying its
// object forgets its overlaps without any exit call.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/oriented_box.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
 public:
  Collider() = default;
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider is part of, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World bounds: the plane's enclosing rectangle, with the box's depth.
  Bounds bounds() const;
  // The box in world units where the transforms place it now.
  OrientedBox worldBox() const;
  // The collider's identity in the physics world: it never changes while
  // the collider lives, whatever its size or centre do.
  std::uint32_t colliderId() const { return id_; }

  // The box in the object's own space.
  virtual Vector3 localCenter() const = 0;
  virtual Vector3 localSize() const = 0;

  void OnAttached() override;
  void OnDetached() override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Subclasses call this when their shape data changes.
  void NoteShapeChanged();

 private:
  friend class PhysicsWorld;

  // The world's bookkeeping for this collider.
  struct Binding {
    Rigidbody* body = nullptr;      // non-owning: the rigid body it is part of
    b2Body* staticBody = nullptr;   // its own static body when it has none (zones share the world's)
    bool shared = false;            // its fixture is on the world's shared static body
    b2Fixture* fixture = nullptr;   // present while it takes part
    Vector2 localCenter{};          // metres, in the body's frame
    Vector2 localHalf{};
    float localAngle = 0;           // radians
    Vector3 staticPos{};            // pose last given to the static body
    float staticAngle = 0;
    // A shared zone's box in the frame a body of its own would give it
    // (`localCenter` and `localAngle` then hold it in the world's frame).
    Vector2 zoneCenter{};
    float zoneAngle = 0;
    int layer = 0;
    bool sensor = false;
    bool shapeDirty = true;
    std::uint64_t chainStamp = ~0ull;  // sum of the transform chain's versions when last placed
    // A box in its own object's frame depends on nothing of the chain but
    // its scale: the scale it was last made with, none for a child's box.
    Vector3 ownFrameScale{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    // The static colliders that may come near this collider of a rigid
    // body: those whose boxes reach into `reachLo`..`reachHi` (metres),
    // looked up again when its box leaves that area or a static collider
    // changes (the world's `staticsVersion_`).
    struct NearStatic {
      std::uint32_t id;
      int layer;
      bool sensor;
      OrientedBox box;  // metres
      Vector2 lo, hi;   // its enclosing rectangle, for a quick miss
    };
    std::vector<NearStatic> nearbyStatics;
    Vector2 reachLo{}, reachHi{};
    std::uint64_t nearbyVersion = 0;
    // The behaviours its calls go to, rebuilt when the structure changes.
    // While the structure stays as it was when the list was made, every
    // behaviour in it is alive (only a change of structure frees one), so
    // a call needs no hold on it; after a change its handle says.
    struct Listener {
      Behaviour* behaviour;
      Ref<Behaviour> ref;
    };
    std::vector<Listener> listeners;
    std::uint64_t listenersVersion = 0;  // the structure version it was made at (0: never)
  };

  PhysicsWorld* world_ = nullptr;  // non-owning: the runtime owns the world
  std::uint32_t id_ = 0;
  std::uint32_t warned_ = 0;  // physics_limits::Warned kinds said already
  bool isTrigger_ = false;
  bool live_ = false;  // enabled and active in a live scene
  Binding binding_;
};

}  // namespace engine
