// A localized text follows the player's language with the shipped tables.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/localization/localized_text.hpp"
#include "platform/localization/localization.hpp"

namespace {

class LocalizedTextTest : public ::testing::Test {
 protected:
  // The engine runtime and the localization are process-wide instances, so both are reset before
  // and after a test to keep a language or scene from leaking into the next one. A failed load
  // stops here, and gtest then skips the test body.
  void SetUp() override {
    engine::Runtime::Reset();
    platform::Localization::Instance().Reset();
    ASSERT_TRUE(platform::Localization::Instance().LoadFrom(TDQ_SOURCE_DIR "/assets/localization"));
    platform::Localization::Instance().SetCurrentLanguageCode("en");
  }
  void TearDown() override {
    engine::Runtime::Reset();
    platform::Localization::Instance().Reset();
  }

  // The mesh gets its own text first, so a test can tell a translation from text left untouched.
  // Term is assigned after AddComponent returns, so the frame runs last, with the key already in
  // place.
  engine::TextMesh& Label(const std::string& term, const std::string& written) {
    engine::GameObject& g = engine::Runtime::Instance().activeScene().CreateObject("Label");
    auto& text = g.AddComponent<engine::TextMesh>();
    text.SetTextNow(written);
    g.AddComponent<LocalizedText>().Term = term;
    engine::Runtime::Instance().Frame(1.0 / 60);
    return text;
  }
};

TEST_F(LocalizedTextTest, ShowsTheTermInTheCurrentLanguageAndAgainWhenItChanges) {
  engine::TextMesh& play = Label("MENU/Play", "written in the scene");
  EXPECT_EQ(play.shownText(), "Play");
  const std::pair<const char*, const char*> languages[] = {{"pt", "Jogar"}, {"es", "Jugar"}, {"fr", "Jouer"}, {"en", "Play"}};
  // No frame runs between the switch and the check, so the label has to change within
  // SetCurrentLanguageCode itself. Ending on "en" also covers the return to the starting language.
  for (auto [code, shown] : languages) {
    ASSERT_TRUE(platform::Localization::Instance().SetCurrentLanguageCode(code));
    EXPECT_EQ(play.shownText(), shown) << code;
  }
}

TEST_F(LocalizedTextTest, ATermNoLanguageHasKeepsTheSceneTextAndAGoneTextIsLeftAlone) {
  engine::TextMesh& odd = Label("NO/SuchTerm", "as written");
  EXPECT_EQ(odd.shownText(), "as written");
  engine::Destroy(&odd.gameObject());
  // Destroy takes effect at the end of a frame, so without this one the label would still be there
  // when the language changes. The reference odd must not be used after it.
  engine::Runtime::Instance().Frame(1.0 / 60);
  EXPECT_TRUE(platform::Localization::Instance().SetCurrentLanguageCode("pt"));  // nothing left to translate
}

}  // namespace
