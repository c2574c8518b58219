#include "engine/io/scene_builder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/type_info.hpp"
#include "engine/io/scene_field_reader.hpp"

namespace engine::io {


// A reference (or a setter waiting for one) to settle once its file is
// complete. Keyed by component and field, so that a field read again (a
// prefab value overridden) forgets what its first reading asked for.
struct SceneBuilder::Pending {
  std::string path;
  std::function<bool(const Ref<Object>&)> assign;  // empty for after-work
  std::function<void()> after;
  GameObject* self = nullptr;
  const Object* component = nullptr;
  const FieldInfo* field = nullptr;      // lives in the type registry
  const std::string* typeName = nullptr;  // ... as does this
  std::size_t serial = 0;
  // Where the field sits, worked out for an error, or before a rename of
  // the object or one above it would change what the file calls it.
  mutable std::unique_ptr<SceneErrorContext> where;
};

// Where a prefab's content is used from, which its errors tell; worked out
// only for an error (nothing is renamed while the content builds).
struct SceneBuilder::UsedBy {
  const Scope* outer = nullptr;
  const GameObject* parent = nullptr;  // of the instance, in the outer file
  std::string_view prefab;
  std::string_view instance;  // the instance's name, or the prefab's
};

// One file being built: a scene file, or the content of one prefab
// instance. Paths in a prefab's data are read from the prefab's root, as
// its file has it, whatever the instance is called.
struct SceneBuilder::Scope {
  std::string_view file;  // the caller's or the prefab source's, which outlive the build
  std::optional<UsedBy> usedBy;  // a prefab's content: where it is used
  bool prefab = false;
  std::optional<SceneValue> rootNode;  // a prefab's root object in its file
  std::string_view rootFallbackName;   // ... its name when it gives none
  GameObject* root = nullptr;      // ... once made
  std::string rootName;            // ... under the name its file gives it
  std::vector<GameObject*> roots;  // a scene file's roots
  // The roots by name, in file order, made when the references are
  // resolved: a path's first name is looked up, not compared with every
  // root.
  std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName;
  std::vector<Pending> pending;
  // The (component, field) keys `pending` has held, so that reading a field
  // looks for an earlier reading only where there may be one. One insert
  // per reference, no allocation for each: open addressing, kept until the
  // scope resolves (a key whose entries were dropped costs one scan more).
  class KeySet {
   public:
    using Key = std::pair<const Object*, const FieldInfo*>;
    void Insert(Key k) {
      if ((used_ + 1) * 2 > slots_.size()) Grow();
      std::size_t i = Slot(k);
      if (slots_[i] == k) return;
      slots_[i] = k;
      ++used_;
    }
    bool Contains(Key k) const { return !slots_.empty() && slots_[Slot(k)] == k; }
    void Clear() {
      slots_.clear();
      used_ = 0;
    }

