/*
 * Reads a text asset and parses it, reporting an empty name, a failed read or a parse error as
 * IniAssetError, so that callers handle one type.
 */
#include "game/core/asset_ini_data_parser.hpp"

#include <fmt/format.h>

#include "game/core/text_asset.hpp"

namespace Assets::Scripts::Core {

IniData AssetIniDataParser::ReadAsset(std::string_view assetName) const {
  if (assetName.empty()) throw IniAssetError("Bad asset name.", {});
  std::string error;
  auto text = ReadTextAsset(assetName, &error);
  if (!text) throw IniAssetError(fmt::format("Could not load asset {}", assetName), error);
  try {
    return parser_.Parse(*text);
  } catch (const IniParseError& e) {
    // Carries the parser's line number over to the new exception.
    throw IniAssetError(fmt::format("Could not parse asset {}", assetName), e.what(), e.line);
  }
}

}  // namespace Assets::Scripts::Core
