// Checkpoint positions: the points stored by the section trigger put the
// characters back when the level restarts from its checkpoint; the others
// leave play, except a jailed one.

#include <gtest/gtest.h>

#include "characters/druv.hpp"
#include "engine/core/log.hpp"
#include "game/core/i_command.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "pair_actions_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::Managers;

class Checkpoints : public PairActionsTest {
 protected:
  void Restart() {
    auto& checkpoints = Managers::Get<CheckpointManager>();
    checkpoints.SetCheckpoint();
    ASSERT_TRUE(checkpoints.LoadCheckpoint());
  }
};

TEST_F(Checkpoints, TheStoredPointsPutTheCharactersBack) {
  auto& controller = Controller();
  controller.SetCheckpointCharacter(Weights::Tuxa, {900, 0, 0});
  controller.SetCheckpointCharacter(Weights::Tuxa | Weights::Qub, {1200, 0, 0});
  // A point stored twice keeps the last.
  controller.SetCheckpointCharacter(Weights::Tuxa, {1000, 0, 55});
  Character& tuxa = Get("Tuxa");
  tuxa.HandleMoveRequest(Vector3(300, 30, 0));
  Frames(20);

  engine::log::Capture log;
  Restart();
  EXPECT_TRUE(log.Contains("char load"));
  // The point is the anchor's; the depth is weight + 70 whatever was stored.
  EXPECT_NEAR(tuxa.X(), 1000, 0.01f);
  EXPECT_NEAR(tuxa.Y(), 30, 0.01f);
  EXPECT_FLOAT_EQ(tuxa.Z(), 71);
  EXPECT_TRUE(Idle(tuxa)) << "the walk was dropped";
  Character& tuxaQub = Get("TuxaQub");
  EXPECT_TRUE(tuxaQub.IsActive());
  EXPECT_NEAR(tuxaQub.Y() + tuxaQub.Offset().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(tuxaQub.Z(), 75);
  EXPECT_EQ(tuxaQub.Parent(), &controller.transform());
  EXPECT_FALSE(Get("Druv").IsActive()) << "no point stored: out of play";
  EXPECT_FALSE(Get("Qub").IsActive());
  EXPECT_EQ(SelectedName(), "Tuxa") << "the selection was restored, so it stays";
  EXPECT_TRUE(tuxa.IsSelectedLook());
}

TEST_F(Checkpoints, WhenTheSelectionIsNotRestoredTheFirstActiveCharacterIsSelected) {
  Controller().SetCheckpointCharacter(Weights::Qub, {900, 0, 0});
  Controller().SetCheckpointCharacter(Weights::Druv, {800, 0, 0});
  Restart();
  EXPECT_FALSE(Get("Tuxa").IsActive());
  EXPECT_EQ(SelectedName(), "Druv");
}

TEST_F(Checkpoints, WithNoStoredPointsOnlyAJailedCharacterStaysAndIsSelected) {
  Controller().SetCheckpointCharacter(Weights::Tuxa, {900, 0, 0});
  Controller().ResetCheckpointCharacters();
  EXPECT_TRUE(Controller().CheckpointCharacters().empty());
  Character& qub = Get("Qub");
  qub.SetIsLocked(true);
  Vector3 qubAt = qub.Position();
  Restart();
  EXPECT_FALSE(Get("Tuxa").IsActive());
  EXPECT_FALSE(Get("Druv").IsActive());
  EXPECT_TRUE(qub.IsActive());
  EXPECT_NEAR(qub.X(), qubAt.x, 0.5f) << "a jailed character stays where it is";
  EXPECT_EQ(SelectedName(), "Qub");
}

// What Druv's selection runs (a tutorial hint's command), counted.
class CountingCommand : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  void Execute(const engine::ValueMapPtr&) override { ++runs; }
  int runs = 0;
};

TEST_F(Checkpoints, ASelectionTheRestoreMovesRunsNoSelectionCommand) {
  auto& hint = engine::CreateGameObject("Hint", nullptr)->AddComponent<CountingCommand>();
  auto& druv = dynamic_cast<Druv&>(Get("Druv"));
  druv.TargetCommand = engine::RefTo(hint.transform());
  Controller().SetSelectedCharacter(&druv);
  ASSERT_EQ(hint.runs, 1) << "the player's selection runs it";

  // Druv restored while selected keeps the selection.
  Controller().SetCheckpointCharacter(Weights::Druv, {800, 0, 0});
  Restart();
  EXPECT_EQ(SelectedName(), "Druv");
  EXPECT_TRUE(druv.IsSelectedLook());
  EXPECT_EQ(hint.runs, 1);
  // The selection moved to Druv by the restore.
  Controller().SetSelectedCharacter(&Get("Tuxa"));
  hint.runs = 0;
  Restart();
  EXPECT_EQ(SelectedName(), "Druv");
  EXPECT_EQ(hint.runs, 0);
}

TEST_F(Checkpoints, WithNobodyLeftNothingIsSelected) {
  Restart();
  EXPECT_TRUE(Controller().ActiveCharacters().empty());
  EXPECT_EQ(Controller().SelectedCharacter(), nullptr);
}

}  // namespace
}  // namespace first_level_test
