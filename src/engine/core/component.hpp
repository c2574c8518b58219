#pragma once
// A component: a part of a game object (its transform, a sprite, a collider,
// a behaviour). Owned by its game object; the back pointer to the owner is
// valid for the component's whole life.

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Ref<GameObject> gameObjectRef() const;
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Destroy has been asked for this component or its object; it still
  // exists until the end of the frame.
  bool IsDestroying() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Called by the engine when the component is attached, before any
  // lifecycle call (engine components set up their state here).
  virtual void OnAttached() {}
  // Called by the engine right before the component is freed, for every
  // component (behaviours also get OnDestroyed when they were created).
  virtual void OnDetached() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool destroying_ = false;
};

}  // namespace engine
