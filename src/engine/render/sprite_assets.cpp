/*
 * Finds sprite collections and clip libraries by name, reads them from disk on first request and
 * keeps them in maps. Failures are remembered too: a collection that cannot be read is stored as a
 * placeholder and a library's name goes into `missingLibraries_`, so neither is read or logged
 * again until Clear. The reading helpers log nothing themselves; they return a reason in `error`,
 * which the caller logs with the asset's name.
 */
#include "engine/render/sprite_assets.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

#include "engine/core/field_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/no_destructor.hpp"
#include "engine/io/scene_document.hpp"
#include "engine/io/text_file.hpp"
#include "engine/render/asset_name.hpp"

namespace engine {
namespace {

// Asset files are small; a larger one is a mistake, not a collection.
constexpr std::uintmax_t kMaxAssetBytes = 8u << 20;

// The limit is 8 << 20 = 8388608 bytes, and a file of exactly that size still passes. `error` is
// set on each path that returns nothing.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (size > kMaxAssetBytes) {
    error = "the file is too large";
    return std::nullopt;
  }
  std::optional<std::string> bytes = io::ReadBinaryFile(path, nullptr, kMaxAssetBytes);
  if (!bytes) error = "cannot read the file";
  return bytes;
}

bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
  std::optional<std::string> text = ReadText(path, error);
  if (!text) return false;
  out = nlohmann::json::parse(*text, nullptr, false);
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

// A collection is read where the fast reader leaves it (a menu's sheets are
// read before the first frame): no tree of values is built for it.
std::optional<io::SceneDocument> ReadDocument(const std::filesystem::path& path, const std::string& display,
                                              std::string& error) {
  std::optional<std::string> text = ReadText(path, error);
  if (!text) return std::nullopt;
  try {
    return io::SceneDocument::Parse(*text, display);
  } catch (const SceneDataError&) {
    error = "not valid JSON";
    return std::nullopt;
  }
}

}  // namespace

SpriteAssets& SpriteAssets::Instance() {
  // Never taken apart: at exit that only frees the sheets' hundreds of
  // frames and pictures one by one, for the process to end.
  static NoDestructor<SpriteAssets> assets([] { return SpriteAssets(); });
  return *assets;
}

SpriteAssets::SpriteAssets() {
  // An empty variable counts as unset. A relative folder is resolved against the working directory
  // at each file access, not here.
  const char* env = std::getenv("TDQ_ASSETS");
  root_ = env && *env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

void SpriteAssets::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  Clear();
}

// Drops assets added from code as well as those read from disk. References and library pointers
// handed out before are dead afterwards; a playing SpriteAnimator goes on, as it holds its own
// copy of the clip.
void SpriteAssets::Clear() {
  collections_.clear();
  libraries_.clear();
  missingLibraries_.clear();
}

SpriteCollection& SpriteAssets::Collection(const std::string& name) {
  if (auto it = collections_.find(name); it != collections_.end()) return *it->second;
  // The placeholder is made first, so each failure below just leaves it in place. It is replaced
  // only once FromJson has returned without throwing.
  auto made = std::make_unique<SpriteCollection>(name, true);
  if (!name.empty()) {
    auto path = spriteFolder() / (name + ".json");
    // With `ec`, exists reports a failed check as false, so such a path is treated like a missing
    // file: a placeholder and no log entry.
    std::error_code ec;
    if (!render::IsSafeAssetName(name)) {
      log::Error("Sprite collection name '{}' is not allowed; its sprites are drawn flat", name);
    } else if (std::filesystem::exists(path, ec)) {
      std::string error;
      std::string display = "sprites/" + name + ".json";
      std::optional<io::SceneDocument> doc = ReadDocument(path, display, error);
      if (!doc) {
        log::Error("Sprite collection {}: {}; its sprites are drawn flat", display, error);
      } else {
        try {
          std::vector<std::string> problems;
          made = std::make_unique<SpriteCollection>(
              SpriteCollection::FromJson(name, doc->root(), spriteFolder().string(), problems));
          for (const auto& p : problems) log::Warning("Sprite collection {}: {}", display, p);
        } catch (const std::exception& e) {
          log::Error("Sprite collection {}: {}; its sprites are drawn flat", display, e.what());
        }
      }
    }
  }
  // Taken before the move: the object keeps its address when its owner moves into the map.
  auto& ref = *made;
  collections_[name] = std::move(made);
  return ref;
}

SpriteCollection& SpriteAssets::Add(SpriteCollection collection) {
  std::string name = collection.name();
  auto made = std::make_unique<SpriteCollection>(std::move(collection));
  auto& ref = *made;
  // Storing under a used name destroys the earlier collection, and references to it end here.
  collections_[name] = std::move(made);
  return ref;
}

const SpriteAnimationLibrary& SpriteAssets::Add(SpriteAnimationLibrary library) {
  std::string name = library.name();
  auto made = std::make_unique<SpriteAnimationLibrary>(std::move(library));
  auto& ref = *made;
  libraries_[name] = std::move(made);
  // Forgets an earlier failed lookup, so no name sits in both maps.
  missingLibraries_.erase(name);
  return ref;
}

const SpriteAnimationLibrary* SpriteAssets::AnimationLibrary(const std::string& name) {
  if (auto it = libraries_.find(name); it != libraries_.end()) return it->second.get();
  if (missingLibraries_.count(name)) return nullptr;
  std::string display = "sprites/animations/" + name + ".json";
  auto fail = [&](const std::string& why) -> const SpriteAnimationLibrary* {
    log::Error("Clip library {}: {}", display, why);
    // From now on the name is answered with null without touching the disk. A file put there later
    // is noticed only after Clear or SetRoot.
    missingLibraries_[name] = true;
    return nullptr;
  };
  if (!render::IsSafeAssetName(name)) return fail("the name is not allowed");
  nlohmann::json doc;
  std::string error;
  if (!ReadJson(spriteFolder() / "animations" / (name + ".json"), doc, error)) return fail(error);
  try {
    return &Add(SpriteAnimationLibrary::FromJson(name, doc));
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

}  // namespace engine
