#pragma once
// Where the builder finds the prefabs that scene data instances by name
// ("prefab": "Characters").

#include <nlohmann/json.hpp>

#include <string>

namespace engine::io {

class PrefabSource {
 public:
  struct Document {
    std::string file;             // as the author knows it
    nlohmann::ordered_json root;  // the prefab's one root object
  };
  virtual ~PrefabSource() = default;
  // Null when there is no prefab of that name; throws SceneDataError when
  // its file is bad. The document lives as long as the source.
  virtual const Document* Find(const std::string& name) = 0;
};

}  // namespace engine::io
