// A character who walks onto a running belt that runs its way, over the
// belt's ramp (the belt's top 8 above the floor), rides it and walks on off
// its far end to where it was sent, and then takes the next request. The
// belt's push used to count as ground the walk had to gain: shoved up the
// ramp faster than the physics let it climb, the walk gave up, and the
// character stood and was carried to the belt's end, where it stopped.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "characters/character.hpp"
#include "level_run.hpp"

namespace levels_test {
namespace {

class BeltRide : public LevelRun {
 protected:
  // The level-kit stage with the shipped belt from x 800 to 1200, its root
  // on the floor, running right at `speed`.
  static std::string StageWithBelt(float speed) {
    std::ifstream in(SourceDir() / "tests/fixtures/scenes/levelkit_stage.json");
    nlohmann::ordered_json stage = nlohmann::ordered_json::parse(in);
    stage["objects"].push_back({{"prefab", "Mechanisms/Conveyor/BaggageCarousel"},
                                {"name", "Belt"},
                                {"transform", {{"position", {800, 0, 15}}}},
                                {"components",
                                 {{{"type", "BaggageCarouselController"},
                                   {"fields", {{"InitialDirection", "Right"}, {"Speed", speed}}}}}}});
    return stage.dump();
  }
  static Character& Named(const std::string& name) {
    Character* found = nullptr;
    engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& g) {
      if (auto* c = g.GetComponent<Character>(); c && g.name() == name) found = c;
    });
    if (!found) throw std::runtime_error("no character " + name);
    return *found;
  }
};

TEST_F(BeltRide, AWalkOverABeltRunningItsWayReachesItsEnd) {
  struct Case {
    const char* who;
    float from;  // where it sets off, before the belt's ramp
    float speed;
  };
  const Case cases[] = {{"Druv", 580, 150}, {"Druv", 600, 150}, {"Qub", 600, 150}, {"Tuxa", 580, 150}, {"Druv", 580, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " from " + std::to_string(c.from) + " at " + std::to_string(c.speed));
    ASSERT_TRUE(Start("aeroFase01"));
    ASSERT_TRUE(LoadText("stageFase01", StageWithBelt(c.speed)));
    Character& walker = Named(c.who);
    Frames(60);
    walker.HandleMoveRequest(engine::Vector3(c.from, walker.Y(), 0));
    Frames(700);
    ASSERT_NEAR(walker.X(), c.from, 2);
    walker.HandleMoveRequest(engine::Vector3(1500, walker.Y(), 0));
    Frames(600);
    EXPECT_NEAR(walker.X(), 1500, 3) << "walked on past the belt's end";
    const float next = walker.X() + 200;
    walker.HandleMoveRequest(engine::Vector3(next, walker.Y(), 0));
    Frames(240);
    EXPECT_NEAR(walker.X(), next, 3) << "and takes the next request";
  }
}

}  // namespace
}  // namespace levels_test
