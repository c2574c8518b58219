/*
 * Looks up a switch's named child and works out a facing from the signs of two x scales.
 */
#include "mechanisms/switches/switch_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

engine::Ref<engine::Transform> SwitchParts::Child(engine::Transform& root, std::string_view path) {
  engine::Transform* t = root.Find(path);
  if (!t) {
    engine::log::Error("Switch '{}': no child \"{}\"", root.gameObject().Path(), path);
    return {};
  }
  return engine::RefTo(*t);
}

float SwitchParts::Facing(const engine::Transform& self, const engine::Transform* point) {
  const float own = engine::mathf::Sign(self.localScale().x);
  // A mirrored switch (x scale -1) with a mirrored point (-1) gives 1; with a point at 1 it gives
  // -1.
  return point ? own * engine::mathf::Sign(point->localScale().x) : own;
}
