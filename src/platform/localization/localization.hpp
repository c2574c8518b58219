#pragma once
// Stand-in for the localisation package: the languages of the game's data,
// the current language, texts and assets by term ("MISC/SugarAmountPattern"),
// parameter sources for "{[NAME]}" placeholders in texts, and the signal that
// re-translates every text on screen when the language changes.
//
// Data: assets/localization/languages.json lists the languages in order,
//   {"languages": [{"code": "en", "name": "English"}, ...]}
// and assets/localization/<code>.json holds that language's terms,
//   {"texts": {"MISC/SugarAmountPattern": "{0:0.0} kg"}, "assets": {"Term": "resource/path"}}

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/callback_list.hpp"

namespace platform {

// Supplies the values of named parameters in translated texts.
class LocalizationParameterSource {
 public:
  virtual ~LocalizationParameterSource() = default;
  virtual std::optional<std::string> GetParameterValue(std::string_view name) const = 0;
};

class Localization {
 public:
  static Localization& Instance();

  // Reads `directory` (languages.json and one file per language). False,
  // with a warning, when the list of languages does not read; a language
  // whose own file does not read has no terms. The current language becomes
  // the first one listed.
  bool LoadFrom(const std::filesystem::path& directory);
  // The game's assets folder (the one scenes and resources come from,
  // --assets or TDQ_ASSETS), localization/.
  static std::filesystem::path DefaultDirectory();
  // Forgets everything and reads the default directory again at next use.
  void Reset();

  std::vector<std::string> LanguageCodes() const;
  std::optional<std::string> LanguageName(std::string_view code) const;
  std::string CurrentLanguageCode() const;
  // False (and nothing changes) for a code the data does not hold.
  // A change re-translates the texts on screen.
  bool SetCurrentLanguageCode(std::string_view code);

  // The term's text in the current (or the given) language, parameters
  // filled in; none when that language has no such term.
  std::optional<std::string> GetTranslation(std::string_view term) const;
  std::optional<std::string> GetTranslation(std::string_view term, std::string_view language) const;
  // The name of the asset the current language uses for the term.
  std::optional<std::string> GetTranslatedAsset(std::string_view term) const;

  // Sources are held weakly: one that is gone is skipped.
  void AddParameterSource(const std::shared_ptr<LocalizationParameterSource>& source);
  void RemoveParameterSource(const std::shared_ptr<LocalizationParameterSource>& source);
  bool HasParameterSource(const std::shared_ptr<LocalizationParameterSource>& source) const;

  // Texts on screen subscribe to be translated again.
  CallbackToken SubscribeLocalize(std::function<void()> retranslate);
  void UnsubscribeLocalize(CallbackToken token);
  void LocalizeAll();

  // The system's language code from LC_ALL, LC_MESSAGES or LANG ("pt" for
  // pt_BR.UTF-8); "en" when none is set or the locale is C or POSIX.
  static std::string SystemLanguage();

 private:
  struct Language {
    std::string code;
    std::string name;
    // Read from <code>.json when the language is first asked for a term:
    // a start needs the terms of one language only.
    bool termsRead = false;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> assets;
  };
  void EnsureLoadedLocked() const;
  bool LoadLocked(const std::filesystem::path& directory) const;
  Language* FindLocked(std::string_view code) const;
  // The language with its terms read.
  const Language* TermsLocked(std::string_view code) const;
  std::string ApplyParameters(std::string text) const;

  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable std::vector<Language> languages_;
  mutable std::filesystem::path directory_;
  mutable std::string current_;
  std::vector<std::weak_ptr<LocalizationParameterSource>> sources_;
  CallbackList<> localize_;
};

}  // namespace platform
