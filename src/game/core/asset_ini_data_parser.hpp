#pragma once
// Reads an INI document from a text asset of the game's resources.

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/ini_data.hpp"
#include "game/core/ini_data_parser.hpp"

namespace Assets::Scripts::Core {

// What went wrong reading an INI asset. `detail` carries the reader's own
// reason (the line at fault for a parse error).
struct IniAssetError : std::runtime_error {
  IniAssetError(const std::string& what, std::string detail, int line = 0)
      : std::runtime_error(what), detail(std::move(detail)), line(line) {}
  std::string detail;
  int line;  // 0 when no line is at fault
};

class AssetIniDataParser {
 public:
  // Throws IniAssetError: "Bad asset name." for an empty name, "Could not
  // load asset {0}" when it cannot be read, "Could not parse asset {0}" for
  // a parse error.
  IniData ReadAsset(std::string_view assetName) const;

 private:
  IniDataParser parser_;
};

}  // namespace Assets::Scripts::Core
