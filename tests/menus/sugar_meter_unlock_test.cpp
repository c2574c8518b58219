// The unlock windows: an unlock that spends its price, one refused for too
// little sugar that offers a video and reopens the unlock behind it, a
// price that changed while the window was open, and each world's own panel.

#include "platform/remote_config/remote_config.hpp"
#include "selector_scene.hpp"

namespace selector_test {
namespace {

const std::string kLevelUnlock = std::string("CameraBotoes/MiddleCenter/PopUpUnlock") + "/Fase/BotaoDesbloquear";

std::string CostText(const char* panel) {
  return SelectorTest::Get<engine::TextMesh>(std::string("CameraBotoes/MiddleCenter/PopUpUnlock/") + panel + "/Preco")
      .shownText();
}

TEST_F(SelectorTest, ALevelUnlockWithExactlyThePriceSpendsItAndOpensTheNextLevel) {
  SetSugar(1000);
  LoadSelector();
  Selection().SetSelectedWorld(1);
  Meter().OpenUnlockLevelPopup();
  ASSERT_TRUE(Unlock().IsShown());
  EXPECT_TRUE(Shown(std::string(kUnlock) + "/Fase"));
  EXPECT_EQ(CostText("Fase"), Grams(1000));
  Step();

  Click(kLevelUnlock);
  EXPECT_FALSE(Unlock().IsShown());
  EXPECT_EQ(Save().Data.Sugar, 0);
  EXPECT_TRUE(Save().IsOpen("labFase02"));
  EXPECT_NE(StoredDocument().find("labFase02"), std::string::npos);
  EXPECT_FALSE(On("LevelCards/world:1/3:labFase02/Lock")) << "the cards were set up again";
  EXPECT_EQ(Menu().ReturnActionCount(), 1u);
}

TEST_F(SelectorTest, TooLittleSugarSpendsNothingAndOffersAVideoThenTheUnlock) {
  SetSugar(999);
  LoadSelector();
  Selection().SetSelectedWorld(1);
  Meter().OpenUnlockLevelPopup();
  Step();
  Click(kLevelUnlock);
  EXPECT_EQ(Save().Data.Sugar, 999);
  EXPECT_FALSE(Save().IsOpen("labFase02"));
  EXPECT_FALSE(Unlock().IsShown());
  ASSERT_TRUE(MoreSugar().IsShown());

  // The video pays, and the unlock is back to spend it.
  Adverts().loaded = true;
  Step();
  Click(std::string(kMoreSugar) + "/BotaoVideo");
  EXPECT_FALSE(MoreSugar().IsShown());
  EXPECT_EQ(Save().Data.Sugar, 1499);
  ASSERT_TRUE(Unlock().IsShown());
  EXPECT_EQ(Menu().TopReturnActionName(), "PopUpUnlock");
  Step();
  Click(kLevelUnlock);
  EXPECT_EQ(Save().Data.Sugar, 499);
  EXPECT_TRUE(Save().IsOpen("labFase02"));
  EXPECT_EQ(Menu().ReturnActionCount(), 1u);
}

TEST_F(SelectorTest, APriceThatChangedWhileTheWindowWasOpenIsShownBeforeItIsCharged) {
  platform::RemoteConfig::Instance().ScriptFetch({.values = {{"UnlockLevel", "1200"}}, .hold = true});
  // A test that stops early must not leave the fetch held.
  struct Release {
    ~Release() { platform::RemoteConfig::Instance().ReleaseHeldFetch(); }
  } release;
  SetSugar(5000);
  LoadSelector();
  Selection().SetSelectedWorld(1);
  Meter().OpenUnlockLevelPopup();
  EXPECT_EQ(CostText("Fase"), Grams(1000));

  // The remote values arrive while the window is open.
  platform::RemoteConfig::Instance().ReleaseHeldFetch();
  platform::RemoteConfig::Instance().WaitIdle();
  Step();
  ASSERT_EQ(Menu().UnlockLevelCost(), 1200);

  Click(kLevelUnlock);
  EXPECT_EQ(Save().Data.Sugar, 5000) << "the new price is shown first";
  EXPECT_TRUE(Unlock().IsShown());
  EXPECT_EQ(CostText("Fase"), Grams(1200));
  Step();
  Click(kLevelUnlock);
  EXPECT_EQ(Save().Data.Sugar, 3800);
  EXPECT_TRUE(Save().IsOpen("labFase02"));
}

struct WorldPanel {
  int world;
  const char* panel;
};

void PrintTo(const WorldPanel& c, std::ostream* os) { *os << c.panel; }

class WorldPanelTest : public SelectorTest, public ::testing::WithParamInterface<WorldPanel> {};

TEST_P(WorldPanelTest, EachWorldShowsItsOwnPanelAlone) {
  LoadSelector();
  Meter().OpenUnlockWorldPopup(GetParam().world);
  ASSERT_TRUE(Unlock().IsShown());
  for (const char* panel : {"Fase", "Esgoto", "Aeroporto"})
    EXPECT_EQ(Shown(std::string(kUnlock) + "/" + panel), std::string(panel) == GetParam().panel) << panel;
  EXPECT_EQ(CostText(GetParam().panel), Grams(1500));
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldPanelTest, ::testing::Values(WorldPanel{2, "Esgoto"}, WorldPanel{3, "Aeroporto"}),
                         [](const auto& info) { return std::string(info.param.panel); });

}  // namespace
}  // namespace selector_test
