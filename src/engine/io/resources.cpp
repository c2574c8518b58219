/*
 * Loads prefabs and text assets by their path under the assets folder's "resources". A prefab is
 * built once in a staging scene, moved to the runtime's template scene and remembered by handle,
 * so later loads of the path return the same template. LoadOrThrow does the work; Load turns its
 * SceneDataError into a log line and an empty handle, and LoadAll calls Load for each prefab file
 * of a folder.
 */
#include "engine/io/resources.hpp"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/field_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/asset_path.hpp"
#include "engine/io/assets_directory.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/prefab_files.hpp"
#include "engine/io/scene_builder.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/text_file.hpp"

namespace engine::io {
namespace {

struct State {
  std::optional<std::filesystem::path> root;
  // Handles, so that a runtime reset (which frees the template scene) is
  // noticed as an expired entry and the prefab is read again.
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
};

State& TheState() {
  static State state;
  return state;
}

std::string Display(const std::string& relative) { return SceneLoader(Resources::Root()).Display(relative); }

// "ui//" becomes "ui", and "/" becomes empty, which LoadAll takes as the resources folder itself.
std::string Trimmed(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path assets) {
  TheState().root = std::move(assets);
  // Cached templates are keyed by path relative to the root, so they would be wrong under a new
  // one.
  ClearCache();
}

std::filesystem::path Resources::Root() {
  State& s = TheState();
  // Looked up once and remembered, including the fallback "assets", until SetRoot replaces it.
  if (!s.root) s.root = AssetsDirectory::Find().value_or(std::filesystem::path("assets"));
  return *s.root;
}

void Resources::ClearCache() { TheState().templates.clear(); }

Ref<GameObject> Resources::LoadOrThrow(const std::string& path) {
  State& state = TheState();
  if (auto it = state.templates.find(path); it != state.templates.end() && it->second) return it->second;
  if (auto problem = AssetPath::Problem(path)) throw SceneDataError("Resource '" + path + "': " + *problem);
  // Lives for this call alone: doc points into it, and the builder gets the prefabs it needs from
  // it.
  PrefabFiles prefabs(Root() / "resources", Display("resources"));
  const PrefabSource::Document* doc = prefabs.Find(path);
  if (!doc) throw SceneDataError(Display("resources/" + path + ".json") + ": no such prefab");

  // Built apart and moved in whole, so that a bad file leaves nothing in
  // the template scene.
  Scene staging("Loading " + path, -1, Scene::Kind::Templates);
  GameObject* root = nullptr;
  try {
    SceneBuilder builder(staging, LayerTable::Current(), prefabs);
    root = &builder.BuildPrefab(doc->root, doc->file);
  } catch (...) {
    // The staging scene is torn down before the error goes on. Other standard exceptions become
    // SceneDataError with the file's name, since that is the type Load catches.
    staging.Teardown();
    try {
      throw;
    } catch (const SceneDataError&) {
      throw;
    } catch (const std::exception& e) {
      throw SceneDataError(doc->file + ": " + e.what());
    }
  }
  // staging ends with this function, so the finished root must leave it first.
  root->MoveToRootOf(Runtime::Instance().templateScene());
  Ref<GameObject> handle = RefTo(*root);
  state.templates.insert_or_assign(path, handle);
  return handle;
}

Ref<GameObject> Resources::Load(const std::string& path) {
  try {
    return LoadOrThrow(path);
  } catch (const SceneDataError& e) {
    log::Error("{}", e.what());
    return {};
  }
}

std::vector<Ref<GameObject>> Resources::LoadAll(const std::string& folder) {
  std::string trimmed = Trimmed(folder);
  std::vector<Ref<GameObject>> out;
  if (!trimmed.empty()) {
    if (auto problem = AssetPath::Problem(trimmed)) {
      log::Error("Resource folder '{}': {}", folder, *problem);
      return out;
    }
  }
  std::filesystem::path dir = Root() / "resources";
  if (!trimmed.empty()) dir /= trimmed;
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder sets ec and gives an empty list without a log line. Subfolders
  // are not entered.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    names.push_back(it->path().stem().string());
  }
  // Directory order is unspecified; sorting gives the same order on each run.
  std::sort(names.begin(), names.end());
  for (const auto& n : names)
    if (auto t = Load(trimmed.empty() ? n : trimmed + "/" + n)) out.push_back(t);
  return out;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (auto problem = AssetPath::Problem(path)) {
    log::Error("Text asset '{}': {}", path, *problem);
    return std::nullopt;
  }
  std::filesystem::path base = Root() / "resources";
  // The exact path is tried first, then the extensions in this order, so "notes" finds notes.txt
  // before notes.json. A file that exists but cannot be read ends the search.
  for (const char* ext : {"", ".txt", ".ini", ".json", ".xml", ".csv", ".bytes"}) {
    std::filesystem::path file = AssetPath::Join(base, path, ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    try {
      return DecodeText(SceneFile::ReadBytes(file, Display("resources/" + path + ext)));
    } catch (const SceneDataError& e) {
      log::Error("{}", e.what());
      return std::nullopt;
    }
  }
  log::Error("{}: no such text asset", Display("resources/" + path));
  return std::nullopt;
}

}  // namespace engine::io
