/*
 * Hands the lookup to the engine's resources; `error` may be null and is left untouched on
 * success.
 */
#include "game/core/text_asset.hpp"

#include "engine/io/resources.hpp"

namespace Assets::Scripts::Core {

std::optional<std::string> ReadTextAsset(std::string_view name, std::string* error) {
  auto text = engine::io::Resources::LoadText(std::string(name));
  if (!text && error) *error = "no such text asset";
  return text;
}

}  // namespace Assets::Scripts::Core
