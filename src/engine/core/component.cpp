/*
 * Answers a component's questions about its object by asking the owner. owner_ starts as null and
 * is not checked here, so these must not be called from a constructor.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Component::~Component() = default;

Ref<GameObject> Component::gameObjectRef() const { return RefTo(*owner_); }
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
// Destroying the object counts for its components too, even when their own flag is unset.
bool Component::IsDestroying() const { return destroying_ || owner_->IsDestroying(); }

}  // namespace engine
