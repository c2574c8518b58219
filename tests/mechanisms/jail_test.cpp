// The jail: Druv held in a cage that a lever opens, what a locked character
// can no longer do, the cage's state and its answers, checkpoints; an empty
// cage and one open from the start.

#include <gtest/gtest.h>

#include <vector>

#include "crates_scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/jail/jail_controller.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

namespace mechanisms_test {
namespace {

using JailState = JailController::JailState;

// The tests play the jail_yard scene, in which one cage holds Druv, one is empty and one starts
// open. They work a cage through its lever or by direct commands, then check its state and sprite
// together with what the prisoner may do: move, fall, be tapped or be climbed. State 0 is closed
// and 1 is opened. The scene runs ten frames first, so the cages have already taken hold of their
// prisoners, or let them go, when a test begins.
class JailTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load("jail_yard");
    Frames(10);
  }
  static JailController& Jail(const std::string& name = "Jaula") { return *Object(name).GetComponent<JailController>(); }
  static CharactersController& Controller() {
    return *Object("Controllers/CharactersController").GetComponent<CharactersController>();
  }
  // HandleClick works in screen coordinates, so the world point is projected through the main
  // camera first and its depth dropped.
  static void TapWorld(Vector3 world) {
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    Controller().HandleClick({screen.x, screen.y, 0});
  }
  bool GroupButtonShown(Character& c) {
    // A response that was never created counts as not shown. Using find keeps the query from
    // adding an entry to the map.
    auto it = c.skillResponses.find(Assets::Scripts::Model::Skill::ClimbDruv);
    return it != c.skillResponses.end() && it->second.IsShown();
  }
  // Works the lever rather than the cage, then waits 0.35 s and two frames, after which callers
  // expect the cage to have moved.
  void OpenWithTheLever() {
    Object("Alavanca").GetComponent<SwitchControllerBase>()->Interact(engine::Value());
    Frames(FramesFor(0.35) + 2);
  }
  // Changes and loads go to separate lists, so a test can tell a command from a restore. Nothing
  // raised before this call is recorded.
  void WatchStates(JailController& j) {
    j.StateChanged().Subscribe([this](auto&, int s) { changed.push_back(s); });
    j.StateLoaded().Subscribe([this](auto&, int s) { loaded.push_back(s); });
  }
  std::vector<int> changed, loaded;
};

TEST_F(JailTest, DruvIsHeldAtTheLockUntilTheLeverOpensTheCage) {
  Character& druv = Hero("Druv");
  JailController& jail = Jail();
  const Vector3 lock = jail.lockPosition;
  EXPECT_TRUE(druv.IsLocked());
  EXPECT_FALSE(druv.UseGravity());
  // Moved 80 across and 40 up, Druv must be back at the lock after one frame: the cage holds the
  // position and does not merely set it once.
  druv.SetPosition(lock + Vector3(80, 40, 0));
  Frames(1);
  EXPECT_NEAR(druv.X(), lock.x, 0.01f) << "pinned";
  EXPECT_NEAR(druv.Y(), lock.y, 0.01f);
  EXPECT_EQ(jail.sprite->CurrentSpriteName(), JailController::kClosedSprite);

  WatchStates(jail);
  OpenWithTheLever();
  EXPECT_EQ(jail.currentState, JailState::Opened);
  EXPECT_EQ(changed, std::vector<int>{1});
  EXPECT_EQ(jail.sprite->CurrentSpriteName(), JailController::kOpenedSprite);
  EXPECT_FALSE(jail.Target) << "the cage is empty";
  EXPECT_FALSE(druv.IsLocked());
  EXPECT_TRUE(druv.UseGravity());
  EXPECT_FLOAT_EQ(druv.Z(), druv.RestingDepth()) << "back at its own depth";
  Frames(FramesFor(1.5));
  // The distance is taken without its sign, so a jump to either side passes.
  EXPECT_GT(std::abs(druv.X() - lock.x), 50.0f) << "Druv jumped out";
  EXPECT_NEAR(druv.Y(), 36.5f, 3.0f) << "onto the floor";
}

