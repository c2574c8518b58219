#pragma once
// Keeps a stored text that the game could not read, instead of letting the
// next write replace it: the text is copied under "<key><suffix>" (then
// "<key><suffix>.2", ".3" ... when that is taken) in the same key space, so
// that nothing a player earned is lost to a reader's fault.

#include <string>
#include <string_view>

#include "engine/io/preferences_store.hpp"

namespace Assets::Scripts::Managers {

class SaveTextKeeper {
 public:
  // Returns the key the text now also sits under.
  static std::string KeepAside(engine::io::PreferenceKeys keys, std::string_view key, std::string_view text,
                               std::string_view suffix);
};

}  // namespace Assets::Scripts::Managers
