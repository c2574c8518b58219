/*
 * Describes the physics components to a type registry, so that code holding only a type's name and
 * a member's name can read and write them. Values pass through the components' own getters and
 * setters, never straight to their storage, so whatever a setter does beyond storing also happens
 * for writes made by name.
 */
#include "engine/physics/register_physics_types.hpp"

#include "engine/core/type_builder.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// Goes from what is referred to towards what refers to it: the enum comes before the Rigidbody
// field that uses it, and Collider before BoxCollider, which names it as its base.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  // The values are bits written out by hand, so a change to the enum must be repeated here. The
  // combined names are sums: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 + 32 + 64 =
  // 112, and FreezeAll is 14 + 112 = 126.
  RegisterEnum<RigidbodyConstraints>(registry, "RigidbodyConstraints",
                                     {{"None", 0},
                                      {"FreezePositionX", 2},
                                      {"FreezePositionY", 4},
                                      {"FreezePositionZ", 8},
                                      {"FreezeRotationX", 16},
                                      {"FreezeRotationY", 32},
                                      {"FreezeRotationZ", 64},
                                      {"FreezePosition", 14},
                                      {"FreezeRotation", 112},
                                      {"FreezeAll", 126}},
                                     true);

  Register<Collider, Behaviour>(registry, "Collider")
      .FieldAccessor<bool>(
          "isTrigger", [](const Collider& c) { return c.isTrigger(); },
          [](Collider& c, const bool& v) { c.SetIsTrigger(v); })
      .FieldAccessor<bool>(
          "enabled", [](const Collider& c) { return c.enabled(); }, [](Collider& c, const bool& v) { c.SetEnabled(v); });

  // Size and center are each registered twice, as field and as property, over the same getter and
  // setter: both routes must stay in step.
  Register<BoxCollider, Collider>(registry, "BoxCollider")
      .FieldAccessor<Vector3>(
          "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, const Vector3& v) { c.SetSize(v); })
      .FieldAccessor<Vector3>(
          "center", [](const BoxCollider& c) { return c.center(); },
          [](BoxCollider& c, const Vector3& v) { c.SetCenter(v); })
      .Property<Vector3>("size", &BoxCollider::size, &BoxCollider::SetSize)
      .Property<Vector3>("center", &BoxCollider::center, &BoxCollider::SetCenter);

  // Velocity is a property only, with no field entry, unlike mass and drag, which have both; the
  // remaining settings are fields only.
  Register<Rigidbody, Component>(registry, "Rigidbody")
      .FieldAccessor<bool>(
          "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
          [](Rigidbody& r, const bool& v) { r.SetIsKinematic(v); })
      .FieldAccessor<bool>(
          "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
          [](Rigidbody& r, const bool& v) { r.SetUseGravity(v); })
      .FieldAccessor<float>(
          "mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, const float& v) { r.SetMass(v); })
      .FieldAccessor<float>(
          "drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, const float& v) { r.SetDrag(v); })
      .FieldAccessor<float>(
          "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
          [](Rigidbody& r, const float& v) { r.SetAngularDrag(v); })
      .FieldAccessor<RigidbodyConstraints>(
          "constraints", [](const Rigidbody& r) { return r.constraints(); },
          [](Rigidbody& r, const RigidbodyConstraints& v) { r.SetConstraints(v); })
      .Property<Vector3>("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property<float>("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
}

}  // namespace engine
