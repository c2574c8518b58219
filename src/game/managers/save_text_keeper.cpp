#include "game/managers/save_text_keeper.hpp"

namespace Assets::Scripts::Managers {

std::string SaveTextKeeper::KeepAside(engine::io::PreferenceKeys keys, std::string_view key, std::string_view text,
                                      std::string_view suffix) {
  const std::string base = std::string(key) + std::string(suffix);
  std::string aside = base;
  // The same text kept earlier (a write that failed after the move) is
  // not kept twice.
  for (int n = 2; keys.HasKey(aside) && keys.GetString(aside) != text; ++n) aside = base + "." + std::to_string(n);
  keys.SetString(aside, text);
  return aside;
}

}  // namespace Assets::Scripts::Managers
