// Rewarded videos: the meter's button while a video is loaded, a watched
// video paying its reward into the save and writing it at once, a reward
// with no meter to take it paid all the same, the not-ready window.

#include "selector_scene.hpp"

namespace selector_test {
namespace {

const char* const kVideoButton = "CameraBotoes/UpperRight/SugarMeter/Painel/BotaoVideo";

TEST_F(SelectorTest, AWatchedVideoPaysItsRewardIntoTheSaveAndWritesItAtOnce) {
  SetSugar(1200);
  LoadSelector();
  ASSERT_FALSE(Shown(kVideoButton)) << "no video loaded yet";
  Adverts().FinishLoad();
  ASSERT_TRUE(Shown(kVideoButton));

  Click(kVideoButton);
  EXPECT_FALSE(Shown(kVideoButton)) << "hidden until the next video has loaded";
  EXPECT_EQ(Adverts().shown, 1);
  EXPECT_EQ(Save().Data.Sugar, 1700);
  EXPECT_EQ(Analytics().rewards, std::vector<int>{500});
  EXPECT_NE(StoredDocument().find("\"Sugar\":1700"), std::string::npos) << StoredDocument();

  EXPECT_EQ(SumText(), "+500 g");
  RunFor(2.1);
  EXPECT_EQ(MeterText(), Grams(1700));
}

TEST_F(SelectorTest, AVideoLoadedBeforeTheMenuCameIsOfferedAtOnce) {
  Adverts().FinishLoad();
  LoadSelector();
  EXPECT_TRUE(Shown(kVideoButton));
}

TEST_F(SelectorTest, WithNoVideoLoadedTheNotReadyWindowOpensInstead) {
  LoadSelector();
  Meter().RequestReward();
  EXPECT_TRUE(NotReady().IsShown());
  EXPECT_EQ(Adverts().shown, 0);
  EXPECT_EQ(Save().Data.Sugar, 0);
}

struct UnheardReward {
  const char* name;
  int amount;
  int sugarAfter;
  bool written;
};

void PrintTo(const UnheardReward& c, std::ostream* os) { *os << c.name; }

class UnheardRewardTest : public SelectorTest, public ::testing::WithParamInterface<UnheardReward> {};

// The player left the menu while the video played: no meter listens.
TEST_P(UnheardRewardTest, IsPaidIntoTheSaveAllTheSame) {
  const UnheardReward& c = GetParam();
  SetSugar(300);
  ASSERT_TRUE(Adverts().RewardCollected.empty());
  Adverts().Pay(c.amount);
  EXPECT_EQ(Save().Data.Sugar, c.sugarAfter);
  EXPECT_EQ(StoredDocument().find("\"Sugar\":" + std::to_string(c.sugarAfter)) != std::string::npos, c.written);
  EXPECT_EQ(Analytics().rewards.size(), c.written ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rewards, UnheardRewardTest,
                         ::testing::Values(UnheardReward{"Paid", 500, 800, true}, UnheardReward{"Nothing", 0, 300, false},
                                           UnheardReward{"BelowNothing", -50, 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selector_test
