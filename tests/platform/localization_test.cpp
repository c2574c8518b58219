/*
 * Checks how texts and assets are found by language, with the shipped data or with a small folder
 * the tests write. LoadFrom takes the list of codes from languages.json; a language's own file is
 * read later, at the first term asked of it, so its warnings appear at the lookup and not at the
 * load. The LocalizationTest cases share one process-wide object, which the fixture resets around
 * each test. A log capture has to exist before the call whose warning it looks for. The last test
 * needs no data: it sets the locale variables and asks for the system language.
 */
#include "platform/localization/localization.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/text/composite_format.hpp"
#include "service_fixture.hpp"

namespace platform {
namespace {

class LocalizationTest : public ServiceTest {
 protected:
  Localization& loc = Localization::Instance();

  // A small data folder of two languages.
  std::filesystem::path WriteData() {
    auto folder = dir() / "localization";
    std::filesystem::create_directories(folder);
    // The gaps are deliberate test input: "pt" has no name, no ONLY_EN and no assets, so a lookup
    // there shows whether anything is borrowed from "en". Each temporary stream closes at the end
    // of its statement, so the files are complete before LoadFrom runs.
    std::ofstream(folder / "languages.json") << R"({"languages":[{"code":"en","name":"English"},{"code":"pt"}]})";
    std::ofstream(folder / "en.json") << R"({"texts":{"HELLO":"Hi {[PLAYER]}, {[OTHER]}!","ONLY_EN":"x"},
                                           "assets":{"MISC/Flag":"Flag-en"}})";
    std::ofstream(folder / "pt.json") << R"({"texts":{"HELLO":"Oi {[PLAYER]}!"}})";
    return folder;
  }
};

TEST_F(LocalizationTest, TheShippedDataHoldsTheFiveLanguagesAndTheSugarPattern) {
  EXPECT_EQ(loc.LanguageCodes(), (std::vector<std::string>{"en", "pt", "es", "fr", "zh"}));
  EXPECT_EQ(loc.CurrentLanguageCode(), "en");
  for (const std::string& code : loc.LanguageCodes()) {
    std::optional<std::string> pattern = loc.GetTranslation("MISC/SugarAmountPattern", code);
    // Stops the test here on a missing pattern, because the next line dereferences it.
    ASSERT_TRUE(pattern) << code;
    engine::text::FormatResult r = engine::text::TryFormat(*pattern, std::vector<engine::text::FormatArg>{2.5f});
    EXPECT_TRUE(r.ok()) << code << ": " << r.error;
    EXPECT_NE(r.text.find("2.5"), std::string::npos) << code;
    EXPECT_EQ(loc.GetTranslation("MISC/Flag", code), std::nullopt);  // an asset, not a text
  }
  // The divisor is a float so that 2500 grams give 2.5; in whole numbers 2500 / 1000 would be 2.
  // No code is passed, so the current language, "en", supplies the pattern.
  EXPECT_EQ(engine::text::Format(*loc.GetTranslation("MISC/SugarAmountPattern"), {2500 / 1000.0f}), "2.5 kg");
  EXPECT_EQ(loc.GetTranslatedAsset("MISC/Flag"), "Flag-en");
  EXPECT_EQ(loc.LanguageName("pt"), "Portugu\xC3\xAAs");
}

TEST_F(LocalizationTest, ChangingTheLanguageRetranslatesTheTextsOnScreen) {
  ASSERT_TRUE(loc.LoadFrom(WriteData()));
  int retranslations = 0;
  // The callback holds a reference to a local counter while the Localization object outlives the
  // test, so it is unsubscribed below before the counter goes.
  CallbackToken token = loc.SubscribeLocalize([&] { ++retranslations; });
  EXPECT_TRUE(loc.SetCurrentLanguageCode("pt"));
  EXPECT_EQ(retranslations, 1);
  EXPECT_EQ(loc.GetTranslation("HELLO"), "Oi {[PLAYER]}!");
  // A term missing from the current language gives nothing; it does not fall back to the English
  // "x".
  EXPECT_EQ(loc.GetTranslation("ONLY_EN"), std::nullopt);
  EXPECT_TRUE(loc.SetCurrentLanguageCode("pt"));  // no change, no retranslation
  EXPECT_EQ(retranslations, 1);

  engine::log::Capture capture;
  // A code that is not in languages.json is refused with a warning that quotes it, and the
  // language chosen before stays current.
  EXPECT_FALSE(loc.SetCurrentLanguageCode("de"));
  EXPECT_EQ(loc.CurrentLanguageCode(), "pt");
  EXPECT_TRUE(capture.Contains("\"de\""));

  loc.UnsubscribeLocalize(token);
  // The language does change here, from "pt" to "en", so a counter still at 1 proves that the
  // token removed the callback.
  loc.SetCurrentLanguageCode("en");
  EXPECT_EQ(retranslations, 1);
  EXPECT_EQ(loc.LanguageName("pt"), "pt");  // no name given: the code
}

