/*
 * Parse checks the document and copies it into a BuildList, stopping at the first problem with a
 * SceneDataError that starts with the display name. Read does the same from a file. ApplyLayers is
 * a separate later step, because clashes can be judged only against the table the layers are added
 * to.
 */
#include "engine/io/build_list.hpp"

#include <algorithm>

#include "engine/core/field_reader.hpp"
#include "engine/core/asset_path.hpp"
#include "engine/io/scene_file.hpp"

namespace engine::io {

BuildList BuildList::Read(const std::filesystem::path& file, const std::string& display) {
  return Parse(SceneFile::Read(file, display), display);
}

BuildList BuildList::Parse(const nlohmann::ordered_json& document, const std::string& display) {
  // fail always throws, so the code after a failed check can rely on the type that was checked.
  auto fail = [&](const std::string& m) -> void { throw SceneDataError(display + ": " + m); };
  BuildList out;
  if (!document.is_object()) fail("expected a JSON object, found " + std::string(document.type_name()));
  // Keys that start with "//" are let through as comments; other unknown keys are refused, so a
  // misspelt "layer" does not pass unnoticed.
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "scenes" && it.key() != "layers" && it.key().rfind("//", 0) != 0)
      fail("unknown key '" + it.key() + "' (expected scenes, layers)");
  auto scenes = document.find("scenes");
  if (scenes == document.end() || !scenes->is_array()) fail("'scenes' must be an array of scene names");
  for (const auto& s : *scenes) {
    if (!s.is_string()) fail("'scenes' holds " + s.dump() + ", not a scene name");
    const std::string& name = s.get_ref<const std::string&>();
    if (auto problem = AssetPath::Problem(name)) fail("scene name '" + name + "': " + *problem);
    if (std::find(out.scenes.begin(), out.scenes.end(), name) != out.scenes.end())
      fail("scene '" + name + "' is listed twice");
    out.scenes.push_back(name);
  }
  // Unlike scenes, layers may be absent, which leaves the list empty.
  if (auto layers = document.find("layers"); layers != document.end()) {
    if (!layers->is_object()) fail("'layers' must map layer names to numbers");
    for (auto it = layers->begin(); it != layers->end(); ++it) {
      const auto& v = it.value();
      // The type is tested first because get would throw its own error on a string. 13.0 is
      // refused as a fraction type, and a number above the signed 64-bit range turns negative and
      // is refused too.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() >= LayerTable::kLayerCount)
        fail("layer '" + it.key() + "': expected a number from 0 to 31, found " + v.dump());
      out.layers.emplace_back(it.key(), static_cast<int>(v.get<std::int64_t>()));
    }
  }
  return out;
}

void BuildList::ApplyLayers(LayerTable& table, const std::string& display) const {
  for (const auto& [name, number] : layers) {
    if (!table.Define(name, number)) {
      std::string holder = table.NameOf(number);
      auto existing = table.Find(name);
      throw SceneDataError(display + ": layer '" + name + "' = " + std::to_string(number) + " clashes with " +
                           (existing ? "its existing number " + std::to_string(*existing)
                                     : "layer '" + holder + "'"));
    }
  }
}

}  // namespace engine::io
