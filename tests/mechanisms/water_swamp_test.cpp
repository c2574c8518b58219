// Swamps and flood-effect zones, and the splash effects of an object that
// goes into or out of the water.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "mechanisms/water/flood_trigger_activator.hpp"
#include "mechanisms/water/flood_trigger_controller.hpp"
#include "mechanisms/water/particula_sai_agua.hpp"
#include "mechanisms/water/swamp_flood_controller.hpp"
#include "water_scene.hpp"

namespace mechanisms_test {
namespace {

// Drives a swamp whose water climbs steadily into a zone, and a barrel that is told by hand of
// entering and leaving water. In the first fixture the activator rides on the water into the
// zone's box; the zone then shows its effects and keeps them at the surface until the activator is
// out again. The second calls OnZoneEnter and OnZoneExit directly, so the order of those calls and
// the height set before an exit decide the outcome. Both run one frame in SetUp before a test
// looks at anything.
class SwampTest : public WaterSceneTest {
 protected:
  // A swamp rising 120 units/s from y 0, its activator a 10-unit-high
  // trigger at the surface; a flood-effect zone spanning y 50 to 150.
  void SetUp() override {
    WaterSceneTest::SetUp();
    engine::GameObject& g = Create("Swamp");
    Part(g, "Agua");
    engine::GameObject& activator = Part(g, "Agua/TriggerActivator");
    activator.SetLayer(2);
    auto& box = activator.AddComponent<engine::BoxCollider>();
    box.SetSize({400, 10, 50});
    box.SetIsTrigger(true);
    activator.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    activator.AddComponent<FloodTriggerActivator>();
    swamp_ = &g.AddComponent<SwampFloodController>();
    // At the 60 frames a second that Seconds counts with, this is 2 units a frame; the heights in
    // the tests below are sums of it.
    swamp_->Speed = 120;

    engine::GameObject& zone = Create("Ripples");
    zone.SetTag("FloodEffect");
    zone.transform().SetPosition({0, 100, 0});
    zone.AddComponent<engine::BoxCollider>().SetSize({200, 100, 50});
    Part(zone, "Effects", {30, 0, 5});
    zone_ = &zone.AddComponent<FloodTriggerController>();
    Frames(1);
  }
  float WaterY() const { return swamp_->water->position().y; }
  engine::GameObject& Effects() const { return zone_->effects->gameObject(); }

  SwampFloodController* swamp_ = nullptr;
  FloodTriggerController* zone_ = nullptr;
};

TEST_F(SwampTest, TheWaterRisesOnGameTimeAndStandsStillWhilePaused) {
  const float start = WaterY();
  // 60 frames of 2 units give 120; the margin of 3 lets one frame more or less pass, but not two.
  Seconds(1);
  EXPECT_NEAR(WaterY() - start, 120, 3);
  engine::Time::SetTimeScale(0);
  const float paused = WaterY();
  Frames(30);
  EXPECT_FLOAT_EQ(WaterY(), paused);
  // Only EXPECT checks stand between the pause and this line, so the time scale goes back to 1
  // even when one of them fails.
  engine::Time::SetTimeScale(1);
  swamp_->Execute(Package({{"stop", 0}}));
  swamp_->Execute(nullptr);
  Frames(1);
  EXPECT_GT(WaterY(), paused) << "commands change nothing";
}

TEST_F(SwampTest, AZoneShowsItsEffectsAtTheWaterHeightWhileTheWaterIsInIt) {
  EXPECT_FALSE(Effects().activeSelf()) << "hidden at the start";
  Seconds(0.25);  // the surface at 30: below the zone
  EXPECT_FALSE(Effects().activeSelf());
  Seconds(0.5);
  ASSERT_TRUE(Effects().activeSelf());
  EXPECT_NEAR(Effects().transform().position().y, WaterY(), 1e-3);
  EXPECT_FLOAT_EQ(Effects().transform().position().x, 30) << "only the height follows the water";
  Seconds(0.3);
  EXPECT_NEAR(Effects().transform().position().y, WaterY(), 1e-3);
  Seconds(0.6);  // the surface at 198: past the zone
  EXPECT_FALSE(Effects().activeSelf());
  // Read after the zone was left: the next 0.2 seconds lift the water by 24 more, which effects
  // still following it would show.
  const float left = Effects().transform().position().y;
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Effects().transform().position().y, left) << "no longer told the height";
}

TEST_F(SwampTest, ARestoreBringsTheWaterBackAndTheZoneItLeavesHidesItsEffects) {
  // The checkpoint is taken with the surface at about 24, under the zone; 0.6 seconds more bring
  // it to about 96, inside.
  Seconds(0.2);
  Checkpoints().SetCheckpoint();
  const float saved = swamp_->water->localPosition().y;
  Seconds(0.6);
  ASSERT_TRUE(Effects().activeSelf());
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_FLOAT_EQ(swamp_->water->localPosition().y, saved);
  EXPECT_EQ(swamp_->State(), 0);
  // The zone gets a few frames to notice that the water is gone. They lift it by only 8, to about
  // 32, still short of the zone's lower edge at 50.
  Frames(4);
  EXPECT_FALSE(Effects().activeSelf());
  Seconds(0.6);
  EXPECT_TRUE(Effects().activeSelf()) << "rising into it again";
}

// The barrel's isDown picks the splash of the next entry: false plays desce_, true plays sobe_. It
// starts false although the barrel stands at y 0, and leaving the water sets it anew.
class SplashEffectsTest : public WaterSceneTest {
 protected:
  void SetUp() override {
    WaterSceneTest::SetUp();
    engine::GameObject& g = Create("Barrel");
    g.AddComponent<engine::BoxCollider>().SetSize({40, 40, 10});
    sobe_ = &Spray(g, "Sobe");
    desce_ = &Spray(g, "Desce");
    wave_ = &Part(g, "Onda");
    // Set up inactive, as a scene file sets the fields before creation.
    g.SetActive(false);
    splash_ = &g.AddComponent<ParticulaSaiAgua>();
    splash_->EfeitoSobe = engine::RefTo(sobe_->gameObject());
    splash_->EfeitoDesce = engine::RefTo(desce_->gameObject());
    splash_->OndaBorda = engine::RefTo(*wave_);
    // The height an exit is measured against: left at 150 the barrel counts as up, left at 50 as
    // down.
    splash_->posicaoAlto = 100;
    g.SetActive(true);
    lake_ = &Water("Lake");
    pool_ = &Water("Pool");
    Frames(1);
  }
  engine::BoxCollider& Water(const std::string& name) {
    engine::GameObject& w = Create(name);
    w.SetTag("Water");
    auto& box = w.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    return box;
  }
  // Hides the base fixture's At(component, path) in this class; a test here reaches that one only
  // as WaterSceneTest::At.
  void At(float y) { splash_->transform().SetPosition({0, y, 0}); }

