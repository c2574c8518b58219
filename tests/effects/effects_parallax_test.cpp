// Parallax layers: layer cameras follow the root's moves by their speed, on
// all three axes, and are placed after every late frame (so after the level
// camera's clamp).

#include <gtest/gtest.h>

#include "effects/scenery/parallax_camera.hpp"
#include "effects_scene.hpp"
#include "engine/render/camera.hpp"

namespace effects_test {
namespace {

// Stands in for the level camera: moves the root in its late frame, as the
// camera's clamp into its sections does.
class LateMover : public engine::Behaviour {
 public:
  engine::Transform* target = nullptr;
  Vector3 to{};
  bool armed = false;
  void OnLateFrame() override {
    if (armed) target->SetPosition(to);
    armed = false;
  }
};

class ParallaxTest : public EffectsSceneTest {
 protected:
  engine::Camera& LayerCamera(const std::string& name, Vector3 at) {
    auto& g = Create(name);
    g.transform().SetPosition(at);
    return g.AddComponent<engine::Camera>();
  }
  ParallaxLayer Layer(engine::Camera* camera, float speed) {
    ParallaxLayer l;
    l.camera = engine::RefTo(camera);
    l.speed = speed;
    return l;
  }
};

TEST_F(ParallaxTest, LayersFollowTheRootBySpeedFromTheRootsStartIncludingDepth) {
  auto& root = Create("Main Camera");
  root.transform().SetPosition({100, 50, -10});
  auto& far = LayerCamera("Far", {0, 0, 30});
  auto& half = LayerCamera("Half", {5, 5, 20});
  auto& near = LayerCamera("Near", {9, 9, 10});
  auto& parallax = root.AddComponent<ParallaxCamera>();
  parallax.layers = {Layer(&far, 0), Layer(&half, 0.5f), Layer(nullptr, 0.3f), Layer(&near, 1)};
  Step();
  EXPECT_EQ(parallax.rootPosition, Vector3(100, 50, -10));
  EXPECT_FALSE(parallax.layers[2].transform) << "a layer without a camera is skipped";

  struct Row {
    Vector3 root, far, half, near;
  };
  const Row rows[] = {
      {{100, 50, -10}, {100, 50, -10}, {100, 50, -10}, {100, 50, -10}},
      {{300, 50, -10}, {100, 50, -10}, {200, 50, -10}, {300, 50, -10}},
      {{-100, 150, -6}, {100, 50, -10}, {0, 100, -8}, {-100, 150, -6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.root);
    root.transform().SetPosition(r.root);
    Step();
    EXPECT_EQ(far.transform().position(), r.far);
    EXPECT_EQ(half.transform().position(), r.half);
    EXPECT_EQ(near.transform().position(), r.near);
  }
}

TEST_F(ParallaxTest, ResetOffsetsMakesTheCurrentPositionTheRoot) {
  auto& root = Create("Main Camera");
  auto& half = LayerCamera("Half", {0, 0, 20});
  auto& parallax = root.AddComponent<ParallaxCamera>();
  parallax.layers = {Layer(&half, 0.5f)};
  Step();
  root.transform().SetPosition({40, 0, 0});
  Step();
  EXPECT_EQ(half.transform().position(), Vector3(20, 0, 0));
  ASSERT_TRUE(parallax.CallOperation("ResetOffsets"));
  EXPECT_EQ(half.transform().position(), Vector3(40, 0, 0));
  root.transform().SetPosition({60, 0, 0});
  Step();
  EXPECT_EQ(half.transform().position(), Vector3(50, 0, 0));
}

TEST_F(ParallaxTest, LayersFollowWhereTheCameraEndsAfterItsLateClampWhateverTheOrder) {
  // The mover sits after the parallax in scene order: the clamp comes last.
  auto& root = Create("Main Camera");
  auto& half = LayerCamera("Half", {0, 0, 20});
  auto& parallax = root.AddComponent<ParallaxCamera>();
  parallax.layers = {Layer(&half, 0.5f)};
  auto& clamp = Create("Clamp").AddComponent<LateMover>();
  clamp.target = &root.transform();
  Step();
  for (int i = 0; i < 5; ++i) {
    root.transform().SetPosition({130, 0, 0});  // dragged past the section edge...
    clamp.to = {100, 0, 0};                     // ...and clamped back in the late frame
    clamp.armed = true;
    Step();
    EXPECT_EQ(half.transform().position(), Vector3(50, 0, 0)) << "frame " << i;
  }
}

TEST_F(ParallaxTest, ADisabledParallaxLeavesItsLayersAlone) {
  auto& root = Create("Main Camera");
  auto& near = LayerCamera("Near", {0, 0, 20});
  auto& parallax = root.AddComponent<ParallaxCamera>();
  parallax.layers = {Layer(&near, 1)};
  Step();
  parallax.SetEnabled(false);
  root.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(near.transform().position(), Vector3(0, 0, 0));
  parallax.SetEnabled(true);
  Step();
  EXPECT_EQ(near.transform().position(), Vector3(10, 0, 0));
  engine::Destroy(&root);
  Step();
  Step();  // nothing left to place, nothing touched
  EXPECT_EQ(near.transform().position(), Vector3(10, 0, 0));
}

}  // namespace
}  // namespace effects_test
