// Crates and barrels falling into water: one splash and one wave per stay,
// the drag while afloat, overlapping waters, and leaving them all at once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crates_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "mechanisms/water/water_splash_collision.hpp"

namespace mechanisms_test {
namespace {

// Runs the loaded crate scene's physics and checks what a floating object leaves in the water:
// sounds, splash and wave objects, and its drag. PutAt moves a body and the frames that follow let
// the contacts change, which is when WaterSplashCollision counts the waters it is in. Entering the
// first water makes the splash and the wave, and leaving the last one removes the wave and gives
// the drag back. Named finds the spawned objects by name across the active scene, so the counts
// cover everything afloat and not one crate alone.
class SplashTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load();
  }
  static std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& o) {
      // Objects already marked for destruction may still be in the scene, and counting them would
      // make a removed wave look alive.
      if (o.name() == name && !o.IsDestroying()) out.push_back(&o);
    });
    return out;
  }
  static std::vector<engine::GameObject*> Waves() { return Named("BordaAgua(Clone)"); }
  static std::vector<engine::GameObject*> Splashes() { return Named("SplashCai(Clone)"); }
  static WaterSplashCollision& SplashOf(const std::string& name) {
    // The named object must carry the component, as the result is dereferenced directly.
    return *Object(name).GetComponent<WaterSplashCollision>();
  }
  static float Drag(const std::string& name) { return Object(name).GetComponent<engine::Rigidbody>()->drag(); }
  // A second pool overlapping the first one's right half.
  static engine::GameObject& SecondPool() {
    engine::GameObject& g = Create("Agua2");
    g.SetTag("Water");
    g.SetLayer(4);
    // With a width of 500 around x 2600 the pool spans 2350 to 2850, so it takes in the crate
    // floating at 2400. Its y of 120 differs from the first pool's 100, which lets a wave's height
    // tell which water it belongs to.
    g.transform().SetPosition({2600, 120, 0});
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.SetSize({500, 200, 20});
    box.SetIsTrigger(true);
    return g;
  }
  static void PutAt(const std::string& name, Vector3 p) {
    auto* body = Object(name).GetComponent<engine::Rigidbody>();
    // The speed from falling is cleared first, or the body would carry it on from the new spot.
    // Contacts are only updated by the frames run afterwards.
    body->SetVelocity({0, 0, 0});
    Object(name).transform().SetPosition(p);
  }
};

TEST_F(SplashTest, ACrateFallingIntoThePoolSplashesOnceAndFloatsWithOneWave) {
  ASSERT_EQ(Drag("CaixaAgua"), 0.0f);
  ASSERT_LE(FramesUntil([] { return SplashOf("CaixaAgua").InWater(); }, 120), 120);
  EXPECT_EQ(Sounds("Splash2"), 1);
  ASSERT_EQ(Splashes().size(), 1u);
  EXPECT_FLOAT_EQ(Splashes()[0]->transform().position().y, 100 + 55) << "a box splashes 55 above the water";
  ASSERT_EQ(Waves().size(), 1u);
  engine::GameObject& wave = *Waves()[0];
  EXPECT_EQ(wave.transform().parent(), &Object("Level/Agua").transform()) << "it moves with the water";
  EXPECT_FLOAT_EQ(wave.transform().position().y, 100 - 5) << "a box's wave sits 5 below the water's y";
  EXPECT_FLOAT_EQ(wave.transform().position().x, 2400);
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 10.0f);

  // Two seconds afloat: bobbing in the same water must add no sound or wave, and the splash object
  // has time to finish.
  Frames(FramesFor(2.0));
  EXPECT_EQ(Sounds("Splash2"), 1);
  EXPECT_EQ(Waves().size(), 1u);
  EXPECT_TRUE(Splashes().empty()) << "the splash removed itself once played";

  PutAt("CaixaAgua", {1800, 42, 65});
  Frames(2);
  EXPECT_TRUE(Waves().empty());
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 0.0f) << "its own drag is back";
}

TEST_F(SplashTest, TheKindSetsTheHeights) {
  struct Case {
    bool box, barrel;
    float splash, wave;
  };
  // Box wins when both flags are set, and with neither set the heights given by hand, 33 and 7,
  // are kept.
  for (const Case& c : {Case{true, false, 55, -5}, Case{false, true, 20, 10}, Case{true, true, 55, -5},
                        Case{false, false, 33, 7}}) {
    engine::GameObject& g = Create("Flutuante");
    g.AddComponent<engine::Rigidbody>();
    auto& splash = g.AddComponent<WaterSplashCollision>();
    splash.box = c.box;
    splash.barrel = c.barrel;
    splash.heightSplash = 33;
    splash.heightWave = 7;
    // The flags and heights are set before this frame because the component picks its final
    // heights when it starts.
    Frames(1);
    EXPECT_FLOAT_EQ(splash.heightSplash, c.splash) << c.box << c.barrel;
    EXPECT_FLOAT_EQ(splash.heightWave, c.wave) << c.box << c.barrel;
    engine::Destroy(&g);
    Frames(1);
  }
}

