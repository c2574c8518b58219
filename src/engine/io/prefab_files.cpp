#include "engine/io/prefab_files.hpp"

#include "engine/core/asset_path.hpp"
#include "engine/io/scene_builder.hpp"
#include "engine/io/scene_document.hpp"

namespace engine::io {

PrefabFiles::PrefabFiles(std::filesystem::path resources, std::string displayPrefix)
    : folder_(std::move(resources)), displayPrefix_(std::move(displayPrefix)) {}

const PrefabSource::Document* PrefabFiles::Find(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
  if (!AssetPath::IsValid(name)) return nullptr;
  std::filesystem::path path = AssetPath::Join(folder_, name, ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::string display = displayPrefix_ + "/" + name + ".json";
  SceneDocument source = SceneDocument::Read(path, display);
  SceneValue root = SceneBuilder::PrefabRootOf(source.root(), display);
  auto doc = std::make_unique<Document>(Document{std::move(display), std::move(source), root});
  const Document* out = doc.get();
  cache_.emplace(name, std::move(doc));
  return out;
}

}  // namespace engine::io