TEST_F(LocalizationTest, ParameterSourcesFillPlaceholders) {
  // Answers for PLAYER alone. An empty answer leaves the placeholder as written, which is why
  // {[OTHER]} survives in the filled text.
  struct Params : LocalizationParameterSource {
    std::optional<std::string> GetParameterValue(std::string_view name) const override {
      if (name == "PLAYER") return "Ana";
      return std::nullopt;
    }
  };
  ASSERT_TRUE(loc.LoadFrom(WriteData()));
  auto params = std::make_shared<Params>();
  loc.AddParameterSource(params);
  // Had the second call added another entry, the single removal below would leave one behind and
  // HasParameterSource would still be true.
  loc.AddParameterSource(params);  // once only
  EXPECT_TRUE(loc.HasParameterSource(params));
  EXPECT_EQ(loc.GetTranslation("HELLO"), "Hi Ana, {[OTHER]}!");
  loc.RemoveParameterSource(params);
  EXPECT_FALSE(loc.HasParameterSource(params));
  EXPECT_EQ(loc.GetTranslation("HELLO"), "Hi {[PLAYER]}, {[OTHER]}!");

  loc.AddParameterSource(params);
  // This drops the last owner, so the registration must not keep the source alive: otherwise the
  // lookup would still say "Hi Ana".
  params.reset();  // a source that is gone is skipped
  EXPECT_EQ(loc.GetTranslation("HELLO"), "Hi {[PLAYER]}, {[OTHER]}!");
}

TEST_F(LocalizationTest, MissingDataIsReported) {
  engine::log::Capture capture;
  // A failed load does not keep the shipped data that was there before: the list of codes is empty
  // afterwards and a shipped term is no longer found.
  EXPECT_FALSE(loc.LoadFrom(dir() / "nowhere"));
  EXPECT_TRUE(loc.LanguageCodes().empty());
  EXPECT_EQ(loc.GetTranslation("MISC/SugarAmountPattern"), std::nullopt);
  EXPECT_TRUE(capture.Contains("not read"));
}

// Codes become file names, so "../x" would lead to the x.json written beside the folder. Of the
// six codes listed, five are refused, each with its own warning, and "en" is kept; refusing some
// codes does not fail the load.
TEST_F(LocalizationTest, ALanguageCodeNeverLeadsOutOfTheFolder) {
  auto folder = dir() / "localization";
  std::filesystem::create_directories(folder);
  // A file outside the folder that a code could reach by climbing out.
  std::ofstream(dir() / "x.json") << R"({"texts":{"HELLO":"outside"}})";
  std::ofstream(folder / "languages.json")
      << R"({"languages":[{"code":"../x"},{"code":"/tmp/x"},{"code":"a/b"},{"code":"c:d"},{"code":""},{"code":"en"}]})";
  std::ofstream(folder / "en.json") << R"({"texts":{"HELLO":"Hi"}})";
  engine::log::Capture capture;
  ASSERT_TRUE(loc.LoadFrom(folder));
  EXPECT_EQ(loc.LanguageCodes(), std::vector<std::string>{"en"});
  EXPECT_EQ(capture.Texts(engine::log::Level::Warning).size(), 5u);
  EXPECT_TRUE(capture.Contains("\"../x\" is not allowed"));
}