   private:
    // The key's slot, or the empty one where it would go.
    std::size_t Slot(Key k) const {
      const auto a = reinterpret_cast<std::uintptr_t>(k.first);
      const auto b = reinterpret_cast<std::uintptr_t>(k.second);
      std::size_t i = static_cast<std::size_t>((a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull >> 20);
      const std::size_t mask = slots_.size() - 1;
      for (i &= mask; slots_[i].first && slots_[i] != k; i = (i + 1) & mask) {
      }
      return i;
    }
    void Grow() {
      std::vector<Key> old(std::max<std::size_t>(16, slots_.size() * 2));
      old.swap(slots_);
      for (const Key& k : old)
        if (k.first) slots_[Slot(k)] = k;
    }
    std::vector<Key> slots_;  // a power of two long; a null component is free
    std::size_t used_ = 0;
  };
  KeySet pendingKeys;
  void AddPending(Pending p) {
    pendingKeys.Insert({p.component, p.field});
    pending.push_back(std::move(p));
  }
};

namespace {

bool IsComment(std::string_view key) { return key.substr(0, 2) == "//"; }

std::string_view FileStem(std::string_view file) {
  std::string_view name = file;
  if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

// The keys of one structural object, read in one walk: the (last) value of
// each key it may have, and the first key it may not, in the order the
// file writes them. Every structural object of the format goes through its
// check: an unknown key is a typing mistake, not something to skip quietly.
template <std::size_t N>
class Keys {
 public:
  Keys(const SceneValue& object, const std::array<std::string_view, N>& names) : names_(names) {
    first_.fill(-1);
    int at = 0;
    object.ForEachWritten([&](std::string_view key, const SceneValue& v) {
      if (IsComment(key)) return;
      std::size_t i = 0;
      while (i < N && names_[i] != key) ++i;
      if (i < N) {
        values_[i] = v;
        if (first_[i] < 0) first_[i] = at;
      } else if (unknownAt_ < 0) {
        unknownAt_ = at;
        unknown_ = key;
      }
      ++at;
    });
  }

  const std::optional<SceneValue>& operator[](std::size_t i) const { return values_[i]; }

  // The error for the first key written that is none of the keys in
  // `allowed` (bits by index), naming those.
  template <class FailFn>
  void Check(unsigned allowed, FailFn&& fail) const {
    int at = unknownAt_;
    std::string_view key = unknown_;
    for (std::size_t i = 0; i < N; ++i) {
      if ((allowed >> i) & 1u || first_[i] < 0) continue;
      if (at < 0 || first_[i] < at) {
        at = first_[i];
        key = names_[i];
      }
    }
    if (at < 0) return;
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) {
      if (!((allowed >> i) & 1u)) continue;
      if (!expected.empty()) expected += ", ";
      expected += names_[i];
    }
    fail("unknown key '" + std::string(key) + "' (expected " + expected + ")");
  }

 private:
  const std::array<std::string_view, N>& names_;
  std::array<std::optional<SceneValue>, N> values_;
  std::array<int, N> first_;
  int unknownAt_ = -1;
  std::string_view unknown_;
};

enum NodeKey : unsigned { kPrefab, kName, kTag, kLayer, kActive, kTransform, kComponents, kChildren, kOverrides };
constexpr std::array<std::string_view, 9> kNodeKeyNames = {"prefab",    "name",       "tag",      "layer",    "active",
                                                           "transform", "components", "children", "overrides"};
constexpr unsigned Bits(std::initializer_list<NodeKey> keys) {
  unsigned out = 0;
  for (NodeKey k : keys) out |= 1u << k;
  return out;
}
constexpr unsigned kObjectKeys = Bits({kName, kTag, kLayer, kActive, kTransform, kComponents, kChildren});
constexpr unsigned kInstanceKeys = kObjectKeys | Bits({kPrefab, kOverrides});
constexpr unsigned kOverrideKeys = kObjectKeys;

constexpr std::array<std::string_view, 3> kDocumentKeyNames = {"format", "objects", "settings"};
constexpr std::array<std::string_view, 3> kTransformKeyNames = {"position", "rotation", "scale"};
constexpr std::array<std::string_view, 3> kComponentKeyNames = {"type", "enabled", "fields"};

}  // namespace

struct SceneBuilder::NodeKeys : Keys<9> {
  explicit NodeKeys(const SceneValue& node) : Keys<9>(node, kNodeKeyNames) {}
};

SceneBuilder::SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs)
    : SceneBuilder(scene, layers, prefabs, Limits()) {}

SceneBuilder::SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs, Limits limits)
    : scene_(scene), layers_(layers), prefabs_(prefabs), limits_(limits),
      transformType_(TypeRegistry::Instance().Find("Transform")) {}

SceneBuilder::~SceneBuilder() = default;

// --- documents ------------------------------------------------------------------

SceneValue SceneBuilder::ObjectsOf(const SceneValue& document, const std::string& file) {
  SceneErrorContext where{file, {}, {}, {}, {}};
  auto fail = [&](const std::string& m) -> void { throw SceneDataError(where.Format(m)); };
  if (!document.is_object()) fail("a scene file holds a JSON object, found " + std::string(document.type_name()));
  const Keys<3> keys(document, kDocumentKeyNames);
  keys.Check(0b111, fail);
  if (const auto& it = keys[0]; it && it->ToOrdered() != 1)
    fail("unsupported format " + it->dump() + " (this engine reads format 1)");
  const auto& it = keys[1];
  if (!it) fail("no 'objects' array");
  if (!it->is_array()) fail("'objects' must be an array, found " + std::string(it->type_name()));
  return *it;
}

