#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.hpp"
#include "../../support/case_names.hpp"

// What a zone call may do to the scene while the calls of a step are being
// made, and what the calls after it then hear.

namespace engine::testing {
namespace {

// Writes "listener object: call other object" into a list the test owns,
// so that what it heard outlives it.
struct Logger : Behaviour {
  std::vector<std::string>* log = nullptr;
  void OnZoneEnter(Collider& c) override { Note("ZoneEnter", c); }
  void OnZoneStay(Collider& c) override { Note("ZoneStay", c); }
  void OnZoneExit(Collider& c) override { Note("ZoneExit", c); }
  void Note(const char* what, Collider& c) {
    log->push_back(gameObject().name() + ": " + what + " " + c.gameObject().name());
  }
};

// On its first enter: destroys its own object, the other collider's and a
// third object, and frees them at once when asked to.
struct Wrecker : Logger {
  GameObject* third = nullptr;
  bool flush = false;
  bool done = false;
  void OnZoneEnter(Collider& other) override {
    Logger::OnZoneEnter(other);
    if (done) return;
    done = true;
    Destroy(&gameObject());
    Destroy(&other.gameObject());
    Destroy(third);
    if (flush) Runtime::Instance().FlushDestroys();
  }
};

class DeliveryTest : public PhysicsTest {
 protected:
  Logger& Log(GameObject& g) {
    auto& logger = g.AddComponent<Logger>();
    logger.log = &log_;
    return logger;
  }
  // A zone whose first listener is the wrecker and whose second logs; a
  // mover in it that logs, and a third zone the mover is also in (its pair
  // comes after the first zone's).
  void BuildWreck(bool flush) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
    GameObject& third = Box("Third", {0, 0, 0}, {100, 100, 1}, true);
    GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
    Body(mover, true);
    auto& wrecker = zone.AddComponent<Wrecker>();
    wrecker.log = &log_;
    wrecker.third = &third;
    wrecker.flush = flush;
    Log(zone);
    Log(mover);
    Log(third);
  }
  std::vector<std::string> log_;
};

// Freed at the end of the frame, as a destroy is; or at once, inside the
// call (clean under the address sanitizer either way).
struct WreckCase {
  const char* name;
  bool flush;
};
void PrintTo(const WreckCase& c, std::ostream* os) { *os << c.name; }

class Wreck : public DeliveryTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(Wreck, AListenerDestroyingItselfTheOtherAndAThirdObjectEndsTheirCalls) {
  BuildWreck(GetParam().flush);
  Frames(10);
  // The call under way reaches every listener of the zone still there;
  // after it, nothing more is said to or about the three that are going.
  if (GetParam().flush) {
    EXPECT_EQ(log_, std::vector<std::string>{"Zone: ZoneEnter Mover"});
  } else {
    EXPECT_EQ(log_, (std::vector<std::string>{"Zone: ZoneEnter Mover", "Zone: ZoneEnter Mover"}));
  }
  EXPECT_EQ(World().colliderCount(), 0u);
  EXPECT_TRUE(Runtime::Instance().activeScene().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Freed, Wreck,
                         ::testing::Values(WreckCase{"AtTheEndOfTheFrame", false}, WreckCase{"InsideTheCall", true}),
                         test_support::PrintedName());

TEST_F(DeliveryTest, ABehaviourAddedDuringACallHearsFromTheNextStepAndTheOthersStillHearThisOne) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  struct Adder : Logger {
    Logger* added = nullptr;
    void OnZoneEnter(Collider& other) override {
      Logger::OnZoneEnter(other);
      if (added) return;
      added = &gameObject().AddComponent<Logger>();
      added->log = log;
    }
  };
  auto& adder = zone.AddComponent<Adder>();
  adder.log = &log_;
  Log(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  Log(mover);
  PhysicsRecorder& clock = Recorder(mover);
  Steps(clock, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"Zone: ZoneEnter Mover", "Zone: ZoneEnter Mover", "Mover: ZoneEnter Zone",
                                            "Zone: ZoneStay Mover", "Zone: ZoneStay Mover", "Zone: ZoneStay Mover",
                                            "Mover: ZoneStay Zone"}));
}

}  // namespace
}  // namespace engine::testing
