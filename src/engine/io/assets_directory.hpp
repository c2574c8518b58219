#pragma once
// Where the game's assets are: `--assets DIR` on the command line, else the
// TDQ_ASSETS environment variable, else an "assets" folder beside the
// executable (or one level up, for a build tree), else the source tree's.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine::io {

class AssetsDirectory {
 public:
  // None when no candidate exists. `args` are the command line without the
  // program name; `error` says why a directory given explicitly is unusable.
  static std::optional<std::filesystem::path> Find(std::span<const char* const> args, std::string* error = nullptr);
  static std::optional<std::filesystem::path> Find() { return Find({}); }
};

}  // namespace engine::io
