#pragma once
// Builds game objects from scene data (see docs/scene-format.md) into a
// scene that is not live, so that no lifecycle call runs while a file is
// half read. References by path are resolved once the file (or, for a
// prefab's own content, the prefab) is complete. Any fault throws one
// SceneDataError naming the file, object, component and field; the caller
// then discards the whole scene.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/field_reader.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/prefab_source.hpp"
#include "engine/io/scene_error_context.hpp"
#include "engine/io/scene_value.hpp"

namespace engine {
struct FieldInfo;
class TypeInfo;
}

namespace engine::io {

class SceneBuilder {
 public:
  struct Limits {
    int maxDepth = 64;                 // objects inside one another, prefab content included
    std::size_t maxObjects = 200'000;  // per build, prefab instances counted in full
    int maxPrefabNesting = 16;         // prefabs instanced inside prefabs
  };

  SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs);
  SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs, Limits limits);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // The objects of a scene document, at the root of the scene.
  std::vector<GameObject*> BuildScene(const SceneValue& document, const std::string& file);
  // A prefab's root object (from PrefabRootOf), at the root of the scene.
  GameObject& BuildPrefab(const SceneValue& root, const std::string& file);

  std::size_t objectCount() const { return objectCount_; }

  // The checked "objects" array of a scene document.
  static SceneValue ObjectsOf(const SceneValue& document, const std::string& file);
  // The one root object of a prefab document (named after the file when it
  // has no name of its own, as BuildPrefab builds it).
  static SceneValue PrefabRootOf(const SceneValue& document, const std::string& file);

 private:
  struct Pending;
  struct Scope;
  struct UsedBy;
  struct NodeKeys;
  class FieldSite;

  GameObject& BuildNode(const SceneValue& node, Transform* parent, Scope& scope, int depth);
  GameObject& BuildInstance(const SceneValue& node, const NodeKeys& keys, Transform* parent, Scope& outer,
                            int depth);
  GameObject& CreateObject(const SceneValue& node, const NodeKeys& keys, Transform* parent, Scope& scope,
                           const std::string& fallbackName);
  void ApplyProperties(GameObject& g, const NodeKeys& keys, Scope& scope);
  void ApplyTransform(GameObject& g, const SceneValue& node, Scope& scope);
  void ApplyComponents(GameObject& g, const SceneValue& list, Scope& scope, bool merge);
  void ApplyOverrides(GameObject& root, const SceneValue& overrides, Scope& scope, int depth,
                      const std::string& prefab, std::size_t firstSerial);
  void BuildChildren(GameObject& g, const SceneValue& list, Scope& scope, int depth);
  // `type` is the component's own table, `typeName` the name the file
  // gives it (kept by the registry).
  void ReadField(GameObject& g, Component& c, const TypeInfo& type, const std::string& typeName,
                 std::string_view field, const SceneValue& value, Scope& scope, bool fresh);
  const TypeInfo* FindType(std::string_view name);
  void Resolve(Scope& scope);
  Ref<Object> FindTarget(const Scope& scope, const Pending& p) const;
  void DropPending(const Object* component, const FieldInfo* field);
  // Fixes the error context of what `scope` queued for objects below
  // `renamed` since `firstSerial`, before a rename would change it.
  void KeepPlacesBelow(const GameObject& renamed, Scope& scope, std::size_t firstSerial) const;
  const SceneErrorContext& WhereOf(const Pending& p, const Scope& scope) const;

  static bool IsPrefabRoot(const SceneValue& node, const Scope& scope);
  SceneErrorContext Where(const GameObject* g, const Scope& scope, std::string component = {},
                          std::string field = {}) const;
  std::string PathIn(const GameObject& g, const Scope& scope) const;
  std::string UsedByNote(const UsedBy& used) const;
  [[noreturn]] void Fail(const SceneErrorContext& where, const std::string& message) const;

  Scene& scene_;
  const LayerTable& layers_;
  PrefabSource& prefabs_;
  Limits limits_;
  std::size_t objectCount_ = 0;
  std::size_t pendingSerial_ = 0;       // numbers every queued reference and after-work
  std::vector<std::string> expanding_;  // prefabs being built, outermost first
  std::vector<Scope*> scopes_;          // files being built, outermost first
  const TypeInfo* transformType_ = nullptr;
  // Component types by the names the files give them (views into the
  // documents, which outlive the build).
  std::unordered_map<std::string_view, const TypeInfo*> types_;
  std::vector<std::pair<std::string_view, SceneValue>> fieldsBuffer_;
};

}  // namespace engine::io
