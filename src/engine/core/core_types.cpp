/*
 * Fills the registry it is given with the basic object and component types, naming Component as
 * base where a type has one. Transform's values are bound as getter and setter pairs, so a
 * registered write runs the setter and not a bare store.
 */
#include "engine/core/type_builder.hpp"
#include "engine/core/transform.hpp"

namespace engine {

void RegisterCoreTypes(TypeRegistry& registry) {
  Register<GameObject>(registry, "GameObject");
  Register<Component>(registry, "Component");
  Register<Behaviour, Component>(registry, "Behaviour");
  Register<Transform, Component>(registry, "Transform")
      .Property<Vector3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property<Vector3>("position", &Transform::position, &Transform::SetPosition)
      .Property<Vector3>("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property<Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property<Vector3>("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

}  // namespace engine