TEST_F(LocalizationTest, ALanguageFileReadsAsTheDataFilesRulesSay) {
  // The limits of every data file: 64 levels of nesting, whole numbers
  // within 64 bits; a key written twice keeps its last text.
  const std::string deep64 = std::string(63, '[') + std::string(63, ']');
  // The object around the brackets counts as a level: 63 arrays inside it make 64, still accepted,
  // and 64 arrays make 65, one too many.
  const std::string deep65 = std::string(64, '[') + std::string(64, ']');
  // An empty warning means that the file was read without complaint, even where no text is
  // expected: in the second row HELLO ends as the number 1, so the file is accepted but holds no
  // text for that key. The row starting with EF BB BF has a UTF-8 byte order mark, which is
  // skipped.
  struct Case {
    std::string text;
    std::optional<std::string> hello;  // none: the file is not read
    std::string warning;
  } cases[] = {
      {R"({"texts":{"HELLO":"first","HELLO":"last"}})", "last", ""},
      {R"({"texts":{"HELLO":"first","HELLO":1}})", std::nullopt, ""},  // its last value is no text
      {R"({"texts":{"HELLO":"deep"},"x":)" + deep64 + "}", "deep", ""},
      {R"({"texts":{"HELLO":"deep"},"x":)" + deep65 + "}", std::nullopt, "nested deeper than 64 levels"},
      {R"({"texts":{"HELLO":"big"},"n":123456789012345678901234567890})", std::nullopt, "beyond the 64-bit range"},
      {"\xEF\xBB\xBF" R"({"texts":{"HELLO":"marked"}})", "marked", ""},
      {R"({"texts":{"HELLO":"open")", std::nullopt, "not read: "},
      {R"(["texts"])", std::nullopt, "not a JSON object"},
  };
  for (const Case& c : cases) {
    auto folder = WriteData();
    // Replaces the "pt" file that WriteData has just written, so each case starts from the same
    // folder and differs in this one file.
    std::ofstream(folder / "pt.json", std::ios::trunc) << c.text;
    engine::log::Capture capture;
    // Succeeds even for the broken files, since "pt" is not read until the lookup on the next
    // line.
    ASSERT_TRUE(loc.LoadFrom(folder));
    EXPECT_EQ(loc.GetTranslation("HELLO", "pt"), c.hello) << c.text;
    if (c.warning.empty()) {
      EXPECT_TRUE(capture.Texts(engine::log::Level::Warning).empty()) << c.text;
    } else {
      EXPECT_TRUE(capture.Contains("terms for \"pt\" not read")) << c.text;
      EXPECT_TRUE(capture.Contains(c.warning)) << c.text;
    }
  }
}

// A start needs one language's terms: each language's file is read when
// that language is first asked for a term, once, and a file that cannot be
// read is told then, once.
TEST_F(LocalizationTest, ALanguagesTermsAreReadWhenFirstAskedFor) {
  auto folder = WriteData();
  // Cut off in the middle of the object, so reading it must fail, while en.json stays whole.
  std::ofstream(folder / "pt.json", std::ios::trunc) << R"({"texts":{"HELLO":)";
  engine::log::Capture capture;
  ASSERT_TRUE(loc.LoadFrom(folder));
  EXPECT_EQ(loc.LanguageCodes(), (std::vector<std::string>{"en", "pt"}));
  EXPECT_TRUE(loc.SetCurrentLanguageCode("pt")) << "a language is chosen by its code alone";
  EXPECT_TRUE(capture.Texts(engine::log::Level::Warning).empty()) << "no terms read yet";

  EXPECT_EQ(loc.GetTranslation("HELLO"), std::nullopt);
  // The second request for a "pt" term neither reads the file again nor repeats the warning, so
  // the count below is one and not two.
  EXPECT_EQ(loc.GetTranslatedAsset("MISC/Flag"), std::nullopt);
  EXPECT_EQ(capture.Texts(engine::log::Level::Warning).size(), 1u);
  EXPECT_TRUE(capture.Contains("terms for \"pt\" not read"));

  // Another language is read on its own: the failure of "pt" does not touch "en", and the number
  // of warnings stays at one.
  EXPECT_EQ(loc.GetTranslation("HELLO", "en"), "Hi {[PLAYER]}, {[OTHER]}!");
  EXPECT_TRUE(loc.SetCurrentLanguageCode("en"));
  EXPECT_EQ(loc.GetTranslatedAsset("MISC/Flag"), "Flag-en");
  EXPECT_EQ(capture.Texts(engine::log::Level::Warning).size(), 1u);
}

// LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value counts as unset, as in the
// last row, where LANG decides. The language is the part before "_" or "." in lower case, so
// "pt_BR.UTF-8" gives "pt" and "ES" gives "es". "C", "POSIX" and no locale at all give "en".
TEST(SystemLanguage, FromTheLocaleEnvironment) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
      {"zh_TW.UTF-8", nullptr, "en_US.UTF-8", "zh"},
      {nullptr, "fr_FR", "de_DE.UTF-8", "fr"},
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "en"},
      {"", nullptr, "ES", "es"},
  };
  for (const auto& c : cases) {
    // A null removes the variable, so that nothing set by an earlier row, or by the shell that
    // started the tests, decides the result.
    auto set = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
    set("LC_ALL", c.lc_all);
    set("LC_MESSAGES", c.lc_messages);
    set("LANG", c.lang);
    EXPECT_EQ(Localization::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
  }
}

}  // namespace
}  // namespace platform
