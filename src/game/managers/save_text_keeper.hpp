#pragma once
// Keeps a stored value that the game could not read as it is, instead of
// letting the next write replace it: the value under a key is copied under
// "<key><suffix>" (then "<key><suffix>.2", ".3" ... when that holds
// something else) in the same key space, so that nothing a player earned is
// lost to a reader's fault.

#include <string>
#include <string_view>

#include "engine/io/preferences_store.hpp"

namespace Assets::Scripts::Managers {

class SaveTextKeeper {
 public:
  // Copies what `key` holds (of any type); returns the key it now also sits
  // under. Nothing stored under `key` copies nothing and returns "".
  static std::string KeepAside(engine::io::PreferenceKeys keys, std::string_view key, std::string_view suffix);
};

}  // namespace Assets::Scripts::Managers
