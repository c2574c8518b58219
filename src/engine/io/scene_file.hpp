#pragma once
// Reading a scene or prefab file into JSON, with limits so that a hostile or
// broken file fails with one clear error instead of exhausting memory or the
// stack. Field order matters (a component's fields are set in file order),
// so objects keep their insertion order.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::io {

class SceneFile {
 public:
  static constexpr std::size_t kMaxBytes = 32u << 20;
  // Arrays and objects inside one another. A scene of 64 nested objects
  // with a few nested field values stays well below it.
  static constexpr int kMaxNesting = 256;

  // Throws SceneDataError naming `display` (the file as the author knows it,
  // e.g. "assets/scenes/lab.json").
  static nlohmann::ordered_json Parse(std::string_view text, const std::string& display);
  static nlohmann::ordered_json Read(const std::filesystem::path& path, const std::string& display);
  // The whole file, at most kMaxBytes; throws SceneDataError.
  static std::string ReadBytes(const std::filesystem::path& path, const std::string& display);
};

}  // namespace engine::io
