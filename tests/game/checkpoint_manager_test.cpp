// The checkpoint service and the stateful base behaviour: the per-level
// life of a checkpoint, the state's events, subscription for the object's
// lifetime.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace {

// Tests run in empty scenes, starting in "labFase01", and add their own stateful objects. A scene
// has to be among the names given in SetUp before a test can load it.
class CheckpointTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    UseEmptyScenes({"Splash", "SeletorFasesMundial", "labFase01", "labFase02"});
    ASSERT_TRUE(runtime().LoadSceneNow("labFase01"));
  }

  // The component belongs to the scene, so the returned reference must not be used once the object
  // is destroyed or another scene has taken over.
  template <class T = TrackableBehaviour>
  T& Make(const std::string& name) {
    return runtime().activeScene().CreateObject(name).AddComponent<T>();
  }
};

TEST_F(CheckpointTest, StateChangesAreAnnouncedOnlyWhenTheValueDiffers) {
  auto& door = Make("Door");
  std::vector<int> seen;
  door.StateChanged().Subscribe([&](Assets::Scripts::Core::ITrackable& target, int s) {
    EXPECT_EQ(&target, &door);
    seen.push_back(s);
  });
  // A new object has state 0, so this write changes nothing and stays silent, as does the second
  // write of 1. Of the four writes only two are heard: 1, then 0.
  door.SetState(0);
  door.SetState(1);
  door.SetState(1);
  door.SetState(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(CheckpointTest, LoadRightAfterALevelLoadReturnsFalseAndChangesNothing) {
  auto& door = Make("Door");
  door.SetState(1);
  int loaded = 0;
  checkpoints().CheckpointLoaded.Subscribe([&] { ++loaded; });
  // No checkpoint has been set since the level loaded, so the call does no work at all: no event
  // goes out, and the door keeps its 1 where a restore would have put it back to 0.
  EXPECT_FALSE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(door.State(), 1);
}

TEST_F(CheckpointTest, ADoorOpenedAfterTheCheckpointClosesAgainQuietly) {
  auto& door = Make("Door");
  // Saves the door at 0. The later restore reports through StateLoaded with that value and leaves
  // StateChanged silent, so listeners can tell a restore from a real change.
  checkpoints().SetCheckpoint();
  door.SetState(1);
  int changed = 0;
  std::vector<int> loaded;
  door.StateChanged().Subscribe([&](auto&, int) { ++changed; });
  door.StateLoaded().Subscribe([&](auto&, int s) { loaded.push_back(s); });
  EXPECT_TRUE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(door.State(), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(loaded, std::vector<int>{0});
}

TEST_F(CheckpointTest, ASecondCheckpointOverwritesTheSlotsAndRestartsTheClock) {
  auto& door = Make("Door");
  door.SetState(1);
  checkpoints().SetCheckpoint();
  Step(1.0 / 4);
  door.SetState(2);
  checkpoints().SetCheckpoint();
  // One step of 0.25 s lies before the second checkpoint, hence the lower bound of 0.2. The two
  // steps after it make the 0.5 s expected below.
  const float second = checkpoints().lastCheckpointTime();
  EXPECT_GT(second, 0.2f);
  Step(1.0 / 4);
  Step(1.0 / 4);
  door.SetState(3);
  EXPECT_NEAR(checkpoints().TimeSinceLastCheckpoint(), 0.5f, 1e-4f);
  EXPECT_TRUE(checkpoints().LoadCheckpoint());
  // 2 is the value at the second checkpoint; 1 would mean the first save was kept, and 3 that
  // nothing was restored.
  EXPECT_EQ(door.State(), 2);
  EXPECT_NEAR(checkpoints().TimeSinceLastCheckpoint(), 0.0f, 1e-4f) << "a restore restarts the clock";
}

TEST_F(CheckpointTest, TheCheckpointClockStandsStillWhileTheGameIsPaused) {
  checkpoints().SetCheckpoint();
  // At scale 0 the two steps add no game time. A clock based on real or unscaled time would show
  // 0.5 at the end.
  engine::Time::SetTimeScale(0);
  Step(1.0 / 4);
  Step(1.0 / 4);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(checkpoints().TimeSinceLastCheckpoint(), 0.0f, 1e-4f);
}

TEST_F(CheckpointTest, ReloadingTheLevelForgetsTheCheckpoint) {
  Make("Door");
  checkpoints().SetCheckpoint();
  levels().ReloadLevel();
  // ReloadLevel only asks for the load; the scene is replaced during this step. Objects made
  // before it are gone afterwards, which is why a new door is created below.
  Step();
  EXPECT_EQ(runtime().activeScene().name(), "labFase01");
  EXPECT_FALSE(checkpoints().hasSetCheckpoint());
  EXPECT_FALSE(checkpoints().LoadCheckpoint());
  auto& fresh = Make("Door");
  fresh.SetState(1);
  checkpoints().SetCheckpoint();
  EXPECT_TRUE(checkpoints().LoadCheckpoint());
}

// The load is asked for, then (still in that frame, the old scene still
// running) something sets a checkpoint: it belongs to the old level.
TEST_F(CheckpointTest, ACheckpointSetWhileTheOldSceneStillRunsDoesNotSurviveTheLoad) {
  auto& old = Make("Door");
  old.SetState(1);
  levels().LoadLevel("labFase02");
  checkpoints().SetCheckpoint();
  // The late checkpoint does take effect on the old scene, whose door stores its 1. What must not
  // carry over is the service's own record that a checkpoint exists.
  EXPECT_EQ(old.CheckpointState(), 1);
  Step();
  ASSERT_EQ(runtime().activeScene().name(), "labFase02");
  auto& door = Make("Door");
  door.SetState(5);
  int loaded = 0;
  checkpoints().CheckpointLoaded.Subscribe([&] { ++loaded; });
  EXPECT_FALSE(checkpoints().hasSetCheckpoint());
  EXPECT_FALSE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(loaded, 0);
  // Had the old checkpoint survived, the new door, which was never saved, would have been set back
  // from 5.
  EXPECT_EQ(door.State(), 5);
  EXPECT_NEAR(checkpoints().TimeSinceLastCheckpoint(), 0.0f, 1e-4f);
}

// A scene swapped in without LevelManager (the splash's change of scene)
// starts without a checkpoint too.
TEST_F(CheckpointTest, AnySceneSwapForgetsTheCheckpoint) {
  checkpoints().SetCheckpoint();
  // This swaps the scene at once, with no step needed and without going through the level service.
  ASSERT_TRUE(runtime().LoadSceneNow("labFase02"));
  EXPECT_FALSE(checkpoints().LoadCheckpoint());
}

TEST_F(CheckpointTest, DestroyedObjectsAreUnsubscribed) {
  auto& door = Make("Door");
  auto& other = Make("Other");
  // Counted while both objects exist, so that the checks below need no fixed number of
  // subscribers.
  const std::size_t subscribed = checkpoints().CheckpointSet.size();
  engine::Destroy(&door.gameObject());
  Step();
  // Each object subscribes to both events and must leave both. A handler left behind would be
  // called on a destroyed object at the next checkpoint.
  EXPECT_EQ(checkpoints().CheckpointSet.size(), subscribed - 1);
  EXPECT_EQ(checkpoints().CheckpointLoaded.size(), subscribed - 1);
  other.SetState(2);
  checkpoints().SetCheckpoint();
  other.SetState(0);
  EXPECT_TRUE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(other.State(), 2);
}

// Saves normally and fails only when restored, so the checkpoint itself goes through.
class Failing : public TrackableBehaviour {
 public:
  void LoadState() override { throw std::runtime_error("jammed"); }
};

TEST_F(CheckpointTest, OneObjectFailingItsRestoreDoesNotLeaveTheOthersUnrestored) {
  auto& first = Make("First");
  // Created between the other two so that there is a subscriber on each side of the failure; the
  // one created last shows that the restore goes on after the exception.
  Make<Failing>("Jammed");
  auto& last = Make("Last");
  checkpoints().SetCheckpoint();
  first.SetState(1);
  last.SetState(1);
  engine::log::Capture log;
  // The restore still counts as done and returns true; the failure shows only in the log, under
  // the object's name.
  EXPECT_TRUE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(first.State(), 0);
  EXPECT_EQ(last.State(), 0);
  EXPECT_TRUE(log.Contains("LoadState of Jammed")) << testing::PrintToString(log.Texts());
}

TEST_F(CheckpointTest, AnInactiveObjectSubscribesWhenItIsFirstActivated) {
  engine::GameObject& object = runtime().activeScene().CreateObject("Late");
  // Switched off before the component is added, because on an active object the component would
  // subscribe straight away and the test would have nothing to see.
  object.SetActive(false);
  auto& late = object.AddComponent<TrackableBehaviour>();
  const std::size_t before = checkpoints().CheckpointSet.size();
  object.SetActive(true);
  EXPECT_EQ(checkpoints().CheckpointSet.size(), before + 1);
  // Switching the object off does not end its subscription and switching it on again does not add
  // a second one, so it is saved once per checkpoint.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(checkpoints().CheckpointSet.size(), before + 1) << "subscribed once";
  late.SetState(3);
  checkpoints().SetCheckpoint();
  late.SetState(1);
  checkpoints().LoadCheckpoint();
  EXPECT_EQ(late.State(), 3);
}

}  // namespace
}  // namespace game_core_test
