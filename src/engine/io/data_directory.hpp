#pragma once
// The player's data directory: preferences, the analytics log, the game
// services' records. $XDG_DATA_HOME/tuxadruvqub (by default
// ~/.local/share/tuxadruvqub), or what --data-dir set.

#include <filesystem>

namespace engine::io {

std::filesystem::path DataDirectory();
void SetDataDirectory(std::filesystem::path directory);
// Back to the default from the environment.
void ResetDataDirectory();
// The default, read from the environment at each call.
std::filesystem::path DefaultDataDirectory();
// Creates the directory when missing; false (and a warning) when it cannot.
bool EnsureDataDirectory();

}  // namespace engine::io
