#pragma once
// The game's side of the localisation package: the language codes, the
// player's language kept under the preference "lang", and translated assets.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalizationUtils {
 public:
  LocalizationUtils() = delete;

  // The preference that keeps the player's language.
  static constexpr const char* kLanguagePreference = "lang";

  // The device's language as one of the game's codes: "zh", "fr", "pt",
  // "es", else "en".
  static std::string GetSystemLocalizationCode();
  // The same mapping for a language code or locale name ("pt_BR.UTF-8").
  static std::string LocalizationCodeFor(std::string_view systemLanguage);

  // Every language the localisation data holds, in its order.
  static std::vector<std::string> GetLanguageCodes();

  // The preference "lang" (by default the system code). A code that the
  // data does not hold gives the default language instead: the system code
  // when the data holds it, else the data's first language. The language
  // of this run, when one is set, wins over all of them. The package is
  // switched to the result when it differs. Stores nothing.
  static std::string GetCurrentLanguage();

  // Plays this run in `code` (the command line's --lang) and leaves the
  // preference as it is, until the player picks a language; empty: no
  // language for the run. False, changing nothing, for a code the data
  // does not hold.
  static bool UseLanguageForThisRun(std::string_view code);

  // Switches the package to `code`, then stores it under "lang". A code the
  // data does not hold changes nothing (the package logs it).
  static void SetCurrentLanguage(std::string_view code);

  // The name of the asset to load for a translated term: none for an empty
  // term; the asset the current language names for it; else the term itself.
  static std::optional<std::string> FindTranslatedAssetName(std::string_view term);

  // The translated asset of type T: `load` (the resource loader, name to
  // asset) gets the name above; null for an empty term.
  template <class Ptr>
  static Ptr FindTranslatedObject(std::string_view term, const std::function<Ptr(std::string_view)>& load) {
    auto name = FindTranslatedAssetName(term);
    if (!name || !load) return Ptr{};
    return load(*name);
  }
};
