// Children a behaviour looks up by a fixed name when it starts (each type
// lists them in its registration): a renamed or missing one leaves that
// part of the behaviour dead.

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_info.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"

namespace levelcheck {

void CheckChildNames(const SceneView& scene, Warnings& warnings) {
  scene.scene().ForEachObject([&](engine::GameObject& g) {
    for (const auto& component : g.components()) {
      for (const std::string& path : engine::TypeRegistry::Instance().Of(*component).AllChildren()) {
        if (!g.transform().Find(path)) warnings.Add(*component, "", "no child '" + path + "', which it looks up by name");
      }
    }
  });
}

}  // namespace levelcheck
