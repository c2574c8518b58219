#pragma once
// A scene owns its game objects. A live scene runs the lifecycle of what it
// holds; a scene being built (from a file) runs nothing until Activate, and
// the template scene (prefabs loaded as resources) never runs anything.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class Scene {
 public:
  enum class Kind { Regular, Persistent, Templates };

  Scene(std::string name, int buildIndex, Kind kind = Kind::Regular);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Kind kind() const { return kind_; }
  bool live() const { return live_; }

  // A new object at the root, or under `parent` (which must be in this
  // scene). In a live scene its behaviours added later run at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // By path from the root ("Controllers/Camera"); sees inactive objects.
  GameObject* Find(std::string_view path) const;
  // Depth first over every object, roots in order.
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;

  // Runs OnCreated/OnEnabled of every active behaviour in scene order and
  // makes the scene live.
  void Activate();
  // Runs OnDisabled/OnDestroyed of everything and frees it (scene unload).
  void Teardown();

  // Engine internals.
  void MarkLiveEmpty() { live_ = true; }
  void AdoptRoot(GameObject& object, int index = -1);
  void RemoveRoot(GameObject& object);
  std::shared_ptr<GameObject> Release(GameObject& object);
  void Take(std::shared_ptr<GameObject> object);

 private:
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  Kind kind_;
  bool live_ = false;
  std::vector<std::shared_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> roots_;  // non-owning, in order
};

}  // namespace engine
