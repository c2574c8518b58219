// The level cards: registered with the level loader under their build
// index, locks, trophies and number colours from the save document, an open
// card loading its level (once), a locked one offering the unlock, and a
// card whose level is not in the build.

#include "selector_scene.hpp"

namespace selector_test {
namespace {

// Loads the level selector and checks what its cards make of two sources, the save document and
// the list of built levels. A test that needs certain progress writes it with Levels before
// LoadSelector, then reads the cards or clicks them. Cards are found by path: the grid of a world,
// then the build index and level name joined by a colon. The same index is the key under which
// LevelManager knows the level.
const std::string kLabGrid = "LevelCards/world:1/";

engine::TextMesh& Number(const std::string& card) { return SelectorTest::Get<engine::TextMesh>(card + "/Numero"); }
engine::Color Trophy(const std::string& card, int i) {
  return SelectorTest::Get<engine::Sprite>(card + "/Coletaveis/" + std::to_string(i)).color();
}

TEST_F(SelectorTest, CardsShowLocksTrophiesAndColoursFromTheSaveDocument) {
  Levels({{"labFase01", true, 5, 600}, {"labFase02", true, 0, 0}});
  // The grid's own colours, as the prefab gives them.
  const engine::TextMesh& prefabNumber =
      *engine::io::Resources::Load("Menu/Card")->transform().Find("Numero")->gameObject().GetComponent<engine::TextMesh>();
  const engine::Color up = prefabNumber.color(), down = prefabNumber.color2();
  LoadSelector();

  struct Expect {
    std::string card;
    bool lock;
    int mask;
    bool playedColours;
  };
  // The first level is open and played, the second open but unplayed, and the third has no entry
  // in the save document and so stays locked.
  for (const Expect& e : {Expect{kLabGrid + "2:labFase01", false, 5, true}, Expect{kLabGrid + "3:labFase02", false, 0, false},
                          Expect{kLabGrid + "4:labFase03", true, 0, false}}) {
    SCOPED_TRACE(e.card);
    EXPECT_EQ(On(e.card + "/Lock"), e.lock);
    // Each bit of the mask is one trophy: 5 is binary 101, so trophies 0 and 2 are white and
    // trophy 1 is clear.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Trophy(e.card, i), (e.mask & (1 << i)) ? engine::Color::white() : engine::Color::clear()) << i;
    if (e.playedColours) {
      EXPECT_EQ(Number(e.card).color(), up);
      EXPECT_EQ(Number(e.card).color2(), down);
    } else {
      // Both unplayed colours take their alpha from the prefab's second colour, the upper one too.
      EXPECT_EQ(Number(e.card).color(), DemoLevelSelection::kUnplayedUp.WithAlpha(down.a));
      EXPECT_EQ(Number(e.card).color2(), DemoLevelSelection::kUnplayedDown.WithAlpha(down.a));
    }
  }
}

TEST_F(SelectorTest, CardsRegisterTheirLevelsSoThatEachLevelKnowsItsNext) {
  LoadSelector();
  LevelManager& levels = Managers::Get<LevelManager>();
  EXPECT_EQ(levels.GetLevelName(2), "labFase01");
  EXPECT_EQ(levels.GetLevelName(4), "labFase03");
  EXPECT_EQ(levels.GetLevelName(5), "aeroFase01");
  EXPECT_EQ(levels.GetWorldLevels("lab"), (std::vector<std::string>{"labFase01", "labFase02", "labFase03"}));
  EXPECT_EQ(levels.GetWorldLevels("aero"), std::vector<std::string>{"aeroFase01"}) << "aeroFase02 is not built";
}

TEST_F(SelectorTest, ALevelNotInTheBuildIsLockedAndTakesNoClick) {
  // The save entry has this level open with its first trophy won; being absent from the build
  // outweighs both.
  Levels({{"aeroFase02", true, 1, 100}, {"labFase01", true, 0, 0}});
  LoadSelector();
  const std::string card = "LevelCards/world:3/6:aeroFase02";
  EXPECT_TRUE(On(card + "/Lock"));
  EXPECT_EQ(Trophy(card, 0), engine::Color::clear());
  EXPECT_TRUE(Get<engine::ui::UIItem>(card).OnClick.empty());
  EXPECT_EQ(Managers::Get<LevelManager>().GetLevelName(6), std::nullopt);
}

TEST_F(SelectorTest, AnOpenCardLoadsItsLevelOnceBehindTheLoadingScreen) {
  LoadSelector();
  int loads = 0;
  std::string next;
  LevelManager& levels = Managers::Get<LevelManager>();
  auto token = levels.BeforeLoadLevel.Subscribe([&](const std::string&, const std::string& n) {
    ++loads;
    next = n;
  });
  Click(kLabGrid + "2:labFase01");
  // The second click comes while the first load is under way and must not announce another.
  Click(kLabGrid + "2:labFase01");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(next, "labFase01");
  EXPECT_TRUE(Shown("CameraBotoes/LowerRight/TelaLoading"));
  // The handler holds references to the locals loads and next, so it has to go before they do.
  levels.BeforeLoadLevel.Unsubscribe(token);
}

TEST_F(SelectorTest, ALockedCardOffersTheUnlockOfTheNextLevel) {
  LoadSelector();
  Click(kLabGrid + "4:labFase03");
  // An ASSERT, since looking for a part of the panel tells nothing if the panel itself is not
  // shown.
  ASSERT_TRUE(Unlock().IsShown());
  EXPECT_TRUE(Shown(std::string(kUnlock) + "/Fase"));
}

}  // namespace
}  // namespace selector_test
