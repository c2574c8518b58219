/*
 * Keeps a scene's gravity and which layers collide, one bit mask per layer. Read starts from the
 * defaults and changes only what the file names, passing ignored pairs through IgnoreCollision; a
 * fault throws with the setting's name, so no half-read settings are returned.
 */
#include "engine/io/scene_settings.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/io/scene_field_reader.hpp"

namespace engine::io {

bool SceneSettings::Collides(int a, int b) const {
  // Checked before the shift and the index, which are undefined outside the range.
  if (a < 0 || b < 0 || a >= LayerTable::kLayerCount || b >= LayerTable::kLayerCount) return false;
  return (collisionMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void SceneSettings::IgnoreCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= LayerTable::kLayerCount || b >= LayerTable::kLayerCount) return;
  // Both masks change together, so Collides gives the same answer in either order. Ignoring 3 and
  // 5 clears bit 5 of mask 3 and bit 3 of mask 5; for equal layers both names refer to one mask.
  auto& ma = collisionMasks[static_cast<std::size_t>(a)];
  auto& mb = collisionMasks[static_cast<std::size_t>(b)];
  if (ignore) {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  } else {
    ma |= 1u << b;
    mb |= 1u << a;
  }
}

SceneSettings SceneSettings::Read(const nlohmann::ordered_json& settings, const LayerTable& layers,
                                  const std::string& file) {
  SceneSettings out;
  auto where = [&](std::string field) { return SceneErrorContext{file, {}, {}, field.empty() ? std::string("settings") : "settings." + field, {}}; };
  if (!settings.is_object())
    SceneFieldReader(where("")).Fail("expected an object, found " + std::string(settings.type_name()));
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    const std::string& key = it.key();
    // Keys that start with "//" serve as notes and must be skipped before the unknown-setting
    // error.
    if (key.rfind("//", 0) == 0) continue;
    SceneFieldReader reader(where(key));
    if (key == "gravity") {
      Vector2 g;
      FieldCodec<Vector2>::Read(nlohmann::json(it.value()), reader, g);
      out.gravity = g;
    } else if (key == "ignoreCollisions") {
      if (!it->is_array()) reader.Fail("expected an array of layer pairs");
      for (const auto& pair : *it) {
        if (!pair.is_array() || pair.size() != 2) reader.Fail("expected a pair of layers, found " + pair.dump());
        int l[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
          const auto& v = pair[static_cast<std::size_t>(i)];
          if (v.is_string()) {
            auto found = layers.Find(v.get_ref<const std::string&>());
            if (!found) reader.Fail("unknown layer '" + v.get<std::string>() + "'");
            l[i] = *found;
          } else if (v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
                     v.get<std::int64_t>() < LayerTable::kLayerCount) {
            // The range was checked in 64 bits before this cast, so 4294967297 is refused rather
            // than cut down to layer 1. A number written as 3.0 is not an integer and fails too.
            l[i] = static_cast<int>(v.get<std::int64_t>());
          } else {
            reader.Fail("expected a layer name or a number from 0 to 31, found " + v.dump());
          }
        }
        out.IgnoreCollision(l[0], l[1]);
      }
    } else {
      reader.Fail("unknown setting (expected gravity, ignoreCollisions)");
    }
  }
  return out;
}

}  // namespace engine::io
