// Hand switches, crates, the claw's grab and ladders: reach, what each
// hands the object, how each ends, and requests refused while busy.

#include <memory>

#include "characters/qub.hpp"
#include "characters/states/character_being_grabbed.hpp"
#include "characters/states/character_falling.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/qub_swallowing_crate.hpp"
#include "characters/states/tuxa_activating_hand_switch.hpp"
#include "characters/states/tuxa_climbing.hpp"
#include "characters/tuxa.hpp"
#include "engine/physics/rigidbody.hpp"
#include "interaction_doubles.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;
using Assets::Scripts::Model::InteractionClasses;
using engine::Vector3;

// Drives Tuxa and Qub through their interaction states on the loaded test level and checks which
// state is on top after each step. A state is entered in one of two ways: by a request such as
// HandleInteractRequest or HandleGrab, which walks the character there first, or by SetState or
// PushState with a state built in the test, which starts from where the character stands and so
// tests reach alone. FakeSwitch plays both hand switch and crate, and its calls list shows whether
// the object was operated and with what. FramesUntil returns quietly when its limit passes, so the
// checks after a wait are what catch a timeout.
class ObjectsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settle();
  }
  // Puts the body at (0, 30), which brings her feet anchor to (0, 0), so the spots and ladder ends
  // below read as offsets from her feet. Her depth is kept.
  Tuxa& PlacedTuxa() {
    auto& tuxa = Get<Tuxa>("Tuxa");
    tuxa.SetPosition({0, 30, tuxa.Z()});
    return tuxa;
  }
  static bool LockedVertically(Character& c) {
    return engine::HasAll(c.Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY);
  }
};

TEST_F(ObjectsTest, HandSwitchIsCrankedOnceAndTheClipsEndFreesTuxa) {
  auto& tuxa = Get<Tuxa>("Tuxa");
  AddClip(tuxa, "UsaManivela", 6, 10);  // 0.6 s
  // The object (x 150) and its interaction point (x 140) differ, so the position check below tells
  // which of the two she works from.
  auto& crank = MakeSwitch({150, 10, 0}, {140, 0, 0}, InteractionClasses::HandSwitch);
  crank.direction = 1;
  tuxa.HandleInteractRequest(crank);
  ASSERT_TRUE(TopIs<CharacterWalking>(tuxa));
  FramesUntil([&] { return TopIs<TuxaActivatingHandSwitch>(tuxa); });
  ASSERT_EQ(crank.calls.size(), 1u);
  EXPECT_TRUE(crank.calls[0].IsNone());
  Frames(1);  // she works from the interaction point
  EXPECT_EQ(tuxa.X(), 140.0f);
  EXPECT_EQ(tuxa.Direction(), 1);
  // Busy while cranking.
  tuxa.HandleMoveRequest(Vector3(0, 30, 0));
  EXPECT_TRUE(TopIs<TuxaActivatingHandSwitch>(tuxa));
  int n = FramesUntil([&] { return TopIs<CharacterStandingStill>(tuxa); }, 120);
  // Six frames at 10 fps last 0.6 s, or 36 frames at 60 a second, one of which has already run;
  // the range leaves room for the frames on which states change.
  EXPECT_GE(n, 30);
  EXPECT_LE(n, 40);
  EXPECT_EQ(crank.calls.size(), 1u);
}

TEST_F(ObjectsTest, ARefusedHandSwitchSendsTuxaToTheSwitchItselfAndOneOutOfReachIsLeftAlone) {
  Tuxa& tuxa = PlacedTuxa();
  auto& stiff = MakeSwitch({60, 10, 0}, {5, 0, 0}, InteractionClasses::HandSwitch);
  stiff.accept = false;
  tuxa.SetState(std::make_shared<TuxaActivatingHandSwitch>(tuxa, stiff));
  ASSERT_TRUE(TopIs<CharacterWalking>(tuxa));
  auto* walk = dynamic_cast<CharacterWalking*>(tuxa.PeekState().get());
  // The destination is the object's own x, 60, and not its interaction point's, 5. The walk has no
  // next state, so arriving does not try the refused switch again.
  EXPECT_EQ(walk->Destination().x, 60.0f);
  EXPECT_TRUE(walk->IsInterruptable());
  EXPECT_EQ(walk->NextState(), nullptr);

  tuxa.ResetState();
  PlacedTuxa();
  // The spot is 31 above her feet anchor, which is too far, so Interact must not be called at all.
  auto& high = MakeSwitch({0, 40, 0}, {0, 31, 0}, InteractionClasses::HandSwitch);
  tuxa.SetState(std::make_shared<TuxaActivatingHandSwitch>(tuxa, high));
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_TRUE(high.calls.empty());
}

