#pragma once
// Names of sprite assets come from data (scene files, collection files), so
// they are kept inside the sprite folder by the rule every asset name
// follows (engine::AssetPath).

#include <string_view>

#include "engine/core/asset_path.hpp"

namespace engine::render {

inline bool IsSafeAssetName(std::string_view name) { return AssetPath::IsValid(name); }

}  // namespace engine::render
