#include "levelcheck/scene_warning.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace levelcheck {

std::string SceneWarning::Text() const {
  std::string out;
  auto part = [&out](const char* what, const std::string& name) {
    if (name.empty()) return;
    if (!out.empty()) out += ' ';
    out += what;
    out += " '" + name + "'";
  };
  part("object", object);
  part("component", component);
  part("field", field);
  return out.empty() ? message : out + ": " + message;
}

void Warnings::Add(const engine::Component& component, std::string field, std::string message) {
  list_.push_back({component.gameObject().Path(), component.TypeName(), std::move(field), std::move(message)});
}

void Warnings::Add(const engine::GameObject& object, std::string message) {
  list_.push_back({object.Path(), {}, {}, std::move(message)});
}

void Warnings::AddScene(std::string message) { list_.push_back({{}, {}, {}, std::move(message)}); }

}  // namespace levelcheck
