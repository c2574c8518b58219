// The candy trophies of the shipped first level (three candies: Doce0 and
// Doce1 on the floor, Doce2 on the step): their places on the bar, the
// catch of a collected candy while the game may be paused, the fly-in's
// times, restores, and candies that are gone.

#include <gtest/gtest.h>

#include "engine/audio/audio_player.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "hud/trophy_controller.hpp"
#include "hud_level.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"

namespace hud_test {
namespace {

using Assets::Scripts::Managers::CheckpointManager;

class TrophyTest : public HudLevelTest {
 protected:
  static CandyController& Candy(const std::string& name) { return Get<CandyController>("Doces/" + name); }
  static TrophyController& BarTrophy(std::size_t i) { return *Menu().Trophies().at(i).get(); }
  // Tuxa is put onto the candy (standing there anew); it counts as
  // collected at once and its state turns 1 when its fade ends.
  void Collect(const std::string& name) {
    const Vector3 at = Candy(name).transform().position();
    Put("Tuxa", at.x - 300, at.y);  // off it first: only an arrival collects
    Frames(2);
    Put("Tuxa", at.x, at.y);
    ASSERT_LT(FramesUntil([&] { return Candy(name).State() == 1; }, 60), 60);
  }
  static void Put(const std::string& who, float x, float y) {
    Char(who).SetPosition({x, y, Char(who).Z()});
    Char(who).ResetState();
  }
  // A checkpoint as a section trigger sets it: the characters' places too
  // (a restore takes characters without one out of the level).
  static void SetCheckpoint() {
    for (const char* name : {"Tuxa", "Druv", "Qub"})
      Characters().SetCheckpointCharacter(Char(name).Weight(), Char(name).Position() + Char(name).Offset());
    Managers::Get<CheckpointManager>().SetCheckpoint();
  }
  static bool Played(const std::string& id) {
    for (const auto& r : engine::AudioPlayer::Get().played())
      if (r.id == id) return true;
    return false;
  }
};

TEST_F(TrophyTest, EachCandyHasASlotOnTheBarPlacedByItsId) {
  StartPlaying();
  ASSERT_EQ(Menu().Trophies().size(), 3u);
  ASSERT_EQ(Menu().Candies().size(), 3u);
  // "StartPoint" (-940, -80) to "EndPoint" (-540, -80) in four steps, 40 up.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TrophyController& trophy = BarTrophy(i);
    EXPECT_EQ(trophy.Candy->CandyId, static_cast<int>(i));
    EXPECT_EQ(trophy.transform().localPosition(), Vector3(-840 + 100.0f * i, -40, 0));
    EXPECT_FALSE(trophy.ShowsCandy()) << "empty until collected";
  }
}

TEST_F(TrophyTest, ACollectedCandyDropsTheBarAndFliesInEvenWhileTheGameIsPaused) {
  StartPlaying();
  Collect("Doce0");
  TrophyController& trophy = BarTrophy(0);
  ASSERT_EQ(trophy.FlyingCopies().size(), 1u) << "the catch starts with the state change";
  Frames(30);
  // The game stands still from here; the catch goes on on the UI clock.
  engine::Time::SetTimeScale(0);
  const Vector3 before = trophy.FlyingCopies().front()->transform().position();
  Frames(32);  // 1.03 s: the bar is at the candy display, the copy flies
  EXPECT_FLOAT_EQ(Menu().BarY(), -300);
  ASSERT_EQ(trophy.FlyingCopies().size(), 1u);
  EXPECT_NE(trophy.FlyingCopies().front()->transform().position(), before);
  EXPECT_TRUE(Played(TrophyController::kFlightSound));
  Frames(62);  // 2.07 s: landed; the bar is on its way back up
  EXPECT_TRUE(trophy.FlyingCopies().empty());
  EXPECT_TRUE(trophy.ShowsCandy());
  EXPECT_TRUE(Played(TrophyController::kLandingSound));
  EXPECT_LT(Menu().BarY(), 0);
  Frames(60);  // 3.07 s
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the catch never touches the time scale";
  engine::Time::SetTimeScale(1);
}

TEST_F(TrophyTest, AnimateReturnsTheLandingTimeAndStartsAtOnceWithoutDelay) {
  StartPlaying();
  TrophyController& trophy = BarTrophy(1);
  EXPECT_FLOAT_EQ(trophy.Animate(0.3f, 0.8f), 2.1f);
  EXPECT_TRUE(trophy.FlyingCopies().empty()) << "the delay counts game time first";
  EXPECT_FLOAT_EQ(trophy.Animate(0.3f, 0), 1.3f);
  ASSERT_EQ(trophy.FlyingCopies().size(), 1u) << "no delay: the copy is made inside the call";
  EXPECT_EQ(trophy.FlyingCopies().front()->transform().localScale(), Vector3(0, 0, 0));
  Frames(50);  // 0.83 s: the delayed one has started too
  EXPECT_EQ(trophy.FlyingCopies().size(), 2u);
}

TEST_F(TrophyTest, EveryFlightKeepsItsOwnProgressAndCopy) {
  StartPlaying();
  TrophyController& trophy = BarTrophy(1);
  trophy.Animate(1, 0);
  Frames(30);
  trophy.Animate(1, 0);
  Frames(72);  // 1.7 s and 1.2 s into the two flights
  ASSERT_EQ(trophy.FlyingCopies().size(), 2u);
  EXPECT_NE(trophy.FlyingCopies()[0]->transform().position(), trophy.FlyingCopies()[1]->transform().position());
  Frames(20);  // 2.03 s: the first has landed, the second flies on
  EXPECT_EQ(trophy.FlyingCopies().size(), 1u);
  EXPECT_TRUE(trophy.ShowsCandy());
  Frames(30);
  EXPECT_TRUE(trophy.FlyingCopies().empty());
}

TEST_F(TrophyTest, ARestoreEndsTheFlightAndSetsTheSlotFromTheCandyAtOnce) {
  StartPlaying();
  auto& checkpoints = Managers::Get<CheckpointManager>();
  SetCheckpoint();
  Collect("Doce0");
  TrophyController& trophy = BarTrophy(0);
  Frames(40);
  ASSERT_EQ(trophy.FlyingCopies().size(), 1u);
  engine::GameObject* copy = trophy.FlyingCopies().front();
  const engine::Ref<engine::GameObject> copyRef = engine::RefTo(*copy);
  checkpoints.LoadCheckpoint();
  EXPECT_TRUE(trophy.FlyingCopies().empty());
  EXPECT_FALSE(trophy.ShowsCandy()) << "the candy is back: its slot is empty";
  Frames(1);
  EXPECT_FALSE(copyRef) << "the flying copy is gone";
  Frames(150);
  EXPECT_FALSE(trophy.ShowsCandy()) << "and nothing lands later";

  // Collected before the checkpoint: the restore fills the slot at once.
  Collect("Doce0");
  SetCheckpoint();
  checkpoints.LoadCheckpoint();
  EXPECT_TRUE(trophy.ShowsCandy());
  EXPECT_TRUE(trophy.FlyingCopies().empty());
}

TEST_F(TrophyTest, ASlotGivenAnotherCandyNoLongerFollowsTheFirstOnesRestores) {
  StartPlaying();
  auto& checkpoints = Managers::Get<CheckpointManager>();
  Collect("Doce0");
  checkpoints.SetCheckpoint();
  TrophyController& trophy = BarTrophy(1);  // Doce1's slot follows Doce0 now
  trophy.SetCandy(Candy("Doce0"));
  checkpoints.LoadCheckpoint();  // Doce0 restored collected, Doce1 not
  EXPECT_TRUE(trophy.ShowsCandy());
}

TEST_F(TrophyTest, ACandyThatIsGoneFliesNothingAndKeepsItsEmptySlot) {
  StartPlaying();
  TrophyController& trophy = BarTrophy(2);
  const Vector3 place = trophy.transform().localPosition();
  engine::Destroy(&Candy("Doce2").gameObject());
  Frames(1);
  EXPECT_FALSE(trophy.Candy);
  EXPECT_FLOAT_EQ(trophy.Animate(0.3f, 0), 1.3f);
  EXPECT_TRUE(trophy.FlyingCopies().empty());
  Frames(90);
  EXPECT_FALSE(trophy.ShowsCandy());
  EXPECT_EQ(trophy.transform().localPosition(), place);
}

}  // namespace
}  // namespace hud_test
