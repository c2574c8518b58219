// Cargo on the belts: it slides with the push, halts at a stop zone's edge,
// rides the belt it touched last, and returns to its place at a restore.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "conveyor_scene.hpp"
#include "game/core/force_applier_contacts.hpp"

namespace mechanisms_test {
namespace {

class ConveyorCargoTest : public ConveyorSceneTest {
 protected:
  float X() { return Suitcase().transform().position().x; }
};

TEST_F(ConveyorCargoTest, CargoRidesLeftAndHaltsWithItsLeadingHalfOverTheStop) {
  Frames(10);
  ASSERT_EQ(Suitcase().forceCount, 1) << "it landed on the belt";
  const float start = X();
  Frames(60);
  EXPECT_LT(X(), start - 10);
  EXPECT_LT(Suitcase().force, 0);
  Frames(300);
  // The stop's right edge (x 70) lies under the suitcase's left half.
  EXPECT_GT(X(), 70);
  EXPECT_LT(X(), 90.5f);
  const float held = X();
  Frames(60);
  EXPECT_NEAR(X(), held, 0.01);
}

TEST_F(ConveyorCargoTest, CargoAlreadyPastTheEdgeInsideTheStopKeepsMoving) {
  Frames(5);
  Suitcase().transform().SetPosition({60, Suitcase().transform().position().y, 0});
  Frames(120);
  EXPECT_LT(X(), 40);
}

TEST_F(ConveyorCargoTest, CargoStopsAtOnceWhenTheBeltIsSwitchedOff) {
  Frames(90);
  GetBelt().Execute(Package("SwitchActive"));
  EXPECT_EQ(Suitcase().force, 0);
  const float x = X();
  Frames(30);
  EXPECT_NEAR(X(), x, 0.01);
}

TEST_F(ConveyorCargoTest, ARestorePutsTheCargoBackWithTheBelt) {
  Frames(30);
  Checkpoints().SetCheckpoint();
  const engine::Vector3 saved = Suitcase().transform().position();
  GetBelt().Execute(Package("SwitchDirection"));
  Frames(240);
  ASSERT_GT(X(), saved.x + 20) << "carried right after the checkpoint";
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_FLOAT_EQ(X(), saved.x);
  EXPECT_FLOAT_EQ(Suitcase().transform().position().y, saved.y);
  Frames(60);
  EXPECT_LT(X(), saved.x) << "the restored belt carries it left again";
}

TEST_F(ConveyorCargoTest, ABodyOnTwoBeltsRidesTheOneItTouchedLastAndFallsBackToTheOther) {
  StandInBelt& a = Create("A").AddComponent<StandInBelt>();
  StandInBelt& b = Create("B").AddComponent<StandInBelt>();
  a.force = 10;
  b.force = -20;
  std::vector<float> got;
  {
    ForceApplierContacts contacts([&](float f) { got.push_back(f); });
    contacts.Touch(a);
    contacts.Touch(b);
    EXPECT_EQ(contacts.Force(), -20);
    a.Set(15);  // not ridden: ignored
    b.Set(-25);
    contacts.Leave(b);
    EXPECT_EQ(contacts.Force(), 15);
    contacts.Touch(b);
    contacts.Leave(a);  // not the ridden one: nothing handed on
    EXPECT_EQ(contacts.Count(), 1u);
    contacts.Leave(b);
    EXPECT_EQ(got, (std::vector<float>{10, -20, -25, 15, -25, 0}));
    contacts.Touch(a);
  }
  // Destroyed contacts unsubscribe: nothing calls a dead handler.
  a.Set(1);
  EXPECT_EQ(got.back(), 15);
}

TEST_F(ConveyorCargoTest, ABeltDestroyedUnderTheCargoHandsOverToTheOneTouchedBefore) {
  StandInBelt& a = Create("A").AddComponent<StandInBelt>();
  engine::GameObject& gone = Create("B");
  StandInBelt& b = gone.AddComponent<StandInBelt>();
  a.force = 7;
  b.force = 3;
  std::vector<float> got;
  ForceApplierContacts contacts([&](float f) { got.push_back(f); });
  contacts.Touch(a);
  contacts.Touch(b);
  engine::Destroy(&gone);
  Frames(1);
  contacts.Prune();
  EXPECT_EQ(got.back(), 7);
  EXPECT_EQ(contacts.Count(), 1u);
}

}  // namespace
}  // namespace mechanisms_test