SceneValue SceneBuilder::PrefabRootOf(const SceneValue& document, const std::string& file) {
  SceneErrorContext where{file, {}, {}, {}, {}};
  auto fail = [&](const std::string& m) -> void { throw SceneDataError(where.Format(m)); };
  if (!document.is_object()) fail("a prefab file holds a JSON object, found " + std::string(document.type_name()));
  if (document.contains("settings")) fail("'settings' belong to scene files, not prefabs");
  const std::vector<SceneValue> objects = ObjectsOf(document, file).items();
  if (objects.size() != 1)
    fail("a prefab has exactly one root object in 'objects', found " + std::to_string(objects.size()));
  const SceneValue& root = objects[0];
  if (!root.is_object()) fail("the root object must be a JSON object, found " + std::string(root.type_name()));
  return root;
}

// --- building --------------------------------------------------------------------

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneValue& document, const std::string& file) {
  Scope scope;
  scope.file = file;
  scopes_.push_back(&scope);
  ObjectsOf(document, file).ForEachItem(
      [&](const SceneValue& node) { scope.roots.push_back(&BuildNode(node, nullptr, scope, 1)); });
  Resolve(scope);
  scopes_.pop_back();
  return scope.roots;
}

GameObject& SceneBuilder::BuildPrefab(const SceneValue& root, const std::string& file) {
  Scope scope;
  scope.file = file;
  scope.prefab = true;
  scope.rootNode = root;
  scope.rootFallbackName = FileStem(file);
  scopes_.push_back(&scope);
  GameObject& g = BuildNode(root, nullptr, scope, 1);
  Resolve(scope);
  scopes_.pop_back();
  return g;
}

GameObject& SceneBuilder::CreateObject(const SceneValue& node, const NodeKeys& keys, Transform* parent,
                                       Scope& scope, const std::string& fallbackName) {
  std::string name = IsPrefabRoot(node, scope) ? std::string(scope.rootFallbackName) : fallbackName;
  if (const auto& it = keys[kName]) {
    if (!it->is_string()) {
      SceneErrorContext where = Where(parent ? &parent->gameObject() : nullptr, scope, {}, "name");
      Fail(where, "expected a text, found " + std::string(it->type_name()));
    }
    name = std::string(it->text());
  }
  if (++objectCount_ > limits_.maxObjects) {
    Fail(Where(parent ? &parent->gameObject() : nullptr, scope),
         "more than " + std::to_string(limits_.maxObjects) + " objects in one load");
  }
  GameObject& g = scene_.CreateObject(name, parent);
  if (!scope.root && IsPrefabRoot(node, scope)) {
    scope.root = &g;
    scope.rootName = name;
  }
  return g;
}

GameObject& SceneBuilder::BuildNode(const SceneValue& node, Transform* parent, Scope& scope, int depth) {
  const GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  if (!node.is_object())
    Fail(Where(parentObject, scope, {}, "children"), "expected an object, found " + std::string(node.type_name()));
  if (depth > limits_.maxDepth)
    Fail(Where(parentObject, scope, {}, "children"),
         "objects are nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
  const NodeKeys keys(node);
  if (keys[kPrefab]) return BuildInstance(node, keys, parent, scope, depth);

  GameObject& g = CreateObject(node, keys, parent, scope, "GameObject");
  keys.Check(kObjectKeys, [&](const std::string& m) { Fail(Where(&g, scope), m); });
  ApplyProperties(g, keys, scope);
  if (const auto& it = keys[kComponents]) ApplyComponents(g, *it, scope, false);
  if (const auto& it = keys[kChildren]) BuildChildren(g, *it, scope, depth);
  return g;
}

GameObject& SceneBuilder::BuildInstance(const SceneValue& node, const NodeKeys& keys, Transform* parent,
                                        Scope& outer, int depth) {
  const GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  const SceneValue prefabValue = *keys[kPrefab];
  // A prefab's root without a name of its own is named after its file.
  const bool namedByFile = !keys[kName] && IsPrefabRoot(node, outer);
  std::string instanceName = namedByFile ? std::string(outer.rootFallbackName) : std::string();
  if (const auto& it = keys[kName]; it && it->is_string()) instanceName = std::string(it->text());
  auto where = [&](std::string field) {
    SceneErrorContext w = Where(parentObject, outer, {}, std::move(field));
    std::string shown = instanceName.empty() ? std::string("(unnamed)") : instanceName;
    w.object = w.object.empty() ? shown : w.object + "/" + shown;
    return w;
  };
  if (!prefabValue.is_string()) Fail(where("prefab"), "expected a prefab path, found " + std::string(prefabValue.type_name()));
  std::string name = std::string(prefabValue.text());
  if (instanceName.empty()) instanceName = name;
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
    std::string chain;
    for (const auto& e : expanding_) chain += e + " > ";
    Fail(where("prefab"), "prefab '" + name + "' contains itself (" + chain + name + ")");
  }
  if (static_cast<int>(expanding_.size()) >= limits_.maxPrefabNesting)
    Fail(where("prefab"), "prefabs are nested deeper than " + std::to_string(limits_.maxPrefabNesting) + " levels");

  const PrefabSource::Document* doc = nullptr;
  const UsedBy usedBy{&outer, parentObject, name, instanceName};
  try {
    doc = prefabs_.Find(name);
  } catch (const SceneDataError& e) {
    throw SceneDataError(std::string(e.what()) + " " + UsedByNote(usedBy));
  }
  if (!doc) Fail(where("prefab"), "unknown prefab '" + name + "'");
  keys.Check(kInstanceKeys, [&](const std::string& m) { Fail(where({}), m); });

  Scope inner;
  inner.file = doc->file;
  inner.usedBy = usedBy;
  inner.prefab = true;
  inner.rootNode = doc->root;
  inner.rootFallbackName = FileStem(doc->file);
  expanding_.push_back(name);
  scopes_.push_back(&inner);
  GameObject& g = BuildNode(doc->root, parent, inner, depth);
  Resolve(inner);
  scopes_.pop_back();
  expanding_.pop_back();

  // What the instance changes is read in the instancing file's terms.
  // Nothing the instancing file queued yet concerns the instance's objects:
  // what it queues for them from here on is numbered from `firstSerial`.
  const std::size_t firstSerial = pendingSerial_;
  if (const auto& it = keys[kName]) {
    if (!it->is_string()) Fail(Where(&g, outer, {}, "name"), "expected a text, found " + std::string(it->type_name()));
    g.SetName(std::string(it->text()));
  } else if (namedByFile) {
    g.SetName(std::string(outer.rootFallbackName));
  }
  // A prefab whose root is itself an instance: that root is the prefab's.
  if (!outer.root && IsPrefabRoot(node, outer)) {
    outer.root = &g;
    outer.rootName = g.name();
  }
  ApplyProperties(g, keys, outer);
  if (const auto& it = keys[kComponents]) ApplyComponents(g, *it, outer, true);
  if (const auto& it = keys[kOverrides]) ApplyOverrides(g, *it, outer, depth, name, firstSerial);
  if (const auto& it = keys[kChildren]) BuildChildren(g, *it, outer, depth);
  return g;
}

void SceneBuilder::ApplyOverrides(GameObject& root, const SceneValue& overrides, Scope& scope, int depth,
                                  const std::string& prefab, std::size_t firstSerial) {
  if (!overrides.is_object())
    Fail(Where(&root, scope, {}, "overrides"),
         "expected an object of child paths, found " + std::string(overrides.type_name()));
  for (const auto& [key, o] : overrides.members()) {
    if (IsComment(key)) continue;
    const std::string path(key);
    Transform* t = path.empty() ? nullptr : root.transform().Find(path);
    if (!t) Fail(Where(&root, scope, {}, "overrides"), "prefab '" + prefab + "' has no child '" + path + "'");
    GameObject& target = t->gameObject();
    if (!o.is_object())
      Fail(Where(&target, scope, {}, "overrides"), "expected an object, found " + std::string(o.type_name()));
    const NodeKeys keys(o);
    keys.Check(kOverrideKeys, [&](const std::string& m) { Fail(Where(&target, scope, {}, "overrides"), m); });
    ApplyProperties(target, keys, scope);
    if (const auto& c = keys[kComponents]) ApplyComponents(target, *c, scope, true);
    // Renamed last: later override paths name the prefab's own children.
    if (const auto& c = keys[kChildren]) {
      int childDepth = depth;
      for (Transform* p = &target.transform(); p && p != &root.transform(); p = p->parent()) ++childDepth;
      BuildChildren(target, *c, scope, childDepth);
    }
    if (const auto& n = keys[kName]) {
      if (!n->is_string())
        Fail(Where(&target, scope, {}, "name"), "expected a text, found " + std::string(n->type_name()));
      // What was queued below the target keeps the name it was read under.
      KeepPlacesBelow(target, scope, firstSerial);
      target.SetName(std::string(n->text()));
    }
  }
}

void SceneBuilder::BuildChildren(GameObject& g, const SceneValue& list, Scope& scope, int depth) {
  if (!list.is_array())
    Fail(Where(&g, scope, {}, "children"), "expected an array, found " + std::string(list.type_name()));
  list.ForEachItem([&](const SceneValue& child) { BuildNode(child, &g.transform(), scope, depth + 1); });
}

void SceneBuilder::ApplyProperties(GameObject& g, const NodeKeys& keys, Scope& scope) {
  if (const auto& it = keys[kTag]) {
    if (!it->is_string() || it->text().empty())
      Fail(Where(&g, scope, {}, "tag"), "expected a tag name, found " + it->dump());
    g.SetTag(std::string(it->text()));
  }
  if (const auto& it = keys[kLayer]) {
    if (it->is_string()) {
      auto layer = layers_.Find(it->text());
      if (!layer) Fail(Where(&g, scope, {}, "layer"), "unknown layer '" + std::string(it->text()) + "'");
      g.SetLayer(*layer);
    } else if (auto n = it->integer(); n && *n >= 0 && *n < LayerTable::kLayerCount) {
      g.SetLayer(static_cast<int>(*n));
    } else {
      Fail(Where(&g, scope, {}, "layer"), "expected a layer name or a number from 0 to 31, found " + it->dump());
    }
  }
  if (const auto& it = keys[kActive]) {
    if (!it->is_boolean())
      Fail(Where(&g, scope, {}, "active"), "expected true or false, found " + std::string(it->type_name()));
    g.SetActive(it->boolean());
  }
  if (const auto& it = keys[kTransform]) ApplyTransform(g, *it, scope);
}

void SceneBuilder::ApplyTransform(GameObject& g, const SceneValue& node, Scope& scope) {
  if (!node.is_object())
    Fail(Where(&g, scope, {}, "transform"), "expected an object, found " + std::string(node.type_name()));
  const Keys<3> keys(node, kTransformKeyNames);
  keys.Check(0b111, [&](const std::string& m) { Fail(Where(&g, scope, {}, "transform"), m); });
  Transform& t = g.transform();
  auto read = [&](std::size_t index, Vector3 fallback, auto&& apply) {
    const auto& it = keys[index];
    if (!it) return;
    const char* key = kTransformKeyNames[index].data();
    struct TransformSite final : SceneFieldReader::Site {
      const SceneBuilder& builder;
      const GameObject& g;
      const Scope& scope;
      const char* key;
      TransformSite(const SceneBuilder& b, const GameObject& o, const Scope& s, const char* k)
          : builder(b), g(o), scope(s), key(k) {}
      SceneErrorContext Where() const override { return builder.Where(&g, scope, {}, std::string("transform.") + key); }
    } site(*this, g, scope, key);
    SceneFieldReader reader(site);
    const FieldValue value = it->field();
    Vector3 v = fallback;
    FieldCodec<Vector3>::Read(value, reader, v);
    // [x, y] leaves z at its usual value: 0 for a position or an angle, 1
    // for a scale.
    if ((value.is_array() && value.size() == 2) || (value.is_object() && !value.contains("z"))) v.z = fallback.z;
    if (value.is_object()) {
      if (!value.contains("x")) v.x = fallback.x;
      if (!value.contains("y")) v.y = fallback.y;
    }
    apply(v);
  };
  read(0, t.localPosition(), [&](Vector3 v) { t.SetLocalPosition(v); });
  read(1, t.localEulerAngles(), [&](Vector3 v) { t.SetLocalEulerAngles(v); });
  read(2, t.localScale(), [&](Vector3 v) { t.SetLocalScale(v); });
}

const TypeInfo* SceneBuilder::FindType(std::string_view name) {
  if (auto it = types_.find(name); it != types_.end()) return it->second;
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  types_.emplace(name, type);
  return type;
}

void SceneBuilder::ApplyComponents(GameObject& g, const SceneValue& list, Scope& scope, bool merge) {
  if (!list.is_array())
    Fail(Where(&g, scope, {}, "components"), "expected an array, found " + std::string(list.type_name()));
  std::vector<std::string_view> seen;  // type names so far, to match the n-th of a type
  list.ForEachItem([&](const SceneValue& entry) {
    if (!entry.is_object())
      Fail(Where(&g, scope, {}, "components"), "expected a component object, found " + std::string(entry.type_name()));
    const Keys<3> keys(entry, kComponentKeyNames);
    const auto& typeIt = keys[0];
    if (!typeIt || !typeIt->is_string())
      Fail(Where(&g, scope, {}, "components"), "a component needs a \"type\" text");
    const std::string_view typeText = typeIt->text();
    keys.Check(0b111, [&](const std::string& m) { Fail(Where(&g, scope, std::string(typeText)), m); });
    const TypeInfo* type = FindType(typeText);
    if (!type) Fail(Where(&g, scope, std::string(typeText)), "unknown component type");
    // The registry's copy of the name, which outlives the load.
    const std::string& typeName = type->name();
    if (transformType_ && type->IsA(*transformType_))
      Fail(Where(&g, scope, typeName), "the transform is set by the object's \"transform\"");

    Component* component = nullptr;
    if (merge) {
      long occurrence = std::count(seen.begin(), seen.end(), typeText);
      for (const auto& c : g.components()) {
        if (c->Type().name() != typeName) continue;
        if (occurrence-- == 0) {
          component = c.get();
          break;
        }
      }
      seen.push_back(typeText);
    }
    // A component made here has no earlier reading of any field to forget.
    const bool fresh = !component;
    if (!component) {
      std::shared_ptr<Component> made;
      try {
        made = std::dynamic_pointer_cast<Component>(type->Create());
      } catch (const std::exception& e) {
        Fail(Where(&g, scope, typeName), std::string("cannot be created: ") + e.what());
      }
      if (!made) Fail(Where(&g, scope, typeName), "is not a component type that can be created");
      try {
        component = &g.Attach(std::move(made));
      } catch (const std::exception& e) {
        Fail(Where(&g, scope, typeName), std::string("cannot be attached: ") + e.what());
      }
    }
    if (const auto& it = keys[1]) {
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (!behaviour) Fail(Where(&g, scope, typeName, "enabled"), "only behaviours have an enabled flag");
      if (!it->is_boolean())
        Fail(Where(&g, scope, typeName, "enabled"), "expected true or false, found " + std::string(it->type_name()));
      behaviour->SetEnabled(it->boolean());
    }
    if (const auto& it = keys[2]) {
      if (!it->is_object())
        Fail(Where(&g, scope, typeName, "fields"), "expected an object, found " + std::string(it->type_name()));
      // A component the entry made is of the type's own class (its factory
      // makes exactly that), so its table is the one found by name.
      const TypeInfo& own = fresh ? *type : component->Type();
      // One buffer for the fields of every component (a field's reader
      // never builds objects, so nothing below reads into it meanwhile).
      std::vector<std::pair<std::string_view, SceneValue>> fields;
      fields.swap(fieldsBuffer_);
      it->members(fields);
      for (const auto& [key, value] : fields) {
        if (IsComment(key)) continue;
        ReadField(g, *component, own, typeName, key, value, scope, fresh);
      }
      fields.swap(fieldsBuffer_);
    }
  });
}

// One field being read: its place in the file is worked out only for an
// error; a reference or after-work keeps what it takes to work it out.
class SceneBuilder::FieldSite final : public SceneFieldReader::Site {
 public:
  FieldSite(SceneBuilder& builder, GameObject& g, const Component& c, const std::string& typeName,
            const FieldInfo& field, Scope& scope)
      : builder_(builder), g_(g), c_(c), typeName_(typeName), field_(field), scope_(scope) {}

  SceneErrorContext Where() const override { return builder_.Where(&g_, scope_, typeName_, field_.name); }
  bool Reference(const std::string& path, std::function<bool(const Ref<Object>&)>& assign) override {
    scope_.AddPending({path, std::move(assign), {}, &g_, &c_, &field_, &typeName_, builder_.pendingSerial_++, {}});
    return true;
  }
  bool After(std::function<void()>& then) override {
    scope_.AddPending({{}, {}, std::move(then), &g_, &c_, &field_, &typeName_, builder_.pendingSerial_++, {}});
    return true;
  }

 private:
  SceneBuilder& builder_;
  GameObject& g_;
  const Component& c_;
  const std::string& typeName_;
  const FieldInfo& field_;
  Scope& scope_;
};

void SceneBuilder::ReadField(GameObject& g, Component& c, const TypeInfo& type, const std::string& typeName,
                             std::string_view field, const SceneValue& value, Scope& scope, bool fresh) {
  const FieldInfo* info = type.FindField(field);
  if (!info || !info->readValue) {
    std::string known;
    for (const FieldInfo* f : type.AllFields()) known += (known.empty() ? "" : ", ") + f->name;
    Fail(Where(&g, scope, typeName, std::string(field)),
         "unknown field" + (known.empty() ? std::string(" (the type has none)") : " (fields: " + known + ")"));
  }
  if (!fresh) DropPending(&c, info);
  FieldSite site(*this, g, c, typeName, *info, scope);
  SceneFieldReader reader(site);
  try {
    info->readValue(c, value.field(), reader);
  } catch (const SceneDataError&) {
    throw;
  } catch (const std::exception& e) {
    reader.Fail(e.what());
  }
}

void SceneBuilder::DropPending(const Object* component, const FieldInfo* field) {
  for (Scope* s : scopes_) {
    if (!s->pendingKeys.Contains({component, field})) continue;
    auto& p = s->pending;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const Pending& e) { return e.component == component && e.field == field; }),
            p.end());
  }
}

// --- references ------------------------------------------------------------------

const SceneErrorContext& SceneBuilder::WhereOf(const Pending& p, const Scope& scope) const {
  if (!p.where) p.where = std::make_unique<SceneErrorContext>(Where(p.self, scope, *p.typeName, p.field->name));
  return *p.where;
}

void SceneBuilder::KeepPlacesBelow(const GameObject& renamed, Scope& scope, std::size_t firstSerial) const {
  for (auto it = scope.pending.rbegin(); it != scope.pending.rend() && it->serial >= firstSerial; ++it) {
    if (it->where) continue;
    for (const Transform* t = &it->self->transform(); t; t = t->parent()) {
      if (&t->gameObject() != &renamed) continue;
      WhereOf(*it, scope);
      break;
    }
  }
}

Ref<Object> SceneBuilder::FindTarget(const Scope& scope, const Pending& p) const {
  const std::string& path = p.path;
  auto fail = [&](const std::string& why) {
    Fail(WhereOf(p, scope), "reference '" + path + "' leads nowhere: " + why);
  };
  std::string_view objectPart = path;
  std::string_view typePart;
  bool wantsComponent = false;
  if (auto hash = path.rfind('#'); hash != std::string::npos) {
    objectPart = objectPart.substr(0, hash);
    typePart = std::string_view(path).substr(hash + 1);
    wantsComponent = true;
    if (typePart.empty()) fail("no component type after '#'");
  }
  if (objectPart.empty()) fail("no object path");

  GameObject* object = nullptr;
  if (objectPart == ".") {
    object = p.self;
  } else if (objectPart.starts_with("./")) {
    Transform* t = p.self->transform().Find(objectPart.substr(2));
    if (!t) fail("no child '" + std::string(objectPart.substr(2)) + "' below '" + WhereOf(p, scope).object + "'");
    object = &t->gameObject();
  } else {
    auto slash = objectPart.find('/');
    std::string_view first = objectPart.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : objectPart.substr(slash + 1);
    if (scope.prefab) {
      if (scope.root && first == scope.rootName) {
        if (rest.empty()) object = scope.root;
        else if (Transform* t = scope.root->transform().Find(rest)) object = &t->gameObject();
      }
    } else {
      if (auto named = scope.rootsByName.find(first); named != scope.rootsByName.end()) {
        for (GameObject* r : named->second) {
          if (rest.empty()) object = r;
          else if (Transform* t = r->transform().Find(rest)) object = &t->gameObject();
          if (object) break;
        }
      }
    }
    if (!object)
      fail(scope.prefab ? "no object '" + std::string(objectPart) + "' in the prefab (its root is '" + scope.rootName + "')"
                        : "no object '" + std::string(objectPart) + "' in the file");
  }
  if (!wantsComponent) return RefTo(*object);
  Component* c = object->GetComponentByTypeName(typePart);
  if (!c) fail("object '" + std::string(objectPart) + "' has no component '" + std::string(typePart) + "'");
  return RefTo(*c);
}

void SceneBuilder::Resolve(Scope& scope) {
  // References first, then the setters that wanted their resolved values.
  // A setter may not add to the list it is run from: take it.
  std::vector<Pending> pending;
  pending.swap(scope.pending);
  scope.pendingKeys.Clear();
  scope.rootsByName.clear();
  for (GameObject* r : scope.roots) scope.rootsByName[r->name()].push_back(r);
  for (const Pending& p : pending) {
    if (!p.assign) continue;
    Ref<Object> target = FindTarget(scope, p);
    bool accepted = false;
    try {
      accepted = p.assign(target);
    } catch (const std::exception& e) {
      Fail(WhereOf(p, scope), "reference '" + p.path + "': " + e.what());
    }
    if (!accepted)
      Fail(WhereOf(p, scope),
           "reference '" + p.path + "' leads to a " + target->TypeName() + ", which this field cannot hold");
  }
  for (const Pending& p : pending) {
    if (!p.after) continue;
    try {
      p.after();
    } catch (const SceneDataError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(WhereOf(p, scope), e.what());
    }
  }
}

// --- errors ----------------------------------------------------------------------

std::string SceneBuilder::PathIn(const GameObject& g, const Scope& scope) const {
  // Names from the object up to its file's root (a prefab's root object, or
  // the scene's top), joined once: this runs for every reference read. An
  // object outside its prefab's root has the whole path, as the scene has
  // it.
  const GameObject* stop = scope.prefab ? scope.root : nullptr;
  if (scope.prefab && !stop) return g.Path();
  std::vector<const std::string*> names;
  std::size_t length = 0;
  bool reachedStop = false;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    names.push_back(&t->gameObject().name());
    length += names.back()->size() + 1;
    if (&t->gameObject() == stop) {
      reachedStop = true;
      break;
    }
  }
  if (stop && !reachedStop) return g.Path();
  std::string path;
  path.reserve(length);
  for (std::size_t i = names.size(); i-- > 0;) {
    path += *names[i];
    if (i) path += '/';
  }
  return path;
}

bool SceneBuilder::IsPrefabRoot(const SceneValue& node, const Scope& scope) {
  return scope.prefab && scope.rootNode && node.SameAs(*scope.rootNode);
}

SceneErrorContext SceneBuilder::Where(const GameObject* g, const Scope& scope, std::string component,
                                      std::string field) const {
  SceneErrorContext where;
  where.file = std::string(scope.file);
  if (scope.usedBy) where.note = UsedByNote(*scope.usedBy);
  if (g) where.object = PathIn(*g, scope);
  where.component = std::move(component);
  where.field = std::move(field);
  return where;
}

std::string SceneBuilder::UsedByNote(const UsedBy& used) const {
  std::string object = used.parent ? PathIn(*used.parent, *used.outer) : std::string();
  object = object.empty() ? std::string(used.instance) : object + "/" + std::string(used.instance);
  std::string note = "(prefab '" + std::string(used.prefab) + "' used by object '" + object + "' of " +
                     std::string(used.outer->file) + ")";
  if (used.outer->usedBy) note += " " + UsedByNote(*used.outer->usedBy);
  return note;
}

void SceneBuilder::Fail(const SceneErrorContext& where, const std::string& message) const {
  throw SceneDataError(where.Format(message));
}

}  // namespace engine::io