TEST_F(ObjectsTest, CrateReachIsTwentyFromTheBodyAndTheCrateGetsQubsPosition) {
  auto& qub = Get<Qub>("Qub");
  struct Case {
    float dy;
    bool swallows;
  };
  // The limit is inclusive and counts from the body's y of 25: a spot at 45 is in reach, one at 46
  // is not.
  for (Case c : {Case{20, true}, Case{-20, true}, Case{21, false}, Case{-25, false}}) {
    SCOPED_TRACE(c.dy);
    // Each case starts from the exact position again, with no frames run before the state is set,
    // so the position handed to the crate can be compared exactly.
    PlaceOnFoot(qub, {300, 25, qub.Z()});
    auto& crate = MakeSwitch({310, 25, 0}, {305, 25 + c.dy, 0}, InteractionClasses::Crate);
    qub.SetState(std::make_shared<QubSwallowingCrate>(qub, crate));
    ASSERT_EQ(crate.calls.size(), c.swallows ? 1u : 0u);
    if (c.swallows) {
      EXPECT_EQ(crate.calls[0].As<Vector3>(), Vector3(300, 25, qub.Z()));
    }
    // A swallow lasts Qub's gulp; one out of reach ends at once.
    if (c.swallows) {
      // A timeout returns 91, one more than the limit, so this bound fails if the swallow never
      // ends.
      EXPECT_LE(FramesUntil([&] { return TopIs<CharacterStandingStill>(qub); }, 90), 90);
    }
    EXPECT_TRUE(TopIs<CharacterStandingStill>(qub));
  }
}

TEST_F(ObjectsTest, ATappedCrateIsWalkedToAndSwallowedOverTheClip) {
  auto& qub = Get<Qub>("Qub");
  PlaceOnFoot(qub, {300, 25, qub.Z()});
  Settle();
  AddClip(qub, "EngoleCaixa", 3, 10);
  // The spot takes Qub's settled height, which keeps it in vertical reach once he has walked to x
  // 400.
  auto& crate = MakeSwitch({420, 20, 0}, {400, qub.Y(), 0}, InteractionClasses::Crate);
  qub.HandleInteractRequest(crate);
  FramesUntil([&] { return TopIs<QubSwallowingCrate>(qub); });
  EXPECT_EQ(crate.calls.size(), 1u);
  Frames(1);  // he swallows from the interaction point
  EXPECT_EQ(qub.X(), 400.0f);
  EXPECT_FALSE(qub.PeekState()->IsInterruptable());
  FramesUntil([&] { return TopIs<CharacterStandingStill>(qub); }, 60);
  EXPECT_TRUE(TopIs<CharacterStandingStill>(qub));
}

TEST_F(ObjectsTest, AGrabbedCharacterTakesNoRequestAndDoesNotFallUntilTheClawResetsIt) {
  Character& tuxa = Get("Tuxa");
  tuxa.HandleGrab(Vector3(60, tuxa.Y(), 0));
  ASSERT_TRUE(TopIs<CharacterWalking>(tuxa));
  tuxa.HandleMoveRequest(Vector3(-100, tuxa.Y(), 0));
  EXPECT_TRUE(TopIs<CharacterWalking>(tuxa));  // the walk to the claw is not interruptable
  FramesUntil([&] { return TopIs<CharacterBeingGrabbed>(tuxa); });
  // Stops here if the wait above ran out, as the refusals below mean nothing unless the grab has
  // begun.
  ASSERT_TRUE(TopIs<CharacterBeingGrabbed>(tuxa));

  tuxa.HandleMoveRequest(Vector3(-100, tuxa.Y(), 0));
  tuxa.StandStill();
  tuxa.HandleFalling();
  EXPECT_TRUE(TopIs<CharacterBeingGrabbed>(tuxa));
  EXPECT_TRUE(tuxa.Grouping() == false);

  tuxa.ResetState();
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
}

