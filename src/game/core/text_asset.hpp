#pragma once
// Text assets of the game's resources, addressed by name ("prefs.ini"),
// read through the engine's resources (assets/resources/ under the assets
// folder the engine uses).

#include <optional>
#include <string>
#include <string_view>

namespace Assets::Scripts::Core {

// The asset's text as UTF-8 (byte-order marks honoured); none when there is
// no such asset or its name is not a plain resource path (the engine logs
// which), with a short reason in `error`.
std::optional<std::string> ReadTextAsset(std::string_view name, std::string* error = nullptr);

}  // namespace Assets::Scripts::Core
