#pragma once
// Registers the physics layer's component types (BoxCollider, Rigidbody)
// with their scene-data fields and tweenable members.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
