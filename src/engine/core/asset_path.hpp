#pragma once
// Asset names from data (a prefab named in a scene file, a resource path the
// game asks for, a scene in the build list, a picture, a sound file, a
// language code) are confined to their folder: relative, '/'-separated, no
// "." or ".." segments, no empty segments, no backslashes, colons or
// control characters. So a file can never make the game read outside the
// assets directory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
 public:
  // Why `name` is not a valid asset name, or none when it is.
  static std::optional<std::string> Problem(std::string_view name);
  static bool IsValid(std::string_view name) { return !Problem(name); }
  // folder / name + extension; the name must be valid.
  static std::filesystem::path Join(const std::filesystem::path& folder, std::string_view name,
                                    std::string_view extension);
};

}  // namespace engine