  ParticulaSaiAgua* splash_ = nullptr;
  engine::ParticleSystem* sobe_ = nullptr;
  engine::ParticleSystem* desce_ = nullptr;
  engine::GameObject* wave_ = nullptr;
  engine::BoxCollider* lake_ = nullptr;
  engine::BoxCollider* pool_ = nullptr;
};

TEST_F(SplashEffectsTest, FallingInComingOutAndGoingInFromBelow) {
  EXPECT_FALSE(sobe_->isPlaying()) << "the splashes wait for the water";
  EXPECT_FALSE(desce_->isPlaying());
  EXPECT_FALSE(splash_->isDown) << "it starts above the water";
  splash_->OnZoneEnter(*lake_);
  EXPECT_TRUE(desce_->isPlaying()) << "falling in";
  EXPECT_FALSE(sobe_->isPlaying());
  splash_->OnZoneEnter(*lake_);
  EXPECT_TRUE(desce_->isPlaying()) << "entering again while it plays changes nothing";

  At(150);
  // One exit is enough after the two entries above, since the same body entered twice counts once.
  splash_->OnZoneExit(*lake_);
  EXPECT_FALSE(splash_->isDown);
  EXPECT_FALSE(desce_->isPlaying());
  EXPECT_TRUE(wave_->activeSelf()) << "up: the edge wave shows";

  At(50);
  splash_->OnZoneEnter(*lake_);
  splash_->OnZoneExit(*lake_);
  EXPECT_TRUE(splash_->isDown) << "left below the mark";
  EXPECT_FALSE(wave_->activeSelf());
  splash_->OnZoneEnter(*lake_);
  EXPECT_TRUE(sobe_->isPlaying()) << "coming up from below";
  EXPECT_FALSE(desce_->isPlaying());
}

TEST_F(SplashEffectsTest, InTwoWaterBodiesItIsOutOnlyOnceItLeftTheLast) {
  At(150);
  splash_->OnZoneEnter(*lake_);
  splash_->OnZoneEnter(*pool_);
  EXPECT_EQ(splash_->WaterCount(), 2u);
  splash_->OnZoneExit(*lake_);
  EXPECT_TRUE(desce_->isPlaying()) << "still in the pool";
  splash_->OnZoneExit(*pool_);
  EXPECT_FALSE(desce_->isPlaying());
  EXPECT_TRUE(wave_->activeSelf());

  // A water body switched off sends no exit: it no longer counts.
  splash_->OnZoneEnter(*lake_);
  // Were the lake still counted, leaving the pool below would give a count of 1, and the splash
  // would play on.
  lake_->gameObject().SetActive(false);
  splash_->OnZoneEnter(*pool_);
  splash_->OnZoneExit(*pool_);
  EXPECT_EQ(splash_->WaterCount(), 0u);
  EXPECT_FALSE(desce_->isPlaying());

  // Switched off itself while in the water: out of it.
  splash_->OnZoneEnter(*pool_);
  // Set before the switch-off, which counts as leaving the water: 50 is under the mark of 100, so
  // isDown turns true.
  At(50);
  splash_->gameObject().SetActive(false);
  EXPECT_EQ(splash_->WaterCount(), 0u);
  EXPECT_TRUE(splash_->isDown);
}

}  // namespace
}  // namespace mechanisms_test
