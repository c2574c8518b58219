// The effects read from a scene file, with the field names and values level
// authors write.

#include <gtest/gtest.h>

#include "effects/color_pulser.hpp"
#include "effects/random_flash.hpp"
#include "effects/rotation.hpp"
#include "effects/rotation_locker.hpp"
#include "effects/transform_pulser.hpp"
#include "effects_scene.hpp"

namespace effects_test {
namespace {

using EffectsSceneFileTest = EffectsSceneTest;

// Loads the behaviours fixture, runs one frame and reads each effect back through its object's
// path. The frame is needed because part of what is checked is worked out by the effects and not
// read from the file: the pulser's base colour, the flash's sprite list and the arrow's base
// position and channel switch.
TEST_F(EffectsSceneFileTest, TheLevelDataSetsEveryEffect) {
  ASSERT_TRUE(LoadFixture("effects_behaviours"));
  Step();

  auto& pulser = Component<ColorPulser>("Lamp");
  EXPECT_FLOAT_EQ(pulser.Speed, 2);
  EXPECT_EQ(pulser.PulseColor, Color(0, 0, 1, 0.5f));
  EXPECT_FLOAT_EQ(pulser.Seed, 1.5f);
  EXPECT_EQ(pulser.BaseColor, Color(1, 0, 0, 1));

  auto& flash = Component<RandomFlash>("Alarm");
  ASSERT_EQ(flash.Sprites.size(), 2u);
  EXPECT_TRUE(flash.Sprites[0]);
  EXPECT_TRUE(flash.Sprites[1]) << "a target that is another effect's sprite";
  EXPECT_FLOAT_EQ(flash.BaseFlashDuration, 0.4f);
  EXPECT_FLOAT_EQ(flash.WaitDurationDeviation, 0.5f);
  EXPECT_FLOAT_EQ(flash.FadeDuration, 0.25f);
  EXPECT_EQ(flash.FlashColor, Color(1, 1, 0, 1));

  auto& arrow = Component<TransformPulser>("Arrow");
  EXPECT_FALSE(arrow.IsActive);
  EXPECT_EQ(arrow.PositionFunction, TransformPulser::Functions::Pulse);
  EXPECT_EQ(arrow.RotationFunction, TransformPulser::Functions::NegSin);
  EXPECT_EQ(arrow.ScaleFunction, TransformPulser::Functions::PosSin);
  EXPECT_TRUE(arrow.SymmetricPosition);
  EXPECT_TRUE(arrow.UsePosition);
  EXPECT_EQ(arrow.BasePosition, Vector3(10, 20, 0));
  // The arrow's position channel is on, so only the cleared IsActive keeps it at its base while
  // the other effects run on to 1 s.
  RunTo(1);
  EXPECT_EQ(arrow.transform().localPosition(), Vector3(10, 20, 0)) << "starts switched off";

  EXPECT_EQ(Component<Rotation>("Fan").Speed, Vector3(0, 0, -2));
  EXPECT_FLOAT_EQ(Component<RotationLocker>("Sign").Gap, 25);
}

}  // namespace
}  // namespace effects_test
