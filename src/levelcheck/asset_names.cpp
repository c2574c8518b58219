/*
 * Looks names up in the loaded sound bank, sprite collections and clip libraries, and words a
 * complaint for each one not found. An empty name passes, and so does any name whose whole asset
 * store is absent, so a build without assets raises no complaints.
 */
#include "levelcheck/asset_names.hpp"

#include <filesystem>
#include <map>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/sprite_assets.hpp"

namespace levelcheck {
namespace {

bool IsDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The bank of the current assets folder, read once per folder; null when
// the folder has none.
const engine::SoundBank* Bank() {
  // An empty optional is stored too, so a bank that is absent or fails to load is tried, and its
  // error logged, once per folder. Map entries stay put as others are added, which keeps the
  // returned pointers valid.
  static std::map<std::filesystem::path, std::optional<engine::SoundBank>> banks;
  const std::filesystem::path file = engine::io::Resources::Root() / "sounds" / "bank.json";
  auto it = banks.find(file);
  if (it == banks.end()) {
    std::string error;
    std::optional<engine::SoundBank> bank;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      bank = engine::SoundBank::LoadFile(file, error);
      if (!bank) engine::log::Error("Sound bank {}: {}", file.string(), error);
    }
    it = banks.emplace(file, std::move(bank)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace

bool IsSoundField(std::string_view name) {
  auto endsWith = [name](std::string_view tail) {
    // The size test keeps the subtraction from wrapping on short names. Case and position count:
    // "MovingSound" matches, "SoundVolume" does not.
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
  };
  return endsWith("Sound") || endsWith("Sonud") || name == "audioID" || name == "nomeClip";
}

std::optional<std::string> MissingSound(const std::string& id) {
  if (id.empty()) return std::nullopt;
  const engine::SoundBank* bank = Bank();
  if (!bank || bank->Find(id)) return std::nullopt;
  return "no sound '" + id + "' in the sound bank (sounds/bank.json)";
}

std::optional<std::string> MissingPicture(const std::string& collection, const std::string& picture) {
  if (collection.empty()) return std::nullopt;
  engine::SpriteAssets& assets = engine::SpriteAssets::Instance();
  engine::SpriteCollection& c = assets.Collection(collection);
  if (c.placeholder()) {
    // A placeholder counts as missing only when there is a sprites folder that could have held the
    // real collection.
    if (!IsDirectory(assets.spriteFolder())) return std::nullopt;
    return "no picture collection '" + collection + "' (sprites/" + collection + ".json)";
  }
  if (picture.empty() || c.FindId(picture) >= 0) return std::nullopt;
  return "no picture '" + picture + "' in the collection '" + collection + "'";
}

std::optional<std::string> MissingClipLibrary(const std::string& library) {
  if (library.empty()) return std::nullopt;
  engine::SpriteAssets& assets = engine::SpriteAssets::Instance();
  // Tests the animations folder itself, so a build that has pictures but no animations folder gets
  // no complaint about libraries.
  if (!IsDirectory(assets.spriteFolder() / "animations")) return std::nullopt;
  engine::log::Capture quiet;  // the library's own error says the same
  if (assets.AnimationLibrary(library)) return std::nullopt;
  return "no clip library '" + library + "' (sprites/animations/" + library + ".json)";
}

}  // namespace levelcheck
