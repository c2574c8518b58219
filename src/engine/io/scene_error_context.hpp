#pragma once
// Where in a scene file a value sits, for the one error a bad file gives:
// "assets/scenes/lab.json: object 'Level/Door' component 'DoorControler'
// field 'OpenTime': expected a number, found string".

#include <string>

namespace engine::io {

struct SceneErrorContext {
  std::string file;       // as the author knows it: "assets/scenes/lab.json"
  std::string object;     // path from the file's root: "Level/Door"
  std::string component;  // registered type name
  std::string field;      // "OpenTime", "transform.position", "layer"
  std::string note;       // where a prefab's content was used from, if it was

  std::string Format(const std::string& message) const;
};

}  // namespace engine::io
