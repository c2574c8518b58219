// Every text a player reads follows the player's language: each text mesh of
// a shipped scene or prefab has a LocalizedText whose term every language
// table translates, or is one of the few below that are not words. And no
// translation of a button's label is wider than the button.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/type_registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_assets.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/localization/localized_text.hpp"
#include "shipped_data.hpp"

namespace {

namespace fs = std::filesystem;

// Text meshes that carry no words, by the end of their object's path: what
// they show is a number, a symbol, or written by the code from data that is
// localised where it comes from.
struct NotWords {
  const char* path;
  const char* why;
};
const NotWords kNotWords[] = {
    {"Card/Numero", "a level card's number"},
    {"/Numero", "the number of a level card placed in the selector"},
    {"Painel/Quantidade", "the sugar amount, written from MISC/SugarAmountPattern"},
    {"Painel/Soma", "the sugar just earned, a signed number of grams"},
    {"/Preco", "an unlock's price, written from MISC/SugarAmountPattern"},
    {"BotaoFechar/Texto", "the close button's cross"},
    {"AreaNome/NomeText", "the level's name, written from the level's own term"},
    {"AreaColetaveis/Pontos", "the score"},
    {"TriggerNomeFase/Placa/Nome", "the level's title, written from the level's own term"},
    {"PainelTutorial/Texto", "a tutorial's text, written from the tutorial's own term"},
};

const NotWords* NotWordsFor(const std::string& path) {
  for (const NotWords& n : kNotWords) {
    const std::string tail = n.path;
    if (path == tail || (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                         (tail.front() == '/' || path[path.size() - tail.size() - 1] == '/')))
      return &n;
  }
  return nullptr;
}

// Each language's table: code and term -> text.
std::map<std::string, std::map<std::string, std::string>> Tables() {
  const fs::path folder = content_test::AssetsDir() / "localization";
  std::map<std::string, std::map<std::string, std::string>> out;
  const nlohmann::json languages = content_test::ReadJson(folder / "languages.json");
  for (const auto& language : languages.at("languages")) {
    const std::string code = language.at("code");
    const nlohmann::json table = content_test::ReadJson(folder / (code + ".json"));
    auto& texts = out[code];
    if (table.is_object() && table.contains("texts"))
      for (const auto& [term, text] : table["texts"].items())
        if (text.is_string()) texts[term] = text.get<std::string>();
  }
  return out;
}

class LocalizedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    app::RegisterAllTypes();
    engine::SpriteAssets::Instance().SetRoot(content_test::AssetsDir());
    engine::io::Resources::SetRoot(content_test::AssetsDir());
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::SpriteAssets::Instance().Clear();
  }

  // Calls `visit` for every text mesh of every shipped scene and prefab, as
  // loaded (prefab instances with their overrides applied).
  template <class F>
  static void ForEachText(std::vector<std::string>& problems, F&& visit) {
    engine::io::SceneLoader loader(content_test::AssetsDir());
    for (const fs::path& file : content_test::DataFiles()) {
      const fs::path relative = fs::relative(file, content_test::AssetsDir());
      const bool prefab = *relative.begin() == "resources";
      const std::string name =
          prefab ? fs::relative(file, content_test::AssetsDir() / "resources").replace_extension().generic_string()
                 : file.stem().string();
      engine::io::LoadedScene loaded =
          prefab ? loader.LoadText(nlohmann::json({{"objects", {{{"prefab", name}}}}}).dump(), name, "content", 0)
                 : loader.Load(name, 0);
      if (!loaded.scene) {
        problems.push_back(relative.generic_string() + ": does not load");
        continue;
      }
      loaded.scene->ForEachObject(
          [&](engine::GameObject& g) {
            if (auto* text = g.GetComponent<engine::TextMesh>()) visit(relative.generic_string(), g, *text);
          },
          true);
    }
  }
};

TEST_F(LocalizedTexts, EveryTextOfTheShippedScenesAndPrefabsHasATermEveryLanguageTranslates) {
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 5u);
  std::vector<std::string> problems;
  std::map<const NotWords*, int> used;
  ForEachText(problems, [&](const std::string& file, engine::GameObject& g, engine::TextMesh& text) {
    const std::string where = file + " " + g.Path() + " ('" + text.shownText() + "')";
    auto* localized = g.GetComponent<LocalizedText>();
    if (!localized || localized->Term.empty()) {
      if (const NotWords* n = NotWordsFor(g.Path())) ++used[n];
      else problems.push_back(where + ": no term");
      return;
    }
    for (const auto& [code, texts] : tables)
      if (!texts.contains(localized->Term)) problems.push_back(where + ": " + code + " has no " + localized->Term);
  });
  for (const NotWords& n : kNotWords)
    if (!used.contains(&n)) problems.push_back(std::string("no text is at ") + n.path + " any more: drop it from the list");
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// A label on a button or panel stays on it in every language: its widest
// translation, at its size, fits the picture under it (a text that wraps
// fits by itself).
TEST_F(LocalizedTexts, NoTranslationOfALabelIsWiderThanThePictureItSitsOn) {
  const auto tables = Tables();
  std::vector<std::string> problems;
  int checked = 0;
  ForEachText(problems, [&](const std::string& file, engine::GameObject& g, engine::TextMesh& text) {
    auto* localized = g.GetComponent<LocalizedText>();
    engine::Transform* parent = g.transform().parent();
    engine::Sprite* under = parent ? parent->gameObject().GetComponent<engine::Sprite>() : nullptr;
    if (!localized || !under || text.wrapWidth() > 0) return;
    // Only a label on its picture (a caption below a button may be wider).
    const engine::Vector3 at = g.transform().position();
    const engine::Rect picture = under->bounds();
    if (!picture.Contains(engine::Vector2(at.x, at.y))) return;
    const float room = picture.width;
    ++checked;
    for (const auto& [code, texts] : tables) {
      auto it = texts.find(localized->Term);
      if (it == texts.end()) continue;
      text.SetTextNow(it->second);
      const float width = text.bounds().width;
      if (width > room * 0.92f)
        problems.push_back(file + " " + g.Path() + " in " + code + ": '" + it->second + "' is " +
                           std::to_string(static_cast<int>(width)) + " wide on a picture of " +
                           std::to_string(static_cast<int>(room)));
    }
  });
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
