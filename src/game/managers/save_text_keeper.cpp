#include "game/managers/save_text_keeper.hpp"

namespace Assets::Scripts::Managers {

std::string SaveTextKeeper::KeepAside(engine::io::PreferenceKeys keys, std::string_view key,
                                      std::string_view suffix) {
  std::optional<engine::io::PreferenceValue> value = keys.Get(key);
  if (!value) return {};
  const std::string base = std::string(key) + std::string(suffix);
  std::string aside = base;
  // The same value kept earlier (a write that failed after the copy) is
  // not kept twice.
  for (int n = 2; keys.HasKey(aside) && keys.Get(aside) != value; ++n) aside = base + "." + std::to_string(n);
  keys.Set(aside, *value);
  return aside;
}

}  // namespace Assets::Scripts::Managers
