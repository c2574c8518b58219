#pragma once
// The physics world: Box2D behind the game's units, hooked into the frame
// as a system (Runtime::Instance().GetSystem<PhysicsWorld>()). One step:
//   1. every transform written since the last step (directly, by a tween
//      or through a moving parent) is pushed to its body; colliders whose
//      size, centre, layer or activity changed are brought up to date;
//   2. Box2D steps; frozen axes are put back;
//   3. dynamic bodies are pulled back into their transforms;
//   4. zone overlaps and solid contacts are compared with the previous
//      step's, and the enter, stay and exit calls are delivered.
// Zones are the world's own pass (broad phase, then an exact box test), so
// that kinematic against static and trigger against trigger are seen; a
// pair needs a rigid body on at least one side, as the game expects.
// Events are keyed by collider ids, never by Box2D's callbacks.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/object_colliders.hpp"
#include "engine/physics/oriented_box.hpp"
#include "engine/physics/query_trigger_interaction.hpp"
#include "engine/core/ray.hpp"
#include "engine/physics/raycast_hit.hpp"

class b2World;
struct b2Vec2;
class b2Body;
class b2Fixture;

namespace engine {

class Collider;
class GameObject;
class Object;
class Rigidbody;
class Transform;

class PhysicsWorld final : public System {
 public:
  static constexpr float kDefaultGravity = -981.0f;  // units per second squared
  // Above this many solid contacts, or moving (dynamic) bodies, in one step,
  // continuous collision is off for the step (a warning says so once): a
  // level has a few hundred contacts and a few dozen moving bodies.
  static constexpr int kMaxContactsForContinuous = 2000;
  static constexpr int kMaxBodiesForContinuous = 200;
  // A moving body keeps at most this many contacts with other moving
  // bodies (a warning says so once): Box2D's cost of pairing grows with the
  // contacts a body has, so a pile of hundreds in one spot would hold a
  // frame for seconds.
  static constexpr int kMaxContactsPerBody = 32;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(double fixedDelta) override;

  // --- settings (the scene settings fill these) -----------------------------
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 unitsPerSecondSquared);
  // Solid contacts (and sweeps) between two layers.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Zone overlaps between two layers. Kept apart from the solid matrix:
  // characters and zones share the ignore-ray layer, and characters must
  // not push one another while every zone still sees them.
  void IgnoreLayerZones(int a, int b, bool ignore = true);
  bool GetIgnoreLayerZones(int a, int b) const;
  // One pair of colliders, for solids and zones alike.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // Layer names ("Default", "Ignore Raycast", "Collisions", "players" ...).
  void SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  int NameToLayer(std::string_view name) const;  // -1 when unknown

