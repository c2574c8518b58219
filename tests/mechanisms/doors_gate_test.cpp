// The sluice gate: its reach and collider in both states, actions, the
// "@onComplete" answer (also when a motion is cut short), a feedback lever,
// checkpoints.

#include <gtest/gtest.h>

#include "doors_scene.hpp"
#include "mechanisms/machines/doors/gate_controller.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"

namespace mechanisms_test {
namespace {

using GateStates = GateController::States;
using SwitchStates = SwitchControllerBase::SwitchStates;

// Builds a sluice gate in code with the children it looks up, sends it command packages, runs
// frames and checks layout, published state, sounds and answers. Gate() runs one frame before it
// subscribes log_, so the log holds what happens after start-up. Each call also points collider_
// at the newest gate's collider, which the tests hand to Shape(). A motion lasts two seconds, 120
// frames, and the new state is published at its end. In the numbers compared here Open is 0 and
// Closed is 1.
class GateTest : public DoorsSceneTest {
 protected:
  static constexpr float kReach = 300;  // the local x of "Closed"
  static constexpr float kEdge = engine::SpriteCollection::kDefaultFrameSize;

  GateController& Gate(GateStates initial = GateStates::Closed) {
    engine::GameObject& g = Create("Gate");
    Child(g, "Closed", {kReach, 0, 0});
    auto& platform = Child(g, "Platform").AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled);
    platform.SetDimensions({50, 40});
    Child(g, "Edge", {50, 5, 2}).AddComponent<engine::Sprite>();
    Child(g, "Cover");
    collider_ = &g.AddComponent<engine::BoxCollider>();
    // The width of 100 and the centre at x 0 are starting values that the gate's layout replaces;
    // the height of 40 has to come through unchanged.
    collider_->SetSize({100, 40, 40});
    collider_->SetCenter({0, 3, 0});
    auto& gate = g.AddComponent<GateController>();
    gate.InitialState = initial;
    gate.MoveSound = "Comporta";
    gate.StopSound = "Batida";
    Frames(1);
    log_.Watch(gate);
    return gate;
  }
  // Platform width, edge x, collider width and centre x.
  static std::array<float, 4> Shape(const GateController& gate, const engine::BoxCollider& box) {
    // The collider spans platform and edge together: closed, it is 300 wide and centred at 150,
    // while the platform stops one edge width short of 300.
    return {gate.platform->dimensions().x, gate.edge->transform().localPosition().x, box.size().x, box.center().x};
  }
  // A null action leaves the "Action" key out but still asks for an answer. The callback holds a
  // pointer to f, so f must stay alive and in place until the answer has come.
  static engine::ValueMapPtr Action(const Feedback& f, const char* action) {
    return action ? WithFeedback(f, {{"Action", engine::Value(action)}}) : WithFeedback(f);
  }

