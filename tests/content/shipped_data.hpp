#pragma once
// What the shipped game names, read straight from its data: every component
// field of every scene and prefab under assets/, and the text defaults of
// every registered type (a field the data leaves out keeps its default, so
// the default is named too).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/type_registration.hpp"
#include "engine/core/type_info.hpp"

namespace content_test {

inline std::filesystem::path AssetsDir() { return std::filesystem::path(TDQ_SOURCE_DIR) / "assets"; }

// Where a name was found, for the failure message.
struct Where {
  std::string file;    // relative to assets/
  std::string object;  // path of the object in the file
  std::string type;    // component type
  std::string field;
  std::string Text() const { return file + ": " + object + " " + type + "." + field; }
};

// The scene and prefab files, in a stable order.
inline std::vector<std::filesystem::path> DataFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"scenes", "resources"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetsDir() / folder))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
}

using FieldVisitor = std::function<void(const Where&, const nlohmann::json& value)>;
using ObjectVisitor = std::function<void(const std::string& file, const std::string& path, const nlohmann::json&)>;

namespace detail {

inline void VisitObject(const std::string& file, const std::string& parent, const nlohmann::json& object,
                        const FieldVisitor& onField, const ObjectVisitor& onObject) {
  if (!object.is_object()) return;
  std::string name = object.value("name", object.contains("prefab") ? object.value("prefab", "") : "GameObject");
  std::string path = parent.empty() ? name : parent + "/" + name;
  if (onObject) onObject(file, path, object);
  if (object.contains("components") && object["components"].is_array())
    for (const auto& component : object["components"]) {
      if (!component.is_object() || !component.contains("fields") || !component["fields"].is_object()) continue;
      const std::string type = component.value("type", "");
      for (const auto& [field, value] : component["fields"].items()) onField({file, path, type, field}, value);
    }
  if (object.contains("overrides") && object["overrides"].is_object())
    for (const auto& [inner, changes] : object["overrides"].items()) {
      nlohmann::json named = changes;
      if (named.is_object() && !named.contains("name")) named["name"] = inner;
      VisitObject(file, path, named, onField, onObject);
    }
  if (object.contains("children") && object["children"].is_array())
    for (const auto& child : object["children"]) VisitObject(file, path, child, onField, onObject);
}

}  // namespace detail

// Calls onField for every component field and onObject for every object
// (prefab instances and their overrides included) of every shipped scene
// and prefab. A file that is not valid JSON is reported through `broken`.
inline void ForEachShipped(const FieldVisitor& onField, const ObjectVisitor& onObject,
                           std::vector<std::string>& broken) {
  for (const auto& path : DataFiles()) {
    const std::string file = std::filesystem::relative(path, AssetsDir()).generic_string();
    nlohmann::json document = ReadJson(path);
    if (document.is_discarded() || !document.contains("objects")) {
      broken.push_back(file);
      continue;
    }
    for (const auto& object : document["objects"]) detail::VisitObject(file, "", object, onField, onObject);
  }
}

// The text value of every field `wanted` picks, as a fresh object of each
// registered type holds it. Types with no such field are never created.
inline std::vector<std::pair<Where, std::string>> TextDefaults(const std::function<bool(const std::string&)>& wanted) {
  app::RegisterAllTypes();
  const auto& registry = engine::TypeRegistry::Instance();
  std::vector<std::pair<Where, std::string>> out;
  for (const std::string& name : registry.TypeNames()) {
    const engine::TypeInfo* type = registry.Find(name);
    if (!type || !type->CanCreate()) continue;
    std::vector<const engine::FieldInfo*> fields;
    for (const engine::FieldInfo* f : type->AllFields())
      if (f->text && wanted(f->name)) fields.push_back(f);
    if (fields.empty()) continue;
    std::shared_ptr<engine::Object> fresh = type->Create();
    for (const engine::FieldInfo* f : fields)
      out.push_back({Where{"(default)", "", name, f->name}, *f->text(*fresh)});
  }
  return out;
}

}  // namespace content_test
