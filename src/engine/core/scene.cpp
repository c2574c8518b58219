#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {
  // The surviving scene is live from the start; the template scene never is.
  live_ = kind == Kind::Persistent;
}

Scene::~Scene() {
  // Free children before parents so that no transform outlives its parent
  // in a half-detached state.
  roots_.clear();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(std::move(name), *this);
  GameObject& g = *object;
  objects_.push_back(std::move(object));
  g.Attach(std::make_shared<Transform>());
  if (parent) {
    g.transform().SetParent(parent, false);
  } else {
    roots_.push_back(&g);
  }
  Runtime::Instance().NoteStructureChanged();
  return g;
}

GameObject* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    r->VisitSubtree(includeInactive, [&](const GameObject& g) {
      visit(const_cast<GameObject&>(g));
      return true;
    });
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  Runtime& rt = Runtime::Instance();
  rt.NoteStructureChanged();
  // Every active object's OnCreated runs here; OnStarted waits for the
  // next frame, so all creations come before any start. The walk is over a
  // snapshot: a hook that creates, moves or destroys objects changes no
  // list being walked, and what it creates in this live scene runs its own
  // lifecycle at once.
  std::vector<Ref<GameObject>> order;
  for (GameObject* r : std::vector<GameObject*>(roots_)) {
    std::vector<Ref<GameObject>> subtree = r->SubtreeSnapshot();
    order.insert(order.end(), subtree.begin(), subtree.end());
  }
  for (const Ref<GameObject>& ref : order)
    if (GameObject* g = ref.get()) g->WakeBehaviours();
}

void Scene::Teardown() {
  Runtime& rt = Runtime::Instance();
  const bool wasLive = live_;
  // Nothing new starts in a scene going away: objects a hook below creates
  // here are freed with the rest without running.
  live_ = false;
  if (wasLive) {
    std::vector<Behaviour*> all;
    ForEachObject([&](GameObject& g) {
      g.destroying_ = true;
      for (Behaviour* b : g.GetComponents<Behaviour>()) all.push_back(b);
    });
    for (Behaviour* b : all) rt.DisableBehaviour(*b);
    for (Behaviour* b : all) rt.DestroyBehaviour(*b);
  }
  ForEachObject([&](GameObject& g) {
    for (const auto& c : g.components()) c->OnDetached();
  });
  live_ = false;
  roots_.clear();
  std::vector<std::shared_ptr<GameObject>> doomed;
  doomed.swap(objects_);
  rt.NoteStructureChanged();
  doomed.clear();
}

void Scene::AdoptRoot(GameObject& object, int index) {
  RemoveRoot(object);
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
  }
  Runtime::Instance().NoteStructureChanged();
}

void Scene::RemoveRoot(GameObject& object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

std::shared_ptr<GameObject> Scene::Release(GameObject& object) {
  RemoveRoot(object);
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Take(std::shared_ptr<GameObject> object) {
  if (object) objects_.push_back(std::move(object));
}

}  // namespace engine
