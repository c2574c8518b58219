#pragma once
// Moves a data file that the game cannot read out of the way, whole, into
// the same folder as "<name>.unreadable-YYYYMMDD-HHMMSS" (UTC; "-1", "-2"
// ... when that is taken), so that the next write starts afresh without
// destroying what the player had. An earlier copy is never replaced.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::io {

struct MoveAsideResult {
  std::optional<std::filesystem::path> path;  // none when the move failed
  std::string error;                          // why it failed
};

MoveAsideResult MoveAside(const std::filesystem::path& file);

}  // namespace engine::io
