#pragma once
// One thing a scene check found: data the loader accepts but that is
// almost surely a mistake. It names the object, the component and the
// field the way load errors do.

#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace levelcheck {

struct SceneWarning {
  std::string object;     // "Level/Lever"; empty for the scene as a whole
  std::string component;  // the type name; may be empty
  std::string field;      // may be empty
  std::string message;

  // "object 'Level/Lever' component 'SwitchController' field 'SwitchId': ..."
  std::string Text() const;
  bool operator==(const SceneWarning&) const = default;
};

// What the checks add their findings to.
class Warnings {
 public:
  void Add(const engine::Component& component, std::string field, std::string message);
  void Add(const engine::GameObject& object, std::string message);
  // About the scene as a whole (a level without an exit).
  void AddScene(std::string message);

  const std::vector<SceneWarning>& list() const { return list_; }

 private:
  std::vector<SceneWarning> list_;
};

}  // namespace levelcheck
