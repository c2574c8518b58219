// The falling box: removed at the first half-second check below its kill
// height, kept while above it; a crate removed so lets its candy out.

#include <gtest/gtest.h>

#include "crates_scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "mechanisms/machines/jail/falling_box.hpp"

namespace mechanisms_test {
namespace {

class FallingBoxTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load("jail_yard");
  }
};

TEST_F(FallingBoxTest, ABoxThatFellPastTheKillHeightGoesAtTheNextCheck) {
  // Off the floor's end it falls 1200 units in about 1.56 s: gone at the
  // check at 2 s, not before.
  const int gone = FramesUntil([] { return !Exists("Queda"); }, 300);
  EXPECT_GE(gone, FramesFor(1.9));
  EXPECT_LE(gone, FramesFor(2.0) + 2);
  EXPECT_TRUE(Exists("Pousado")) << "one resting above the kill height stays";
}

TEST_F(FallingBoxTest, TheFirstCheckComesHalfASecondAfterTheBoxComesIntoPlay) {
  engine::GameObject& low = Create("Fundo");
  low.transform().SetPosition({-3000, -1000.5f, 0});
  low.AddComponent<FallingBox>();
  Frames(FramesFor(0.5) - 2);
  EXPECT_TRUE(Exists("Fundo"));
  Frames(3);
  EXPECT_FALSE(Exists("Fundo"));
}

TEST_F(FallingBoxTest, ACrateRemovedBelowTheKillHeightLetsItsCandyOut) {
  ASSERT_LE(FramesUntil([] { return !Exists("CaixaQueda"); }, 300), 300);
  ASSERT_TRUE(Exists("DoceQueda")) << "the candy is not destroyed with its crate";
  auto& candy = Candy("DoceQueda");
  ASSERT_NE(candy.transform().parent(), nullptr);
  EXPECT_EQ(candy.transform().parent()->parent(), nullptr) << "its holder was taken to the scene's root";
  EXPECT_TRUE(candy.IsCollectable());
}

}  // namespace
}  // namespace mechanisms_test
