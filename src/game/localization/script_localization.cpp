/*
 * Looks the pattern up on every call and caches nothing, so a language change shows at the next
 * formatting.
 */
#include "game/localization/script_localization.hpp"

#include "engine/core/log.hpp"
#include "platform/localization/localization.hpp"

std::string ScriptLocalization::SugarAmountPattern() {
  if (auto text = platform::Localization::Instance().GetTranslation(kSugarAmountPatternTerm)) return *text;
  engine::log::Warning("Localisation: no text for \"{}\"", kSugarAmountPatternTerm);
  return "{0}";
}