  // --- queries (game units; transforms written since the last step are
  // synced first) ----------------------------------------------------------
  void SyncTransforms();
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  // Colliders overlapping a box (centre, half extents, rotation about z),
  // in id order.
  std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, float degrees, int layerMask,
                                        QueryTriggerInteraction triggers);
  std::vector<Ref<Collider>> OverlapPoint(Vector2 point, int layerMask, QueryTriggerInteraction triggers);
  bool SweepTest(Rigidbody& body, Vector3 direction, float maxDistance, QueryTriggerInteraction triggers,
                 RaycastHit* hit);

  // --- components (their OnAttached, OnDetached and activity hooks) --------
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The collider stopped taking part: its fixture goes and its overlaps
  // are forgotten without an exit.
  void Retire(Collider& collider);
  void MarkDirty() { dirty_ = true; }

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  class ContactFilter;
  struct ContactInfo {
    std::uint64_t key;
    Collider* a;  // the lower id
    Collider* b;
    // Normals from a towards b; a box against a box touches in two points
    // at most, so a pile of thousands of contacts allocates nothing.
    std::array<ContactPoint, 2> points;
    int pointCount = 0;
    Vector3 velocityA, velocityB;
  };
  enum class EventKind : std::uint8_t { ZoneEnter, ZoneStay, ZoneExit, ContactEnter, ContactStay, ContactExit };
  // Colliders are named by id: one that is gone by the time its call comes
  // is simply no longer registered.
  struct PendingEvent {
    EventKind kind;
    std::uint32_t a, b;
    int contact;  // index into the delivered contacts, or -1
  };

  void Sync(bool step);
  // Takes the objects noted as changed since the last sync and, when
  // `wanted`, gives the colliders on and below them in id order; false when
  // every collider has to be looked at (the notes are incomplete, or the
  // walk would be longer than the list).
  bool ChangedColliders(std::vector<Collider*>& out, bool wanted);
  void Rebind();
  void UpdateBody(Rigidbody& body);
  void PushPose(Rigidbody& body, bool force, bool recheck);
  void UpdateCollider(Collider& collider, std::vector<b2Body*>& touched, bool recheck);
  // A static zone centred on its object's origin: its fixture goes on the
  // one static body all such zones share (Box2D never pairs zones, and its
  // boxes of them are the same as on bodies of their own), so that a level
  // of zones adds no bodies to Box2D's per-body passes.
  void UpdateSharedZone(Collider& collider, bool chainMoved);
  static bool CentredOnOrigin(const Collider& collider);
  // Where a static collider stands; false (and a warning) at no number.
  bool StaticPose(Collider& collider, Vector3& position, float& degrees);
  // A ray against a shared zone as it would meet the zone's box on a body
  // of its own; false when it misses within `maxFraction`.
  static bool CastAtOwnFrame(const Collider& collider, b2Vec2 p1, b2Vec2 p2, float maxFraction, float& fraction,
                             b2Vec2& normal);
  static std::uint64_t ChainStamp(const Transform& t);
  // False (and a warning) when the collider's box is no number.
  bool ComputeLocalShape(Collider& collider, Vector2& center, Vector2& half, float& angle);
  // The same; when there is none, the collider's fixture goes meanwhile.
  bool ShapeOrSitOut(Collider& collider, Vector2& center, Vector2& half, float& angle);
  void ApplyMass(Rigidbody& body);
  void DestroyFixture(Collider& collider);
  void DestroyStaticBody(Collider& collider);
  void PurgePairs(std::uint32_t id);
  void RefilterAll();
  // After the step, for each live body in turn.
  void KeepBodyFinite(Rigidbody& body);
  void HoldFrozenAxes(Rigidbody& body);
  void PullBack(Rigidbody& body);
  void LimitContinuousCollision(int dynamicBodies);
  // This step's zone overlaps and solid contacts, sorted by pair key.
  void FindZonePairs(std::vector<std::uint64_t>& zones);
  // The static colliders that may overlap the rectangle `lo`..`hi` around
  // a collider of a rigid body (kept on the collider while they can be).
  const std::vector<Collider::Binding::NearStatic>& NearbyStatics(Collider& c, Vector2 lo, Vector2 hi);
  void FindNearbyStatics(Collider& c, Vector2 lo, Vector2 hi);
  void FindContacts(std::vector<ContactInfo>& contacts) const;
  // Finds this step's pairs and queues the calls that their change from
  // the previous step's makes (exits, then enters, then stays; zones
  // before contacts); Deliver then makes the calls.
  void CollectEvents();
  void QueueChanges(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& now, EventKind enter,
                    EventKind stay, EventKind exit, bool withContacts);
  void Deliver();
  void DeliverSide(const Runtime& rt, const PendingEvent& e, std::uint32_t self, std::uint32_t other, bool selfIsA,
                   const std::vector<ContactInfo>& contacts, std::uint64_t epoch);
  // The contact as `self` sees it (the other side's collider, normals
  // towards `self`).
  Collision MakeCollision(const PendingEvent& e, Collider& self, Collider& other, bool selfIsA,
                          const std::vector<ContactInfo>& contacts) const;
  // `call` for each of `self`'s listeners that is alive and created.
  template <class F>
  void CallListeners(const Runtime& rt, Collider& self, Collider& other, F call);
  // Raised by whatever can stop a collider taking part: a structure change,
  // a destroy request, a collider switched off or unregistered.
  std::uint64_t ChangeEpoch(const Runtime& rt) const;
  Collider* Find(std::uint32_t id) const;
  // Known to have no listener at the current structure version.
  bool Silent(const Runtime& rt, std::uint32_t id) const;
  // The behaviours a collider's calls go to (kept on the collider), at the
  // structure version `version`.
  const std::vector<Collider::Binding::Listener>& Listeners(Collider& c, std::uint64_t version);
  void RebuildListeners(Collider& c, std::uint64_t version);

  bool TakesPart(const Collider& c) const;
  bool SolidAllowed(const Collider& a, const Collider& b) const;
  bool RoomForContact(const b2Body& a, const b2Body& b);
  bool ZoneAllowed(const Collider& a, const Collider& b) const;
  bool QueryAccepts(const Collider& c, int layerMask, bool hitTriggers) const;
  bool HitsTriggers(QueryTriggerInteraction q) const;
  // The collider's box in metres where its body is now.
  OrientedBox WorldBoxMetres(const Collider& c) const;
  static Collider* FromFixture(const b2Fixture* f);
  static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b);
  void CastRay(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool all,
               std::vector<RaycastHit>& out);
  void PickAlongDepth(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool all,
                      std::vector<RaycastHit>& out);

  std::unique_ptr<b2World> world_;
  b2Body* sharedStatic_ = nullptr;  // the static zones' body, made with the first
  std::unique_ptr<ContactFilter> filter_;
  std::vector<Collider*> colliders_;  // non-owning, in id order
  std::vector<Collider*> byId_;       // indexed by id; null once unregistered
  ObjectColliders byObject_;
  std::vector<Transform*> changedObjects_;  // reused between syncs
  std::vector<Rigidbody*> bodies_;    // non-owning, in registration order
  std::uint32_t nextId_ = 1;
  bool dirty_ = true;
  bool bindingsDirty_ = true;
  bool warnedPile_ = false;
  bool warnedCrowd_ = false;
  std::uint64_t seenStructure_ = 0;
  std::uint64_t seenTransforms_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t seenDestroys_ = 0;
  // Raised whenever a static collider's fixture is made, moved, reshaped,
  // relayered, turned solid or zone, or goes.
  std::uint64_t staticsVersion_ = 1;

  Vector3 gravity_{0, kDefaultGravity, 0};
  std::array<std::uint32_t, 32> solidMatrix_;  // bit b of [a]: layers a and b collide
  std::array<std::uint32_t, 32> zoneMatrix_;
  std::unordered_set<std::uint64_t> ignoredPairs_;
  bool queriesHitTriggers_ = true;
  std::array<std::string, 32> layerNames_;

  std::vector<std::uint64_t> zonePairs_;     // previous step's, sorted
  std::vector<std::uint64_t> contactPairs_;  // previous step's, sorted
  std::vector<ContactInfo> contacts_;        // this step's, sorted by key
  std::vector<PendingEvent> events_;
  std::vector<PendingEvent> enters_, stays_;  // reused while queueing
  std::vector<PendingEvent> spareEvents_;     // the last delivered list, kept for its room
  std::vector<ContactInfo> spareContacts_;    // likewise
  // Working lists of one step, kept for their room.
  std::vector<std::uint64_t> zonesNow_, touchingNow_;
  std::vector<b2Body*> touchedBodies_;
  std::vector<Collider*> changedColliders_;
  std::vector<const Transform*> walk_;
  std::uint64_t retired_ = 0;                 // colliders switched off or unregistered
  bool massPending_ = false;                  // a live body's mass is to be worked out again in this sync
  std::vector<std::uint64_t> silentSince_;    // by id: the structure version it was last found with no listener
};

}  // namespace engine
