// The sugar meter's count: each change of the stored sugar counted over
// 2 s to its end value with a "Score" tick per shown step, the "+N g" label
// rising and sinking back, one count at a time, and the flags that keep
// the meter still (the economy off, a meter that does not follow the save).

#include "selector_scene.hpp"

namespace selector_test {
namespace {

struct CountCase {
  const char* name;
  int start;
  int change;  // stored (above 0) or spent (below 0)
  const char* label;
  int ticks;   // shown steps of 100 g
  bool burst;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SugarCountTest : public SelectorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SugarCountTest, CountsToTheNewAmountWithATickPerShownStep) {
  const CountCase& c = GetParam();
  SetSugar(c.start);
  LoadSelector();
  EXPECT_EQ(MeterText(), Grams(c.start));
  const int ticksBefore = Ticks();

  if (c.change >= 0)
    ASSERT_TRUE(Save().StoreSugar(c.change));
  else
    ASSERT_TRUE(Save().ConsumeSugar(-c.change));
  EXPECT_EQ(SumText(), c.label);
  EXPECT_EQ(Get<engine::ParticleSystem>(std::string(kMeter) + "/Painel/Particulas").isPlaying(), c.burst);

  RunFor(1);
  if (c.ticks > 0) {
    EXPECT_NE(MeterText(), Grams(c.start + c.change)) << "still counting after 1 s";
  }
  RunFor(1.1);
  EXPECT_EQ(MeterText(), Grams(c.start + c.change));
  EXPECT_EQ(Ticks() - ticksBefore, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Amounts, SugarCountTest,
                         ::testing::Values(CountCase{"Reward", 1200, 500, "+500 g", 5, true},
                                           CountCase{"Unlock", 1500, -1000, "-1000 g", 10, false},
                                           CountCase{"WithinOneStep", 1200, 40, "+40 g", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectorTest, TheLabelRisesStaysAndSinksBack) {
  LoadSelector();
  engine::Transform& label = Object(std::string(kMeter) + "/Painel/Soma").transform();
  EXPECT_FLOAT_EQ(label.localPosition().y, SugarMeterController::kSumRestY);
  Save().StoreSugar(250);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(label.localPosition().y, SugarMeterController::kSumRaisedY);
  RunFor(1.8);
  EXPECT_FLOAT_EQ(label.localPosition().y, SugarMeterController::kSumRaisedY);
  RunFor(0.75);
  EXPECT_FLOAT_EQ(label.localPosition().y, SugarMeterController::kSumRestY);
}

TEST_F(SelectorTest, ANewAmountTakesOverARunningCount) {
  LoadSelector();
  Save().StoreSugar(2000);
  RunFor(1);
  std::vector<std::string> shown{MeterText()};
  ASSERT_NE(shown.back(), Grams(2000)) << "the count up is under way";
  Save().ConsumeSugar(1500);  // 2000 -> 500
  // The new count starts where the shown amount stands: it never jumps up
  // to the amount the first count was heading for.
  if (MeterText() != shown.back()) shown.push_back(MeterText());
  for (int i = 0; i < 160; ++i) {
    Step();
    if (MeterText() != shown.back()) shown.push_back(MeterText());
  }
  EXPECT_EQ(shown.back(), Grams(500));
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_LT(std::stof(shown[i]), std::stof(shown[i - 1])) << "the count went back up at step " << i;
}

TEST_F(SelectorTest, WithTheEconomyOffOnlyTheRefreshWritesTheAmount) {
  GameContext::SugarMeterEnabled = false;
  SetSugar(1200);
  LoadSelector();
  EXPECT_EQ(MeterText(), "0.0 kg") << "the prefab's own text: nothing written at start";
  Save().StoreSugar(500);
  RunFor(2.5);
  EXPECT_EQ(MeterText(), "0.0 kg");
  EXPECT_EQ(SumText(), "");
  Meter().ReplayAddSugar(500);
  RunFor(2.5);
  EXPECT_EQ(MeterText(), "0.0 kg");
  Meter().RefreshSugarAmount();
  EXPECT_EQ(MeterText(), Grams(1700));
  Meter().OpenUnlockLevelPopup();
  EXPECT_FALSE(Unlock().IsShown());
}

// The end panel's meter does not follow the save: the end of the level
// shows the amount, pays the reward and replays its count, which then runs
// once.
TEST_F(SelectorTest, AMeterThatDoesNotFollowTheSaveCountsOnlyTheReplay) {
  SetSugar(1200);
  LoadSelector();
  SugarMeterController& meter = ExtraMeter([](SugarMeterController& m) { m.AutoRefresh = false; });
  auto text = [&meter] { return meter.sugarAmountText->shownText(); };
  EXPECT_EQ(text(), "0.0 kg");
  meter.RefreshSugarAmount();
  EXPECT_EQ(text(), Grams(1200));

  const int ticksBefore = Ticks();
  Save().StoreSugar(500);
  RunFor(0.5);
  EXPECT_EQ(text(), Grams(1200)) << "the stored reward alone moves nothing";
  meter.ReplayAddSugar(500);
  EXPECT_EQ(meter.sugarSumText->shownText(), "+500 g");
  RunFor(2.1);
  EXPECT_EQ(text(), Grams(1700));
  // The selector's own meter follows the save and counted the same 500 g:
  // five steps each, no more.
  EXPECT_EQ(Ticks() - ticksBefore, 10);
}

}  // namespace
}  // namespace selector_test
