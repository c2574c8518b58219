#pragma once
// The sprite assets of the game: collections (assets/sprites/<name>.json)
// and clip libraries (assets/sprites/animations/<name>.json), read once and
// kept for the process. A collection that has no asset file becomes a
// placeholder (flat frames made up by name) so that a level without art is
// still drawn; one with a bad file logs the error and is a placeholder too.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite_animation_library.hpp"
#include "engine/render/sprite_collection.hpp"

namespace engine {

class SpriteAssets {
 public:
  static SpriteAssets& Instance();

  // The assets folder (the one holding sprites/). Default: $TDQ_ASSETS, else
  // "assets" in the working directory. Changing it forgets what was read.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path spriteFolder() const { return root_ / "sprites"; }

  // Never null; the reference stays valid until Clear or SetRoot.
  SpriteCollection& Collection(const std::string& name);
  // Null, with an error logged once, when there is no such library.
  const SpriteAnimationLibrary* AnimationLibrary(const std::string& name);

  // Assets made in code (tests, tools) replace any of the same name.
  SpriteCollection& Add(SpriteCollection collection);
  const SpriteAnimationLibrary& Add(SpriteAnimationLibrary library);

  void Clear();

 private:
  SpriteAssets();
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<SpriteCollection>, std::less<>> collections_;
  std::map<std::string, std::unique_ptr<SpriteAnimationLibrary>, std::less<>> libraries_;
  std::map<std::string, bool, std::less<>> missingLibraries_;
};

}  // namespace engine
