#pragma once
// Something a character can walk to and operate: a switch, a hand switch, a
// ladder, a crate. The characters controller finds it on the tapped object
// (GetComponent<IInteract>()) and the character's interaction state calls
// Interact once it stands at the interaction point.

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/value.hpp"
#include "game/model/interaction_classes.hpp"

namespace Assets::Scripts::Core {

class IInteract {
 public:
  virtual ~IInteract() = default;

  virtual Model::InteractionClasses Class() const = 0;
  // The side the character should face while operating, seen from where it
  // stands.
  virtual float GetInteractionDirection(engine::Vector3 characterPosition) = 0;
  // Where the character should stand to operate it.
  virtual engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) = 0;
  // Operates it; false when it refuses.
  virtual bool Interact(const engine::Value& param) = 0;
};

}  // namespace Assets::Scripts::Core