TEST_F(JailTest, ALockedCharacterIsNeitherSelectedByATapNorOfferedAPairAction) {
  Character& druv = Hero("Druv");
  Character& tuxa = Hero("Tuxa");
  // Tuxa has to be the selected one at the start, or an ignored tap on Druv would prove nothing.
  ASSERT_EQ(Controller().SelectedCharacter(), &tuxa);
  Frames(2);
  EXPECT_FALSE(GroupButtonShown(druv)) << "Tuxa cannot climb a jailed Druv";
  TapWorld(druv.Position());
  Frames(2);
  EXPECT_EQ(Controller().SelectedCharacter(), &tuxa) << "the tap does not select the prisoner";

  OpenWithTheLever();
  Frames(FramesFor(1.5));
  // The same button query and the same tap now succeed, which shows that the refusals above came
  // from the lock and not from a tap that missed.
  EXPECT_TRUE(GroupButtonShown(druv)) << "free, Druv can be climbed again";
  TapWorld(druv.Position());
  Frames(2);
  EXPECT_EQ(Controller().SelectedCharacter(), &druv);
}

TEST_F(JailTest, EveryCommandTogglesTheCageAndIsAnsweredAtOnce) {
  JailController& empty = Jail("JaulaVazia");
  WatchStates(empty);
  int answers = 0;
  // One package serves the first and third commands. The null command between them carries no
  // callback, so the answers go from 1 to 2 over three moves.
  auto package = std::make_shared<engine::ValueMap>();
  package->Set(std::string(CommandPackageKeys::State), engine::Value(false));
  package->Set(std::string(CommandPackageKeys::OnComplete),
               engine::Value(engine::Callback::Make([&](const engine::Value&) { ++answers; })));
  empty.Execute(package);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(empty.currentState, JailState::Opened) << "\"state\" false still toggles";
  empty.Execute(nullptr);
  EXPECT_EQ(empty.currentState, JailState::Closed);
  empty.Execute(package);
  EXPECT_EQ(answers, 2);
  // Closed to opened, back to closed, and opened again, without waiting a frame between commands.
  EXPECT_EQ(changed, (std::vector<int>{1, 0, 1})) << "an empty cage's state follows every move";
  EXPECT_EQ(empty.sprite->CurrentSpriteName(), JailController::kOpenedSprite);
}

TEST_F(JailTest, ACageOpenFromTheStartReleasesItsPrisoner) {
  JailController& open = Jail("JaulaAberta");
  // No command has been sent; the setup frames alone bring the cage to this state and free the
  // box.
  EXPECT_EQ(open.currentState, JailState::Opened);
  EXPECT_FALSE(open.Target);
  auto& box = Object("Caixote");
  EXPECT_TRUE(box.GetComponent<engine::Rigidbody>()->useGravity());
  Frames(FramesFor(1.0));
  EXPECT_LT(box.transform().position().y, 40.0f) << "it fell to the floor";
}

TEST_F(JailTest, ACheckpointTakenWhileHeldLocksThePrisonerInAgainAtTheRestore) {
  Character& druv = Hero("Druv");
  JailController& jail = Jail();
  // Saved while Druv is still locked in, and before the watchers are attached, so the lists hold
  // just what follows the save.
  Save();
  WatchStates(jail);
  OpenWithTheLever();
  // Time for Druv to leave the cage, so the restore has to bring the prisoner back as well as
  // close the door.
  Frames(FramesFor(1.5));
  ASSERT_FALSE(druv.IsLocked());
  Restore();
  Frames(1);
  EXPECT_EQ(jail.currentState, JailState::Closed);
  EXPECT_EQ(jail.sprite->CurrentSpriteName(), JailController::kClosedSprite);
  EXPECT_TRUE(druv.IsLocked());
  EXPECT_TRUE(druv.IsActive());
  EXPECT_FALSE(druv.UseGravity());
  EXPECT_NEAR(druv.X(), jail.lockPosition.x, 0.01f);
  EXPECT_NEAR(druv.Y(), jail.lockPosition.y, 0.01f);
  // The single 1 is from the lever. The restore to closed appears only in the loaded list, as 0.
  EXPECT_EQ(changed, std::vector<int>{1}) << "the restore raises no StateChanged";
  EXPECT_EQ(loaded, std::vector<int>{0});
  TapWorld(druv.Position());
  Frames(2);
  EXPECT_NE(Controller().SelectedCharacter(), &druv) << "unselectable again";

  // A second throw has to open the cage, so the restore must leave both the lever and the hold on
  // Druv in working order.
  OpenWithTheLever();
  EXPECT_FALSE(druv.IsLocked()) << "and the lever lets it out again";
}

}  // namespace
}  // namespace mechanisms_test