TEST_F(SplashTest, ABarrelsWaveSitsTenAboveTheWater) {
  Frames(FramesFor(0.5));
  PutAt("Barril", {2300, 150, 65});
  Frames(2);
  // Counts the whole scene, so it holds only while nothing but the barrel has a wave.
  ASSERT_EQ(Waves().size(), 1u);
  EXPECT_FLOAT_EQ(Waves()[0]->transform().position().y, 110);
}

TEST_F(SplashTest, OverlappingWatersMakeOneStayThatEndsWhenTheLastIsLeft) {
  ASSERT_LE(FramesUntil([] { return SplashOf("CaixaAgua").InWater(); }, 120), 120);
  Frames(FramesFor(2.0));
  engine::GameObject& second = SecondPool();
  Frames(2);
  EXPECT_EQ(SplashOf("CaixaAgua").WaterCount(), 2u);
  EXPECT_EQ(Sounds("Splash2"), 1) << "no second splash while wet";
  EXPECT_EQ(Waves().size(), 1u) << "no second wave";

  // Out of the first pool, still in the second: the wave moves over.
  PutAt("CaixaAgua", {2750, 100, 65});
  // At x 2750 the crate is past the first pool but inside the second, which ends at 2850. The stay
  // goes on, so the wave is handed over and the raised drag is kept.
  Frames(2);
  ASSERT_EQ(SplashOf("CaixaAgua").WaterCount(), 1u);
  ASSERT_EQ(Waves().size(), 1u);
  EXPECT_EQ(Waves()[0]->transform().parent(), &second.transform());
  EXPECT_FLOAT_EQ(Waves()[0]->transform().position().y, 120 - 5);
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 10.0f);

  PutAt("CaixaAgua", {1800, 42, 65});
  Frames(2);
  EXPECT_TRUE(Waves().empty());
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 0.0f);

  // An exit reported for a water never entered changes nothing.
  SplashOf("CaixaAgua").OnZoneExit(*second.GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(SplashOf("CaixaAgua").InWater());
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 0.0f);
}

TEST_F(SplashTest, SwallowedResetOrDestroyedInWaterItLeavesNoWave) {
  ASSERT_LE(FramesUntil([] { return SplashOf("CaixaAgua").InWater(); }, 120), 120);
  Frames(FramesFor(1.0));
  Save();
  CrateController& crate = Crate("CaixaAgua");
  ASSERT_TRUE(crate.Interact(engine::Value(crate.transform().position() + Vector3(-100, 0, 0))));
  // The wet state ends within the call itself, while the wave is looked for a frame later.
  EXPECT_FALSE(SplashOf("CaixaAgua").InWater());
  Frames(1);
  EXPECT_TRUE(Waves().empty()) << "swallowed";
  EXPECT_FLOAT_EQ(Drag("CaixaAgua"), 0.0f);

  // Back in the water at the restore: it is wet again from its next contact.
  Restore();
  // The save was made while afloat, but the wave comes from a fresh contact, which needs frames to
  // be reported.
  Frames(2);
  EXPECT_TRUE(SplashOf("CaixaAgua").InWater());
  EXPECT_EQ(Waves().size(), 1u);

  engine::Destroy(&crate.gameObject());
  Frames(1);
  EXPECT_TRUE(Waves().empty()) << "destroyed, it takes its wave";
}

TEST_F(SplashTest, TheCandyLetOutOfASwallowedCrateInWaterMakesNoSplash) {
  Frames(FramesFor(0.5));
  PutAt("CaixaDoce", {2300, 120, 65});
  Frames(FramesFor(1.0));
  ASSERT_TRUE(SplashOf("CaixaDoce").InWater());
  // The crate's own fall has already sounded, so the later check compares with this count rather
  // than with zero.
  const int splashes = Sounds("Splash2");
  CrateController& crate = Crate("CaixaDoce");
  ASSERT_TRUE(crate.Interact(engine::Value(crate.transform().position() + Vector3(-100, 0, 0))));
  Frames(FramesFor(1.0));
  ASSERT_TRUE(Candy("Doce").IsCollectable()) << "out, in the water";
  EXPECT_EQ(Sounds("Splash2"), splashes);
  EXPECT_FALSE(SplashOf("CaixaDoce").InWater());
  int wavesOfThisCrate = 0;
  // Other objects may be afloat with waves of their own, such as CaixaAgua at x 2400, so only a
  // wave within 1 of this crate's 2300 is counted.
  for (auto* w : Waves()) wavesOfThisCrate += std::abs(w->transform().position().x - 2300) < 1 ? 1 : 0;
  EXPECT_EQ(wavesOfThisCrate, 0);
}

}  // namespace
}  // namespace mechanisms_test