  engine::BoxCollider* collider_ = nullptr;
  StateLog log_;
};

TEST_F(GateTest, StartUpLaysTheGateOutAtOnce) {
  struct Case {
    GateStates initial;
    std::array<float, 4> shape;
  };
  for (const Case& c : {Case{GateStates::Closed, {kReach - kEdge, kReach - kEdge, kReach, kReach / 2}},
                        Case{GateStates::Open, {0, 0, kEdge, kEdge / 2}}}) {
    SCOPED_TRACE(static_cast<int>(c.initial));
    GateController& gate = Gate(c.initial);
    EXPECT_FLOAT_EQ(gate.edgeWidth, kEdge);
    EXPECT_FLOAT_EQ(gate.cover->localPosition().x, kEdge);
    EXPECT_EQ(Shape(gate, *collider_), c.shape);
    EXPECT_FLOAT_EQ(gate.edge->transform().localPosition().y, 5) << "the edge keeps its height and depth";
    EXPECT_FLOAT_EQ(gate.platform->dimensions().y, 40);
    EXPECT_EQ(collider_->size().y, 40);
    EXPECT_EQ(gate.State(), static_cast<int>(c.initial));
    EXPECT_EQ(Started("Comporta") + Started("Batida"), 0);
    // From here collider_ points into a destroyed gate until the next Gate() call sets it again.
    engine::Destroy(&gate.gameObject());
    Frames(1);
  }
}

TEST_F(GateTest, EveryActionTogglesAndAnswersAtTheEndOfTheMotion) {
  GateController& gate = Gate(GateStates::Closed);
  int expected = 0;
  // The cast gives the list a single element type; a bare nullptr beside string literals would not
  // compile.
  for (const char* action : {"Cycle", "Open sesame", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(action ? action : "no Action");
    Feedback f;
    gate.Execute(Action(f, action));
    // After 118 frames the motion is still running; three more make 121, just past its end at 120.
    // Answer and new state both have to fall in that gap.
    Frames(kTwoSeconds - 2);
    EXPECT_EQ(f.answers, 0);
    EXPECT_NE(gate.State(), expected);
    Frames(3);
    EXPECT_EQ(f.answers, 1);
    EXPECT_EQ(gate.State(), expected);
    expected = 1 - expected;
  }
  EXPECT_EQ(Started("Comporta"), 3);
  EXPECT_EQ(Started("Batida"), 3);
  EXPECT_EQ(log_.changed, (std::vector<int>{0, 1, 0}));

  // Only a package moves the gate.
  gate.Execute(nullptr);
  // Time for a full motion: had the null command started one, the state would read 1 by now.
  Frames(kTwoSeconds + 1);
  EXPECT_EQ(gate.State(), 0);
  EXPECT_EQ(Started("Comporta"), 3);
}

TEST_F(GateTest, AMotionCutShortAnswersItsCommandOnce) {
  GateController& gate = Gate(GateStates::Open);
  Checkpoints().SetCheckpoint();
  Feedback first, second, third;
  gate.Execute(Action(first, "Cycle"));
  // A quarter of the motion, so the next command meets the gate midway.
  Frames(30);
  gate.Execute(Action(second, "Cycle"));
  EXPECT_EQ(first.answers, 1) << "replaced";
  Frames(30);
  gate.Execute(Action(third, "Cycle"));
  EXPECT_EQ(second.answers, 1);
  Frames(30);
  Checkpoints().LoadCheckpoint();
  EXPECT_EQ(third.answers, 1) << "cut short by the restore";
  // The checkpoint was taken with the gate at rest and Open; the restore lays that shape out
  // within the call, with no frame run.
  EXPECT_EQ(Shape(gate, *collider_), (std::array<float, 4>{0, 0, kEdge, kEdge / 2}));
  EXPECT_TRUE(gate.moveAO.IsEmpty());
  EXPECT_EQ(log_.loaded, std::vector<int>{0});
  EXPECT_TRUE(log_.changed.empty());
  // A motion that survived the restore would end within these frames, adding an answer and a stop
  // sound.
  Frames(kTwoSeconds);
  EXPECT_EQ(first.answers + second.answers + third.answers, 3) << "and never twice";
  EXPECT_EQ(Started("Batida"), 0);
}

TEST_F(GateTest, AFeedbackLeverSpringsBackWhenTheGateHasMoved) {
  GateController& gate = Gate(GateStates::Closed);
  auto& lever = MakeSwitch<AirportSwitchController>(
      "Lever", {"InteractPosition", "ActivatedLeaverTransform", "DeactivatedLeaverTransform", "Manopla", "LuzSpirte",
                "LuzSpirte/LuzAura"});
  lever.DeactivateOnFeedback = true;
  lever.Target = engine::RefTo(gate.transform());
  Frames(1);
  lever.Interact(engine::Value());
  Frames(kDelayFrames + 1);
  EXPECT_EQ(lever.currentState, SwitchStates::Activated);
  EXPECT_FALSE(lever.Interact(engine::Value())) << "locked while it waits";
  Frames(kTwoSeconds);
  EXPECT_EQ(gate.State(), 0);
  EXPECT_EQ(lever.currentState, SwitchStates::Deactivated) << "released by the gate's answer";
  EXPECT_TRUE(lever.Interact(engine::Value()));
}

TEST_F(GateTest, IgnoringCheckpointsSavesTheInitialState) {
  GateController& gate = Gate(GateStates::Closed);
  Feedback f;
  gate.Execute(WithFeedback(f, {{"@ignoreCheckpoint", engine::Value(true)}}));
  Frames(kTwoSeconds + 1);
  Checkpoints().SetCheckpoint();
  // The package kept its motion out of the checkpoint: the gate now stands Open (0), yet the saved
  // value is still the initial Closed (1).
  EXPECT_EQ(gate.cpState, 1);
  EXPECT_EQ(gate.CheckpointState(), 1);
  Checkpoints().LoadCheckpoint();
  EXPECT_EQ(gate.State(), 1);
  // The move to Open was published as a change; the return to Closed is raised as a load and adds
  // nothing here.
  EXPECT_EQ(log_.changed, std::vector<int>{0});
  EXPECT_EQ(log_.loaded, std::vector<int>{1});
  EXPECT_FLOAT_EQ(collider_->size().x, kReach);
}

}  // namespace
}  // namespace mechanisms_test
