#include "game/localization/localization_utils.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/preferences_store.hpp"
#include "platform/localization/localization.hpp"

namespace {

bool Holds(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A language chosen for one run from the command line; empty for none.
std::string& RunLanguage() {
  static std::string code;
  return code;
}

// The stored language, or the default one when the data lacks it.
std::string StoredLanguage(const std::vector<std::string>& codes) {
  auto prefs = engine::io::PreferencesStore::Instance().Plain();
  const std::string system = LocalizationUtils::GetSystemLocalizationCode();
  std::string code = prefs.GetString(LocalizationUtils::kLanguagePreference, system);
  if (codes.empty() || Holds(codes, code)) return code;
  std::string fallback = Holds(codes, system) ? system : codes.front();
  // An old or hand-edited preference: play in a language we have rather
  // than showing untranslated terms. The preference stays as it was until
  // the player picks a language.
  if (prefs.HasKey(LocalizationUtils::kLanguagePreference))
    engine::log::Warning("Localisation: the stored language \"{}\" is not available; using \"{}\"", code, fallback);
  return fallback;
}

}  // namespace

std::string LocalizationUtils::LocalizationCodeFor(std::string_view systemLanguage) {
  std::string code;
  for (char c : systemLanguage) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  // Simplified and traditional Chinese both read the one Chinese text.
  if (code == "zh" || code == "fr" || code == "pt" || code == "es") return code;
  return "en";
}

std::string LocalizationUtils::GetSystemLocalizationCode() {
  return LocalizationCodeFor(platform::Localization::SystemLanguage());
}

std::vector<std::string> LocalizationUtils::GetLanguageCodes() {
  return platform::Localization::Instance().LanguageCodes();
}

std::string LocalizationUtils::GetCurrentLanguage() {
  auto& package = platform::Localization::Instance();
  const auto codes = package.LanguageCodes();
  std::string code = !RunLanguage().empty() && Holds(codes, RunLanguage()) ? RunLanguage() : StoredLanguage(codes);
  if (!codes.empty() && package.CurrentLanguageCode() != code) package.SetCurrentLanguageCode(code);
  return code;
}

bool LocalizationUtils::UseLanguageForThisRun(std::string_view code) {
  if (code.empty()) {
    RunLanguage().clear();
    return true;
  }
  if (!platform::Localization::Instance().SetCurrentLanguageCode(code)) return false;
  RunLanguage() = std::string(code);
  return true;
}

void LocalizationUtils::SetCurrentLanguage(std::string_view code) {
  if (!platform::Localization::Instance().SetCurrentLanguageCode(code)) return;
  RunLanguage().clear();  // the player's own choice from now on
  engine::io::PreferencesStore::Instance().Plain().SetString(kLanguagePreference, code);
}

std::optional<std::string> LocalizationUtils::FindTranslatedAssetName(std::string_view term) {
  if (term.empty()) return std::nullopt;
  if (auto asset = platform::Localization::Instance().GetTranslatedAsset(term)) return asset;
  return std::string(term);
}
