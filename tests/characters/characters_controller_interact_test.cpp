// The characters controller's other ways to an interactive object: who is
// operating one (pressure buttons ask), and operating what lies at the
// selected character's own position.

#include <gtest/gtest.h>

#include <memory>

#include "characters/states/i_character_state.hpp"
#include "characters/states/i_interact_state.hpp"
#include "characters_controller_doubles.hpp"
#include "first_level_fixture.hpp"

namespace first_level_test {
namespace {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

// A state working on one interactive object until it is replaced.
class OperatingState : public CS::ICharacterState, public CS::IInteractState {
 public:
  explicit OperatingState(engine::Ref<Assets::Scripts::Core::IInteract> target) : target_(std::move(target)) {}
  bool IsInterruptable() const override { return true; }
  void Update() override {}
  void Begin() override {}
  void End() override {}
  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const override { return target_; }

 private:
  engine::Ref<Assets::Scripts::Core::IInteract> target_;
};

class Interacting : public FirstLevelTest {
 protected:
  void SetUp() override {
    // The base set-up loads the scene, so it has to come before any frame runs. The 30 frames that
    // follow carry the level past the first selection at 0.1 s, so each test begins with Tuxa
    // selected.
    FirstLevelTest::SetUp();
    StartPlaying();
  }
  FakeInteract& CrateAt(Vector3 at, float spotX) {
    auto& object = TapTarget("Crate", "Default", at);
    auto spot = engine::CreateGameObject("Spot", &object.transform());
    // Placed in world units after parenting, so the spot's x is independent of the crate's: a
    // crate at x 200 can send its user to 400. The child must be called "Spot", the name
    // FakeInteract looks up.
    spot->transform().SetPosition({spotX, 32, at.z});
    return object.AddComponent<FakeInteract>();
  }
};

TEST_F(Interacting, TheCharacterOperatingAnObjectIsTheOneWhoseTopStateWorksOnIt) {
  auto& crate = CrateAt({900, 300, 60}, 900);
  auto& other = CrateAt({1200, 300, 60}, 1200);
  // The state holds the interface, so the reference to the concrete fake is converted once here.
  auto crateRef = engine::RefTo(crate).As<Assets::Scripts::Core::IInteract>();
  EXPECT_EQ(Controller().GetCharacterInteractingWith(crate), nullptr);
  Get("Druv").SetState(std::make_shared<OperatingState>(crateRef));
  EXPECT_EQ(Controller().GetCharacterInteractingWith(crate), &Get("Druv"));
  // The answer depends on which object the state returns, not merely on someone being busy.
  EXPECT_EQ(Controller().GetCharacterInteractingWith(other), nullptr);
  Get("Druv").SetIsActive(false);
  EXPECT_EQ(Controller().GetCharacterInteractingWith(crate), nullptr) << "only active characters count";
}

TEST_F(Interacting, TryHandleInteractOperatesWhatLiesAtTheSelectedCharacter) {
  // Tuxa stands near x 200, so a crate at 900 is out of her place and its spot is never asked for.
  auto& far = CrateAt({900, 300, 60}, 900);
  Controller().TryHandleInteract();
  EXPECT_EQ(far.asked, 0) << "nothing at Tuxa's place";
  // A crate straight behind Tuxa, along the depth axis.
  auto& here = CrateAt({Get("Tuxa").X(), Get("Tuxa").Y(), 90}, 400);
  Controller().TryHandleInteract();
  EXPECT_EQ(here.asked, 1);
  // 300 frames are 5 s, enough for the 200 units from her place to the spot; ending at 400 shows
  // she walked to the spot rather than stayed at the crate.
  Frames(300);
  EXPECT_NEAR(Get("Tuxa").X(), 400, 5);
}

TEST_F(Interacting, HandleAxisWalksTheSelectedCharacterThatWay) {
  Controller().HandleAxis(1);
  // One second of walking must bring her more than 20 units to the right of her start at 200,
  // while Druv, who is not selected, keeps his place.
  Frames(60);
  EXPECT_GT(Get("Tuxa").X(), 220);
  EXPECT_NEAR(Get("Druv").X(), 450, 1);
}

}  // namespace
}  // namespace first_level_test