TEST_F(ObjectsTest, TuxaClimbsALadderFromItsFootToItsTopAndHandsBack) {
  Tuxa& tuxa = PlacedTuxa();
  // Kept to show at the end that the climb gives back the constraints it found, not just that it
  // lifts its own lock.
  auto before = tuxa.Body()->constraints();
  // Feet anchor at (0, 0); a ladder from (5, 0) to (5, 100).
  auto climb = std::make_shared<TuxaClimbing>(tuxa, Vector3(5, 0, 0), Vector3(5, 100, 0), nullptr, false);
  tuxa.SetState(climb);
  ASSERT_TRUE(TopIs<TuxaClimbing>(tuxa));
  EXPECT_TRUE(climb->IsClimbing());
  EXPECT_TRUE(LockedVertically(tuxa));
  tuxa.HandleMoveRequest(Vector3(300, 30, 0));
  EXPECT_TRUE(TopIs<TuxaClimbing>(tuxa));
  Frames(1);
  EXPECT_NEAR(tuxa.Y(), 30 + 100.0 / 60.0, 1e-3);  // at her walking speed
  int n = FramesUntil([&] { return !TopIs<TuxaClimbing>(tuxa); }, 200);
  // A climb of 100 units at 100 units a second takes 60 frames, and one was run above, which
  // leaves 59.
  EXPECT_NEAR(n, 59, 1);
  EXPECT_TRUE(TopIs<CharacterStandingStill>(tuxa));
  EXPECT_NEAR(tuxa.Y() + tuxa.Offset().y, 100.0f, 1e-3);
  EXPECT_EQ(tuxa.Body()->constraints(), before);

  // From the top, the same ladder goes down.
  auto down = std::make_shared<TuxaClimbing>(tuxa, Vector3(5, 0, 0), Vector3(5, 100, 0), nullptr, false);
  tuxa.SetState(down);
  // The ends are passed in the same order as before; with her feet now at y 100, the climb picks
  // down and heads for y 0.
  EXPECT_EQ(down->ClimbDirection(), Vector3::down());
  EXPECT_EQ(down->Destination().y, 0.0f);
}

TEST_F(ObjectsTest, ALadderStartedAwayFromItsFootHandsOverAtOnceUnlessItWaitsForTheWalk) {
  Tuxa& tuxa = PlacedTuxa();
  auto next = std::make_shared<CharacterWalking>(tuxa, Vector3(80, 30, 0), WalkOptions{});
  // The ladder stands 25 to the side of her feet, out of reach, and the last argument is false, so
  // the climb gives way to the next state within SetState, before a frame runs.
  tuxa.SetState(std::make_shared<TuxaClimbing>(tuxa, Vector3(25, 0, 0), Vector3(25, 100, 0), next, false));
  EXPECT_EQ(tuxa.PeekState(), next);

  tuxa.ResetState();
  PlacedTuxa();
  auto waiting = std::make_shared<TuxaClimbing>(tuxa, Vector3(40, 0, 0), Vector3(40, 100, 0), nullptr, true);
  // The climb has to be pushed before the walk so that it lies beneath it: when the walk pops
  // itself on arrival at x 40, the climb is on top again.
  tuxa.PushState(waiting);
  tuxa.PushState(std::make_shared<CharacterWalking>(tuxa, Vector3(40, 30, 0), WalkOptions{.popOnArrive = true}));
  EXPECT_FALSE(waiting->IsClimbing());
  FramesUntil([&] { return TopIs<TuxaClimbing>(tuxa); });
  // The walk's pop began the climb again, now at the foot.
  EXPECT_TRUE(waiting->IsClimbing());
  EXPECT_FALSE(waiting->IsInterruptable());
}

}  // namespace
}  // namespace characters_test
