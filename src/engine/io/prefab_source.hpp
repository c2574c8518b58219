#pragma once
// Where the builder finds the prefabs that scene data instances by name
// ("prefab": "Characters").

#include <string>

#include "engine/io/scene_document.hpp"
#include "engine/io/scene_value.hpp"

namespace engine::io {

class PrefabSource {
 public:
  struct Document {
    std::string file;       // as the author knows it
    SceneDocument source;   // the file as read
    SceneValue root;        // the prefab's one root object in it
  };
  virtual ~PrefabSource() = default;
  // Null when there is no prefab of that name; throws SceneDataError when
  // its file is bad. The document lives as long as the source.
  virtual const Document* Find(const std::string& name) = 0;
};

}  // namespace engine::io
