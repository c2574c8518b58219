#pragma once
// Whether a name from level data is one of the game's assets: a sound of
// the bank (assets/sounds/bank.json), a picture of a sprite collection, a
// clip of a clip library. Each answers why not, or nothing when the name
// is fine. The scene check and the tests of the shipped assets share them.
//
// A build without pictures (no assets/sprites folder) draws every sprite
// flat and names no collection wrongly; with the folder, a collection that
// has no file is a mistake. Likewise a build without a sound bank plays
// every sound as silence.

#include <optional>
#include <string>
#include <string_view>

namespace levelcheck {

// Whether a component field holds a sound id of the bank, by the names the
// game's types give such fields (ActivateSound, MovingSound, audioID, the
// music's nomeClip ...).
bool IsSoundField(std::string_view name);

std::optional<std::string> MissingSound(const std::string& id);
std::optional<std::string> MissingPicture(const std::string& collection, const std::string& picture);
std::optional<std::string> MissingClipLibrary(const std::string& library);

}  // namespace levelcheck
