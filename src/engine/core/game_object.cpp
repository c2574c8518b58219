/*
 * Implements game objects: their components, their active state, their place in a scene, and the
 * free functions that create, copy, destroy and find them. An object's own flag and its parent's
 * state combine into activeInHierarchy_, which RefreshActive pushes down the tree, waking or
 * disabling behaviours on the way. Behaviours run only in a live scene, so Instantiate builds its
 * copy in the template scene and wakes it once it is in place. Hooks can change the tree at almost
 * any step, which is why many loops work on snapshots.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>
#include <map>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_info.hpp"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

// Puts each ancestor's name in front while walking up: C under B under A gives "A/B/C".
std::string GameObject::Path() const {
  std::string path = name_;
  for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // The first Transform attached becomes the object's transform and a later one does not replace
  // it. Most methods here use transform_ without a null check, so it has to be attached before
  // they are called.
  if (!transform_) transform_ = dynamic_cast<Transform*>(&c);
  c.OnAttached();
  Runtime& rt = Runtime::Instance();
  rt.NoteStructureChanged();
  // Outside a live scene, or on an inactive object, the behaviour is only stored; WakeBehaviours
  // creates and enables it later.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && scene_->live() && activeInHierarchy_ && !destroying_) {
    rt.CreateBehaviour(*b);
    rt.EnableBehaviour(*b);
  }
  return c;
}

// Returns null, with nothing attached, when the type's Create does not yield a Component.
Component* GameObject::AddComponent(const TypeInfo& type) {
  auto made = std::dynamic_pointer_cast<Component>(type.Create());
  if (!made) return nullptr;
  return &Attach(std::move(made));
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
  for (const auto& c : components_) {
    const TypeInfo& t = c->Type();
    // A registered name also matches components of derived types; an unregistered one must equal
    // the component's own type name.
    if (wanted ? t.IsA(*wanted) : t.name() == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  // What collides with what follows the layer.
  Runtime::Instance().NoteObjectChanged(*transform_);
}

// Changes only the object's own flag directly. Under an inactive parent, SetActive(true) leaves
// activeInHierarchy_ false until the parent is activated and refreshes its children.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::WakeBehaviours() {
  Runtime& rt = Runtime::Instance();
  // Copy: a hook may add components.
  std::vector<Behaviour*> behaviours = GetComponents<Behaviour>();
  for (Behaviour* b : behaviours) {
    // A hook may turn the object off again or destroy it.
    if (!activeInHierarchy_ || destroying_ || !scene_->live()) break;
    // Reached on each activation, not just the first, so CreateBehaviour is called again for
    // behaviours that already exist.
    rt.CreateBehaviour(*b);
    rt.EnableBehaviour(*b);
  }
}

std::vector<Ref<GameObject>> GameObject::SubtreeSnapshot() const {
  std::vector<Ref<GameObject>> out;
  VisitSubtree(true, [&](const GameObject& g) {
    out.push_back(RefTo(const_cast<GameObject&>(g)));
    return true;
  });
  return out;
}

// Recomputes this object's state, runs the hooks if it changed, then visits the children even if
// it did not.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool was = activeInHierarchy_;
  // Stored before any hook runs: WakeBehaviours tests this flag, and a hook that asks for the
  // state must see the new one.
  activeInHierarchy_ = now;
  if (now != was) {
    Runtime& rt = Runtime::Instance();
    rt.NoteStructureChanged();
    if (scene_->live() && !destroying_) {
      if (now) {
        WakeBehaviours();
      } else {
        std::vector<Behaviour*> behaviours = GetComponents<Behaviour>();
        for (Behaviour* b : behaviours) {
          rt.DisableBehaviour(*b);
          b->StopAllRoutines();
        }
      }
    }
  }
  // A snapshot: the hooks above may add, move or destroy children. A child
  // moved elsewhere in the meantime was refreshed by its move.
  std::vector<Ref<Transform>> children;
  for (Transform* c : transform_->children()) children.push_back(RefTo(*c));
  for (const Ref<Transform>& ref : children) {
    Transform* c = ref.get();
    // Children that are gone or have another parent by now are skipped. The member is passed on,
    // not `now`, because a hook may have switched this object again in the meantime.
    if (c && c->parent() == transform_) c->gameObject().RefreshActive(activeInHierarchy_);
  }
}

void GameObject::OnParentChanged() {
  Transform* p = transform_->parent();
  if (p && &p->gameObject().scene() != scene_) {
    // Follow the parent into its scene.
    Scene& target = p->gameObject().scene();
    VisitSubtree(true, [&](const GameObject& g) {
      auto& mg = const_cast<GameObject&>(g);
      // Release hands the object over from its old scene and Take receives it. scene_ changes only
      // afterwards, since it is what names the scene to release from.
      target.Take(mg.scene_->Release(mg));
      mg.scene_ = &target;
      return true;
    });
  }
  if (p) scene_->RemoveRoot(*this);
  // The new parent may differ in activity, so moving an object can wake or disable its behaviours.
  // Without a parent the object's own flag decides alone.
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Carries the whole subtree across when the scene differs, then lists this object as a root. The
// active state is not refreshed here.
void GameObject::MoveToRootOf(Scene& scene) {
  if (&scene != scene_) {
    VisitSubtree(true, [&](const GameObject& g) {
      auto& mg = const_cast<GameObject&>(g);
      scene.Take(mg.scene_->Release(mg));
      mg.scene_ = &scene;
      return true;
    });
  }
  scene.AdoptRoot(*this);
}

int GameObject::RootIndex() const {
  const auto& roots = scene_->roots();
  // For an object that is not a root, find returns the end, so the result is the number of roots:
  // 3 when there are three.
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
  // The object leaves the list before AdoptRoot gets the index, so the index is taken against the
  // other roots.
  scene_->RemoveRoot(*this);
  scene_->AdoptRoot(*this, index);
}

// --- free functions -----------------------------------------------------------

Ref<GameObject> CreateGameObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Runtime::Instance().activeScene();
  return RefTo(scene.CreateObject(std::move(name), parent));
}

void Destroy(GameObject* object) {
  if (object) Runtime::Instance().RequestDestroy(*object);
}

void Destroy(Component* component) {
  if (!component) return;
  // The game object keeps a plain pointer to its transform and uses it unchecked, so the transform
  // may not go before its owner.
  if (auto* t = dynamic_cast<Transform*>(component)) {
    (void)t;
    log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
    return;
  }
  Runtime::Instance().RequestDestroy(*component);
}

// Picks the overload by the object's actual type; an empty reference, or an object of neither
// kind, is ignored.
void Destroy(const Ref<Object>& object) {
  Object* o = object.get();
  if (!o) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) return Destroy(g);
  if (auto* c = dynamic_cast<Component*>(o)) return Destroy(c);
}

namespace {

// Lifecycle calls wait until a copy is complete.
struct CopyState {
  // From each original object, transform and component to its copy, so that a reference to any of
  // them can be redirected.
  std::map<const Object*, std::shared_ptr<Object>> map;
};

GameObject& CopyObject(const GameObject& src, Scene& scene, Transform* parent, CopyState& state) {
  GameObject& dst = scene.CreateObject(src.name(), parent);
  dst.SetTag(src.tag());
  dst.SetLayer(src.layer());
  dst.SetActive(src.activeSelf());  // nothing runs in the staging scene
  state.map[&src] = dst.shared_from_this();
  const Transform& st = src.transform();
  Transform& dt = dst.transform();
  dt.SetLocalPosition(st.localPosition());
  dt.SetLocalEulerAngles(st.localEulerAngles());
  dt.SetLocalScale(st.localScale());
  state.map[&st] = dt.shared_from_this();
  for (const auto& c : src.components()) {
    // The new object already has its transform, whose values were copied above.
    if (c.get() == &st) continue;
    auto copy = std::dynamic_pointer_cast<Component>(c->Type().Create());
    // A component skipped here gets no map entry, so references to it in the copy still point at
    // the original.
    if (!copy) {
      log::Error("Instantiate: component type '{}' on '{}' cannot be copied", c->TypeName(), src.Path());
      continue;
    }
    if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) {
      if (auto* db = dynamic_cast<Behaviour*>(copy.get())) db->SetEnabled(sb->enabled());
    }
    state.map[c.get()] = copy;
    dst.Attach(copy);
  }
  for (Transform* child : st.children()) CopyObject(child->gameObject(), scene, &dt, state);
  return dst;
}

// Builds the copy in the template scene, where nothing runs, moves it into
// place (at `position` when given) and only then runs the lifecycle of its
// active behaviours, so that OnCreated sees the copy where it will stay.
Ref<GameObject> InstantiateAt(const GameObject& original, Transform* parent, const Vector3* position) {
  Runtime& rt = Runtime::Instance();
  Scene& scene = parent ? parent->gameObject().scene() : rt.activeScene();
  Scene& staging = rt.templateScene();
  CopyState state;
  GameObject& root = CopyObject(original, staging, nullptr, state);
  root.SetName(original.name() + "(Clone)");
  // A reference within the copied tree leads to the matching copy; one that points outside it is
  // kept, so both share that target.
  RefRemap remap = [&](const Ref<Object>& r) -> Ref<Object> {
    Object* o = r.get();
    if (!o) return r;
    auto it = state.map.find(o);
    return it == state.map.end() ? r : Ref<Object>(it->second);
  };
  // Fields wait until the whole tree is copied, because a reference may point to an object that is
  // copied later. Map order therefore does not matter.
  for (const auto& [from, to] : state.map) {
    auto* src = dynamic_cast<const Component*>(from);
    if (!src || dynamic_cast<const Transform*>(src)) continue;
    // A field without a copy function keeps the value Create gave it.
    for (const FieldInfo* f : src->Type().AllFields())
      if (f->copy) f->copy(*to, *src, remap);
  }
  // The copy's activity does not change on the way, so moving it runs no
  // hook; the lifecycle runs below, once it is in place.
  if (parent) {
    root.transform().SetParent(parent, false);
  } else {
    root.MoveToRootOf(scene);
  }
  // Set after the move, so that the position is worked out under the final parent.
  if (position) root.transform().SetPosition(*position);
  Ref<GameObject> copy = RefTo(root);
  if (scene.live()) {
    // References are held because a hook may destroy objects further down the list. Inactive ones
    // need no test here: WakeBehaviours stops at once for them.
    for (const Ref<GameObject>& ref : root.SubtreeSnapshot())
      if (GameObject* g = ref.get()) g->WakeBehaviours();
  }
  return copy;
}

}  // namespace

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateAt(original, parent, nullptr);
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Transform* parent) {
  return InstantiateAt(original, parent, &position);
}

void DontDestroyOnLoad(GameObject& object) {
  // Moves the topmost ancestor, so calling this on a child keeps its whole tree.
  Transform* root = object.transform().root();
  root->gameObject().MoveToRootOf(Runtime::Instance().persistentScene());
}

GameObject* FindGameObject(std::string_view name) {
  GameObject* found = nullptr;
  for (Scene* s : Runtime::Instance().liveScenes()) {
    s->ForEachObject(
        [&](GameObject& g) {
          // The visit goes on after a match, so `!found` keeps the first one; later scenes are not
          // searched.
          if (!found && g.activeInHierarchy() && g.name() == name) found = &g;
        },
        false);
    if (found) break;
  }
  return found;
}

// Results follow the order of the live scenes. They are plain pointers that keep nothing alive, so
// do not hold them across destruction.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Runtime::Instance().liveScenes())
    s->ForEachObject([&](GameObject& g) {
      if (g.CompareTag(tag)) out.push_back(&g);
    }, false);
  return out;
}

}  // namespace engine
