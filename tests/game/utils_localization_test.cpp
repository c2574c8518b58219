/*
 * Tests how the game chooses, switches and stores its language, and how texts and assets are
 * looked up in it. The fixture writes small language files into its own folder and loads them into
 * the process-wide localization package. The choice goes from a language set for this run, to the
 * stored one, to the system's, and then to the first language in the data. Tests compare both the
 * returned code and the package's current code, because asking for the language also switches the
 * package.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/localization/localization_parameters.hpp"
#include "game/localization/localization_utils.hpp"
#include "game/localization/script_localization.hpp"
#include "platform/localization/localization.hpp"
#include "../support/test_folder.hpp"

namespace {

// A data directory and localisation data of the test's own, and a system
// locale the test chooses.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("lang");
    root_ = folder_->path();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so all three are removed; otherwise the
    // machine's own settings could hide the locale a test puts into LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      // An unset variable is kept apart from an empty one, so that TearDown can unset it again.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
    engine::Runtime::Reset();
    engine::io::SetDataDirectory(root_ / "data");
    // The store is dropped after the directory changes, so its next use opens the file in the new
    // place.
    engine::io::PreferencesStore::ResetInstance();
    WriteLanguages({"en", "es", "fr", "pt", "zh"});
  }
  void TearDown() override {
    // The language for one run lives outside the preferences file, so resetting the store would
    // not remove it and it would leak into the next test.
    LocalizationUtils::UseLanguageForThisRun({});
    platform::Localization::Instance().Reset();
    engine::io::PreferencesStore::ResetInstance();
    engine::io::ResetDataDirectory();
    engine::Runtime::Reset();
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    folder_.reset();
  }

  // Each text and asset name carries its language's code, so a result shows which language
  // answered. The order of the codes matters, as the first is the last resort. Files of an earlier
  // call stay in the folder, but languages.json decides what counts.
  void WriteLanguages(const std::vector<std::string>& codes) {
    auto dir = root_ / "localization";
    std::filesystem::create_directories(dir);
    std::string list = R"({"languages": [)";
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // The std::string in the middle is needed because two character pointers cannot be added.
      list += (i ? ", " : "") + std::string(R"({"code": ")") + codes[i] + R"(", "name": ")" + codes[i] + R"("})";
      std::ofstream(dir / (codes[i] + ".json"))
          << R"({"texts": {"MISC/SugarAmountPattern": "{0:0.0} )" << codes[i]
          << R"(", "HUD/Hello": "Hello {[PLAYER]}"}, "assets": {"Title": "Titles/)" << codes[i] << R"("}})";
    }
    // The temporary stream closes at the end of this statement, so the list is on disk before
    // LoadFrom reads it.
    std::ofstream(dir / "languages.json") << list << "]}";
    ASSERT_TRUE(platform::Localization::Instance().LoadFrom(dir));
  }
  static void SetSystemLocale(const char* locale) { ::setenv("LANG", locale, 1); }
  static engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }
  static std::string PackageLanguage() { return platform::Localization::Instance().CurrentLanguageCode(); }

  std::optional<test_support::TestFolder> folder_;
  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Region and encoding are ignored, so both Chinese locales give zh, and languages the game lacks
// give en.
TEST_F(LocalizationTest, SystemLanguagesMapToTheGamesCodes) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {
      {"zh_CN.UTF-8", "zh"}, {"zh_TW.UTF-8", "zh"}, {"fr_FR.UTF-8", "fr"}, {"pt_BR.UTF-8", "pt"},
      {"es_ES", "es"},       {"de_DE.UTF-8", "en"}, {"en_GB.UTF-8", "en"}, {"C", "en"},
      {"ja_JP.UTF-8", "en"},
  };
  for (const auto& c : cases) {
    SetSystemLocale(c.locale);
    // The locale is read anew on each call, which is why changing it inside the loop works.
    EXPECT_EQ(LocalizationUtils::GetSystemLocalizationCode(), c.code) << c.locale;
  }
  EXPECT_EQ(LocalizationUtils::LocalizationCodeFor("PT-br"), "pt");
}

TEST_F(LocalizationTest, AFirstStartOnAGermanDeviceIsEnglishAndStoresNothing) {
  SetSystemLocale("de_DE.UTF-8");
  // Starting the package on another language shows that the query below really switches it.
  platform::Localization::Instance().SetCurrentLanguageCode("fr");
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "en");
  EXPECT_EQ(PackageLanguage(), "en");
  EXPECT_FALSE(Prefs().HasKey("lang"));
}

TEST_F(LocalizationTest, TheStoredLanguageWinsOverTheSystemOne) {
  SetSystemLocale("es_ES.UTF-8");
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "es");
  // Written straight to the store, past the game's own setter: the next query must read the
  // preference again.
  Prefs().SetString("lang", "pt");
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "pt");
  EXPECT_EQ(PackageLanguage(), "pt");
}

TEST_F(LocalizationTest, AStoredCodeTheDataLacksFallsBackToTheDefaultLanguage) {
  struct Case {
    const char* name;
    std::vector<std::string> languages;
    const char* system;
    const char* expected;
  };
  // In the second row German maps to en, which the data lacks too, so the first listed language,
  // es, is used.
  const std::vector<Case> cases = {
      {"system language held", {"en", "es", "fr", "pt", "zh"}, "fr_FR.UTF-8", "fr"},
      {"system language missing", {"es", "pt"}, "de_DE.UTF-8", "es"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLanguages(c.languages);
    SetSystemLocale(c.system);
    Prefs().SetString("lang", "klingon");
    // A new capture per row, so each fallback has to log its own message.
    engine::log::Capture capture;
    EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), c.expected);
    EXPECT_EQ(PackageLanguage(), c.expected);
    EXPECT_EQ(Prefs().GetString("lang"), "klingon");  // left for the player to change
    EXPECT_TRUE(capture.Contains("the stored language \"klingon\" is not available"));
  }
}

TEST_F(LocalizationTest, SetCurrentLanguageSwitchesThenStoresAndRefusesUnknownCodes) {
  LocalizationUtils::SetCurrentLanguage("zh");
  EXPECT_EQ(PackageLanguage(), "zh");
  EXPECT_EQ(Prefs().GetString("lang"), "zh");
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "zh");

  engine::log::Capture capture;
  // An unknown code leaves both the package and the stored value as they were.
  LocalizationUtils::SetCurrentLanguage("xx");
  EXPECT_EQ(PackageLanguage(), "zh");
  EXPECT_EQ(Prefs().GetString("lang"), "zh");
  EXPECT_EQ(LocalizationUtils::GetLanguageCodes(), (std::vector<std::string>{"en", "es", "fr", "pt", "zh"}));
}

TEST_F(LocalizationTest, ALanguageForThisRunHoldsUntilThePlayerPicksOneAndIsNeverStored) {
  Prefs().SetString("lang", "pt");
  EXPECT_FALSE(LocalizationUtils::UseLanguageForThisRun("xx"));
  ASSERT_TRUE(LocalizationUtils::UseLanguageForThisRun("zh"));
  // The settings menu asks for the language as it opens: still this run's.
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "zh");
  EXPECT_EQ(PackageLanguage(), "zh");
  EXPECT_EQ(Prefs().GetString("lang"), "pt");
  // The player's choice is stored and also ends the override; otherwise the last query would still
  // return zh.
  LocalizationUtils::SetCurrentLanguage("fr");
  EXPECT_EQ(Prefs().GetString("lang"), "fr");
  EXPECT_EQ(LocalizationUtils::GetCurrentLanguage(), "fr");
}

TEST_F(LocalizationTest, TheSugarPatternFollowsTheLanguageAndNeverReadsEmpty) {
  LocalizationUtils::SetCurrentLanguage("pt");
  EXPECT_EQ(ScriptLocalization::SugarAmountPattern(), "{0:0.0} pt");
  // The list still names pt, so loading succeeds and the language can be chosen, but its texts are
  // gone. The lookup then returns the plain pattern, which still shows the number.
  std::filesystem::remove(root_ / "localization" / "pt.json");
  ASSERT_TRUE(platform::Localization::Instance().LoadFrom(root_ / "localization"));
  LocalizationUtils::SetCurrentLanguage("pt");
  engine::log::Capture capture;
  EXPECT_EQ(ScriptLocalization::SugarAmountPattern(), "{0}");
}

TEST_F(LocalizationTest, TranslatedAssetsFallBackToTheTermAsAResourceName) {
  LocalizationUtils::SetCurrentLanguage("fr");
  EXPECT_EQ(LocalizationUtils::FindTranslatedAssetName(""), std::nullopt);
  EXPECT_EQ(LocalizationUtils::FindTranslatedAssetName("Title"), "Titles/fr");
  EXPECT_EQ(LocalizationUtils::FindTranslatedAssetName("HUD/Logo"), "HUD/Logo");

  std::vector<std::string> loaded;
  // Records each requested name, so the last check proves that the empty term never reached the
  // loader.
  std::function<std::shared_ptr<std::string>(std::string_view)> load = [&](std::string_view name) {
    loaded.emplace_back(name);
    return std::make_shared<std::string>(name);
  };
  EXPECT_EQ(LocalizationUtils::FindTranslatedObject("", load), nullptr);
  auto title = LocalizationUtils::FindTranslatedObject("Title", load);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(*title, "Titles/fr");
  EXPECT_EQ(loaded, std::vector<std::string>{"Titles/fr"});
}

TEST_F(LocalizationTest, ParametersSupplyTextsWhileEnabled) {
  auto go = engine::CreateGameObject("Params");
  // Inactive while the component is added, so its first enabling comes after the parameter is set.
  go->SetActive(false);
  auto& params = go->AddComponent<LocalizationParameters>();
  params.parameters.Set("PLAYER", "Tuxa");
  int retranslated = 0;
  auto token = platform::Localization::Instance().SubscribeLocalize([&] { ++retranslated; });

  go->SetActive(true);
  EXPECT_EQ(retranslated, 1);
  EXPECT_EQ(platform::Localization::Instance().GetTranslation("HUD/Hello"), "Hello Tuxa");
  go->SetActive(false);
  go->SetActive(true);  // enabled again: added once only
  // One disabling must be enough to remove the parameters. Had the second enabling added them
  // twice, one entry would remain and the text would still read "Hello Tuxa".
  go->SetActive(false);
  EXPECT_NE(platform::Localization::Instance().GetTranslation("HUD/Hello"), "Hello Tuxa");
  // The callback refers to a local counter, and the package outlives this test.
  platform::Localization::Instance().UnsubscribeLocalize(token);
}

}  // namespace
