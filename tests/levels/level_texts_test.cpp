// Every text a shipped scene shows through the language tables is there in
// all of them: the level titles (the title's LevelName is a term) and every
// localized text (tutorial hints, the HUD's and menus' labels). A term one
// language lacks shows the scene's raw text to that language's players.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/localization/localized_text.hpp"
#include "level_run.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "levelflow/level_name_trigger_controller.hpp"
#include "platform/localization/localization.hpp"

namespace levels_test {
namespace {

class LevelTexts : public test_support::GameFixture {
 protected:
  LevelTexts() : GameFixture("level_texts") {}
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(platform::Localization::Instance().LoadFrom(AssetsDir() / "localization"));
  }
  void TearDown() override {
    platform::Localization::Instance().Reset();
    GameFixture::TearDown();
  }
};

TEST_F(LevelTexts, EveryTermAShippedSceneNamesIsInEveryLanguage) {
  auto& texts = platform::Localization::Instance();
  const std::vector<std::string> languages = texts.LanguageCodes();
  ASSERT_EQ(languages.size(), 5u);
  const engine::io::BuildList list = engine::io::BuildList::Read(AssetsDir() / "build.json", "assets/build.json");
  engine::io::SceneLoader loader(AssetsDir());
  int titles = 0;
  for (std::size_t i = 0; i < list.scenes.size(); ++i) {
    const std::string& scene = list.scenes[i];
    engine::io::LoadedScene loaded = loader.Load(scene, static_cast<int>(i));
    ASSERT_TRUE(loaded.scene) << scene;
    std::vector<std::string> terms;
    loaded.scene->ForEachObject([&](engine::GameObject& g) {
      if (auto* title = g.GetComponent<LevelNameTriggerController>()) {
        terms.push_back(title->LevelName);
        ++titles;
      }
      if (auto* text = g.GetComponent<LocalizedText>(); text && !text->Term.empty()) terms.push_back(text->Term);
    });
    if (EndLevelTriggerController::WorldOfLevel(scene)) {
      EXPECT_FALSE(terms.empty()) << scene << ": a level without a title";
    }
    for (const std::string& term : terms)
      for (const std::string& language : languages)
        EXPECT_TRUE(texts.GetTranslation(term, language)) << scene << ": no '" << term << "' in " << language;
  }
  EXPECT_GE(titles, 18) << "every level has its title";
}

// The title board and the end panel show the title in the player's
// language; a name that is no term (a test level's) shows as written.
TEST_F(LevelTexts, ATitleShowsInThePlayersLanguage) {
  auto& texts = platform::Localization::Instance();
  EXPECT_EQ(LevelNameTriggerController::DisplayedName("LEVELS/labFase01"), "First Steps");
  ASSERT_TRUE(texts.SetCurrentLanguageCode("fr"));
  EXPECT_EQ(LevelNameTriggerController::DisplayedName("LEVELS/labFase01"), "Premiers pas");
  EXPECT_EQ(LevelNameTriggerController::DisplayedName("Stage"), "Stage");
  EXPECT_EQ(LevelNameTriggerController::DisplayedName(""), "");
}

}  // namespace
}  // namespace levels_test
