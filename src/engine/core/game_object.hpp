#pragma once
// A game object: a name, tag, layer, an own active flag and an ordered list
// of components, the first of which is always its Transform. Owned by its
// scene; everyone else holds a Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;
class TypeInfo;

class GameObject final : public Object {
 public:
  // Use Scene::CreateObject or engine::CreateGameObject.
  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs OnCreated (first time) and OnEnabled of the subtree's
  // newly active behaviours before it returns; deactivation runs OnDisabled
  // and ends their routines.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // "Root/Child/Leaf".
  std::string Path() const;
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds a component made by its type's factory (scene data).
  Component* AddComponent(const TypeInfo& type);
  // Adds a component made elsewhere (Instantiate, the scene loader).
  Component& Attach(std::shared_ptr<Component> component);

  // The first component of (or deriving from, or implementing) T, in
  // component order.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Itself first, then its descendants depth first; inactive objects are
  // skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      for (auto* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Itself first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Visits itself and its descendants in depth-first order; `visit` returns
  // false to stop.
  template <class F>
  void VisitSubtree(bool includeInactive, F&& visit) const {
    VisitImpl(includeInactive, visit);
  }

  // Engine internals.
  // Runs OnCreated (the first time) and OnEnabled of this object's
  // behaviours, in component order, while it stays active in a live scene.
  void WakeBehaviours();
  // Handles to this object and its descendants, depth first, taken before
  // hooks run: a hook that adds, moves or destroys objects then changes no
  // list being walked.
  std::vector<Ref<GameObject>> SubtreeSnapshot() const;
  void MoveToRootOf(Scene& scene);
  int RootIndex() const;
  void SetRootIndex(int index);
  void OnParentChanged();

 private:
  friend class Scene;
  friend class Runtime;
  template <class F>
  bool VisitImpl(bool includeInactive, F& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* c : transform_->children())
      if (!c->gameObject().VisitImpl(includeInactive, visit)) return false;
    return true;
  }
  void RefreshActive(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_;  // non-owning: the scene owns this object
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject().GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject().GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject().GetComponentsInChildren<T>(includeInactive);
}

// A new object in the active scene (at its root, or under `parent`).
Ref<GameObject> CreateGameObject(std::string name, Transform* parent = nullptr);

// Destroys an object (with its subtree) or a component at the end of the
// frame. Safe to call twice and on null.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(const Ref<Object>& object);
// Deep copy with children, components and their scene-data fields;
// references inside the copied subtree point into the copy. The copy is
// placed under `parent` (or at the root of the active scene) and its active
// behaviours are created before this returns.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Transform* parent = nullptr);
// Moves a root object (and its subtree) to the scene that survives loads.
void DontDestroyOnLoad(GameObject& object);
// The first active object of that name, over every loaded scene.
GameObject* FindGameObject(std::string_view name);
// All active objects with that tag.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// Every component of type T on active objects, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine
