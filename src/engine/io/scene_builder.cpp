#include "engine/io/scene_builder.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <unordered_set>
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
  SceneErrorContext where;
  std::string path;
  std::function<bool(const Ref<Object>&)> assign;  // empty for after-work
  std::function<void()> after;
  GameObject* self = nullptr;
  const Object* component = nullptr;
  const FieldInfo* field = nullptr;  // lives in the type registry
};

// One file being built: a scene file, or the content of one prefab
// instance. Paths in a prefab's data are read from the prefab's root, as
// its file has it, whatever the instance is called.
struct SceneBuilder::Scope {
  std::string file;
  std::string note;
  bool prefab = false;
  std::optional<SceneValue> rootNode;  // a prefab's root object in its file
  std::string rootFallbackName;        // ... its name when it gives none
  GameObject* root = nullptr;      // ... once made
  std::string rootName;            // ... under the name its file gives it
  std::vector<GameObject*> roots;  // a scene file's roots
  // The roots by name, in file order, made when the references are
  // resolved: a path's first name is looked up, not compared with every
  // root.
  std::unordered_map<std::string, std::vector<GameObject*>> rootsByName;
  std::vector<Pending> pending;
  // The (component, field) keys `pending` holds, so that reading a field
  // looks for an earlier reading only where there is one.
  struct KeyHash {
    std::size_t operator()(const std::pair<const Object*, const FieldInfo*>& k) const {
      return std::hash<const Object*>()(k.first) ^ (std::hash<const FieldInfo*>()(k.second) * 31);
    }
  };
  std::unordered_set<std::pair<const Object*, const FieldInfo*>, KeyHash> pendingKeys;
  void AddPending(Pending p) {
    pendingKeys.emplace(p.component, p.field);
    pending.push_back(std::move(p));
  }
};

namespace {

bool IsComment(std::string_view key) { return key.substr(0, 2) == "//"; }

std::string Join(std::initializer_list<std::string_view> names) {
  std::string out;
  for (std::string_view n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// The one check every structural object of the format goes through: an
// unknown key is a typing mistake, not something to skip quietly.
template <class FailFn>
void CheckKeys(const SceneValue& node, std::initializer_list<std::string_view> allowed, FailFn&& fail) {
  for (const auto& [key, value] : node.members()) {
    if (IsComment(key)) continue;
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      fail("unknown key '" + std::string(key) + "' (expected " + Join(allowed) + ")");
  }
}

std::string FileStem(const std::string& file) {
  std::string name = file;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

const std::initializer_list<std::string_view> kObjectKeys = {"name",      "tag",        "layer",   "active",
                                                                 "transform", "components", "children"};
const std::initializer_list<std::string_view> kInstanceKeys = {
    "prefab", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"};
const std::initializer_list<std::string_view> kOverrideKeys = {"name",      "tag",        "layer",   "active",
                                                                   "transform", "components", "children"};

}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs)
    : SceneBuilder(scene, layers, prefabs, Limits()) {}

SceneBuilder::SceneBuilder(Scene& scene, const LayerTable& layers, PrefabSource& prefabs, Limits limits)
    : scene_(scene), layers_(layers), prefabs_(prefabs), limits_(limits) {}

SceneBuilder::~SceneBuilder() = default;

// --- documents ------------------------------------------------------------------

SceneValue SceneBuilder::ObjectsOf(const SceneValue& document, const std::string& file) {
  SceneErrorContext where{file, {}, {}, {}, {}};
  auto fail = [&](const std::string& m) -> void { throw SceneDataError(where.Format(m)); };
  if (!document.is_object()) fail("a scene file holds a JSON object, found " + std::string(document.type_name()));
  CheckKeys(document, {"format", "objects", "settings"}, fail);
  if (auto it = document.find("format"); it && it->ToOrdered() != 1)
    fail("unsupported format " + it->dump() + " (this engine reads format 1)");
  auto it = document.find("objects");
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
  for (const SceneValue& node : ObjectsOf(document, file).items())
    scope.roots.push_back(&BuildNode(node, nullptr, scope, 1));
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

GameObject& SceneBuilder::CreateObject(const SceneValue& node, Transform* parent, Scope& scope,
                                       const std::string& fallbackName) {
  std::string name = IsPrefabRoot(node, scope) ? scope.rootFallbackName : fallbackName;
  if (auto it = node.find("name")) {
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
  if (node.contains("prefab")) return BuildInstance(node, parent, scope, depth);

  GameObject& g = CreateObject(node, parent, scope, "GameObject");
  CheckKeys(node, kObjectKeys, [&](const std::string& m) { Fail(Where(&g, scope), m); });
  ApplyProperties(g, node, scope);
  if (auto it = node.find("components")) ApplyComponents(g, *it, scope, false);
  if (auto it = node.find("children")) BuildChildren(g, *it, scope, depth);
  return g;
}

GameObject& SceneBuilder::BuildInstance(const SceneValue& node, Transform* parent, Scope& outer, int depth) {
  const GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  const SceneValue prefabValue = *node.find("prefab");
  // A prefab's root without a name of its own is named after its file.
  const bool namedByFile = !node.contains("name") && IsPrefabRoot(node, outer);
  std::string instanceName = namedByFile ? outer.rootFallbackName : std::string();
  if (auto it = node.find("name"); it && it->is_string()) instanceName = std::string(it->text());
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
  SceneErrorContext usedAt = where({});
  std::string usedBy = "(prefab '" + name + "' used by object '" + usedAt.object + "' of " + outer.file + ")";
  if (!outer.note.empty()) usedBy += " " + outer.note;
  try {
    doc = prefabs_.Find(name);
  } catch (const SceneDataError& e) {
    throw SceneDataError(std::string(e.what()) + " " + usedBy);
  }
  if (!doc) Fail(where("prefab"), "unknown prefab '" + name + "'");
  CheckKeys(node, kInstanceKeys, [&](const std::string& m) { Fail(where({}), m); });

  Scope inner;
  inner.file = doc->file;
  inner.note = usedBy;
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
  if (auto it = node.find("name")) {
    if (!it->is_string()) Fail(Where(&g, outer, {}, "name"), "expected a text, found " + std::string(it->type_name()));
    g.SetName(std::string(it->text()));
  } else if (namedByFile) {
    g.SetName(outer.rootFallbackName);
  }
  // A prefab whose root is itself an instance: that root is the prefab's.
  if (!outer.root && IsPrefabRoot(node, outer)) {
    outer.root = &g;
    outer.rootName = g.name();
  }
  ApplyProperties(g, node, outer);
  if (auto it = node.find("components")) ApplyComponents(g, *it, outer, true);
  if (auto it = node.find("overrides")) ApplyOverrides(g, *it, outer, depth, name);
  if (auto it = node.find("children")) BuildChildren(g, *it, outer, depth);
  return g;
}

void SceneBuilder::ApplyOverrides(GameObject& root, const SceneValue& overrides, Scope& scope, int depth,
                                  const std::string& prefab) {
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
    CheckKeys(o, kOverrideKeys, [&](const std::string& m) { Fail(Where(&target, scope, {}, "overrides"), m); });
    ApplyProperties(target, o, scope);
    if (auto c = o.find("components")) ApplyComponents(target, *c, scope, true);
    // Renamed last: later override paths name the prefab's own children.
    if (auto c = o.find("children")) {
      int childDepth = depth;
      for (Transform* p = &target.transform(); p && p != &root.transform(); p = p->parent()) ++childDepth;
      BuildChildren(target, *c, scope, childDepth);
    }
    if (auto n = o.find("name")) {
      if (!n->is_string())
        Fail(Where(&target, scope, {}, "name"), "expected a text, found " + std::string(n->type_name()));
      target.SetName(std::string(n->text()));
    }
  }
}

void SceneBuilder::BuildChildren(GameObject& g, const SceneValue& list, Scope& scope, int depth) {
  if (!list.is_array())
    Fail(Where(&g, scope, {}, "children"), "expected an array, found " + std::string(list.type_name()));
  for (const SceneValue& child : list.items()) BuildNode(child, &g.transform(), scope, depth + 1);
}

void SceneBuilder::ApplyProperties(GameObject& g, const SceneValue& node, Scope& scope) {
  if (auto it = node.find("tag")) {
    if (!it->is_string() || it->text().empty())
      Fail(Where(&g, scope, {}, "tag"), "expected a tag name, found " + it->dump());
    g.SetTag(std::string(it->text()));
  }
  if (auto it = node.find("layer")) {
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
  if (auto it = node.find("active")) {
    if (!it->is_boolean())
      Fail(Where(&g, scope, {}, "active"), "expected true or false, found " + std::string(it->type_name()));
    g.SetActive(it->boolean());
  }
  if (auto it = node.find("transform")) ApplyTransform(g, *it, scope);
}

void SceneBuilder::ApplyTransform(GameObject& g, const SceneValue& node, Scope& scope) {
  if (!node.is_object())
    Fail(Where(&g, scope, {}, "transform"), "expected an object, found " + std::string(node.type_name()));
  CheckKeys(node, {"position", "rotation", "scale"},
            [&](const std::string& m) { Fail(Where(&g, scope, {}, "transform"), m); });
  Transform& t = g.transform();
  auto read = [&](const char* key, Vector3 fallback, auto&& apply) {
    auto it = node.find(key);
    if (!it) return;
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
  read("position", t.localPosition(), [&](Vector3 v) { t.SetLocalPosition(v); });
  read("rotation", t.localEulerAngles(), [&](Vector3 v) { t.SetLocalEulerAngles(v); });
  read("scale", t.localScale(), [&](Vector3 v) { t.SetLocalScale(v); });
}

void SceneBuilder::ApplyComponents(GameObject& g, const SceneValue& list, Scope& scope, bool merge) {
  if (!list.is_array())
    Fail(Where(&g, scope, {}, "components"), "expected an array, found " + std::string(list.type_name()));
  TypeRegistry& registry = TypeRegistry::Instance();
  std::vector<std::string> seen;  // type names so far, to match the n-th of a type
  for (const SceneValue& entry : list.items()) {
    if (!entry.is_object())
      Fail(Where(&g, scope, {}, "components"), "expected a component object, found " + std::string(entry.type_name()));
    auto typeIt = entry.find("type");
    if (!typeIt || !typeIt->is_string())
      Fail(Where(&g, scope, {}, "components"), "a component needs a \"type\" text");
    const std::string typeName(typeIt->text());
    CheckKeys(entry, {"type", "enabled", "fields"},
              [&](const std::string& m) { Fail(Where(&g, scope, typeName), m); });
    const TypeInfo* type = registry.Find(typeName);
    if (!type) Fail(Where(&g, scope, typeName), "unknown component type");
    if (const TypeInfo* transform = registry.Find("Transform"); transform && type->IsA(*transform))
      Fail(Where(&g, scope, typeName), "the transform is set by the object's \"transform\"");

    Component* component = nullptr;
    if (merge) {
      long occurrence = std::count(seen.begin(), seen.end(), typeName);
      for (const auto& c : g.components()) {
        if (c->Type().name() != typeName) continue;
        if (occurrence-- == 0) {
          component = c.get();
          break;
        }
      }
    }
    seen.push_back(typeName);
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
    if (auto it = entry.find("enabled")) {
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (!behaviour) Fail(Where(&g, scope, typeName, "enabled"), "only behaviours have an enabled flag");
      if (!it->is_boolean())
        Fail(Where(&g, scope, typeName, "enabled"), "expected true or false, found " + std::string(it->type_name()));
      behaviour->SetEnabled(it->boolean());
    }
    if (auto it = entry.find("fields")) {
      if (!it->is_object())
        Fail(Where(&g, scope, typeName, "fields"), "expected an object, found " + std::string(it->type_name()));
      for (const auto& [key, value] : it->members()) {
        if (IsComment(key)) continue;
        ReadField(g, *component, typeName, std::string(key), value, scope, fresh);
      }
    }
  }
}

// One field being read: its place in the file is worked out only for a
// reference, after-work or an error.
class SceneBuilder::FieldSite final : public SceneFieldReader::Site {
 public:
  FieldSite(const SceneBuilder& builder, GameObject& g, const Component& c, const std::string& typeName,
            const FieldInfo& field, Scope& scope)
      : builder_(builder), g_(g), c_(c), typeName_(typeName), field_(field), scope_(scope) {}

  SceneErrorContext Where() const override { return builder_.Where(&g_, scope_, typeName_, field_.name); }
  bool Reference(const SceneErrorContext& where, const std::string& path,
                 std::function<bool(const Ref<Object>&)>& assign) override {
    scope_.AddPending({where, path, std::move(assign), {}, &g_, &c_, &field_});
    return true;
  }
  bool After(const SceneErrorContext& where, std::function<void()>& then) override {
    scope_.AddPending({where, {}, {}, std::move(then), &g_, &c_, &field_});
    return true;
  }

 private:
  const SceneBuilder& builder_;
  GameObject& g_;
  const Component& c_;
  const std::string& typeName_;
  const FieldInfo& field_;
  Scope& scope_;
};

void SceneBuilder::ReadField(GameObject& g, Component& c, const std::string& typeName, const std::string& field,
                             const SceneValue& value, Scope& scope, bool fresh) {
  const TypeInfo& type = c.Type();
  const FieldInfo* info = type.FindField(field);
  if (!info || !info->read) {
    std::string known;
    for (const FieldInfo* f : type.AllFields()) known += (known.empty() ? "" : ", ") + f->name;
    Fail(Where(&g, scope, typeName, field),
         "unknown field" + (known.empty() ? std::string(" (the type has none)") : " (fields: " + known + ")"));
  }
  if (!fresh) DropPending(&c, info);
  FieldSite site(*this, g, c, typeName, *info, scope);
  SceneFieldReader reader(site);
  try {
    if (info->readValue) {
      info->readValue(c, value.field(), reader);
    } else {
      nlohmann::json plain = value.ToPlain();
      info->read(c, plain, reader);
    }
  } catch (const SceneDataError&) {
    throw;
  } catch (const std::exception& e) {
    reader.Fail(e.what());
  }
}

void SceneBuilder::DropPending(const Object* component, const FieldInfo* field) {
  for (Scope* s : scopes_) {
    if (s->pendingKeys.erase({component, field}) == 0) continue;
    auto& p = s->pending;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const Pending& e) { return e.component == component && e.field == field; }),
            p.end());
  }
}

// --- references ------------------------------------------------------------------

Ref<Object> SceneBuilder::FindTarget(const Scope& scope, const Pending& p) const {
  const std::string& path = p.path;
  auto fail = [&](const std::string& why) { Fail(p.where, "reference '" + path + "' leads nowhere: " + why); };
  std::string objectPart = path;
  std::string typePart;
  bool wantsComponent = false;
  if (auto hash = path.rfind('#'); hash != std::string::npos) {
    objectPart = path.substr(0, hash);
    typePart = path.substr(hash + 1);
    wantsComponent = true;
    if (typePart.empty()) fail("no component type after '#'");
  }
  if (objectPart.empty()) fail("no object path");

  GameObject* object = nullptr;
  if (objectPart == ".") {
    object = p.self;
  } else if (objectPart.rfind("./", 0) == 0) {
    Transform* t = p.self->transform().Find(std::string_view(objectPart).substr(2));
    if (!t) fail("no child '" + objectPart.substr(2) + "' below '" + p.where.object + "'");
    object = &t->gameObject();
  } else {
    auto slash = objectPart.find('/');
    std::string first = objectPart.substr(0, slash);
    std::string_view rest = slash == std::string::npos ? std::string_view() : std::string_view(objectPart).substr(slash + 1);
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
    if (!object) fail(scope.prefab ? "no object '" + objectPart + "' in the prefab (its root is '" + scope.rootName + "')"
                                   : "no object '" + objectPart + "' in the file");
  }
  if (!wantsComponent) return RefTo(*object);
  Component* c = object->GetComponentByTypeName(typePart);
  if (!c) fail("object '" + objectPart + "' has no component '" + typePart + "'");
  return RefTo(*c);
}

void SceneBuilder::Resolve(Scope& scope) {
  // References first, then the setters that wanted their resolved values.
  // A setter may not add to the list it is run from: take it.
  std::vector<Pending> pending;
  pending.swap(scope.pending);
  scope.pendingKeys.clear();
  scope.rootsByName.clear();
  for (GameObject* r : scope.roots) scope.rootsByName[r->name()].push_back(r);
  for (const Pending& p : pending) {
    if (!p.assign) continue;
    Ref<Object> target = FindTarget(scope, p);
    bool accepted = false;
    try {
      accepted = p.assign(target);
    } catch (const std::exception& e) {
      Fail(p.where, "reference '" + p.path + "': " + e.what());
    }
    if (!accepted) Fail(p.where, "reference '" + p.path + "' leads to a " + target->TypeName() + ", which this field cannot hold");
  }
  for (const Pending& p : pending) {
    if (!p.after) continue;
    try {
      p.after();
    } catch (const SceneDataError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(p.where, e.what());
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
  where.file = scope.file;
  where.note = scope.note;
  if (g) where.object = PathIn(*g, scope);
  where.component = std::move(component);
  where.field = std::move(field);
  return where;
}

void SceneBuilder::Fail(const SceneErrorContext& where, const std::string& message) const {
  throw SceneDataError(where.Format(message));
}

}  // namespace engine::io
