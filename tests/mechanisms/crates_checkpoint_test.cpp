// Crates at checkpoint restores: swallowed crates come back, intact ones go
// back where they were, broken ones stay broken, copies made after the
// checkpoint stay where they are.

#include <gtest/gtest.h>

#include <vector>

#include "crates_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"

namespace mechanisms_test {
namespace {

// Each test disturbs crates between a checkpoint and its restore, then compares them with what was
// measured when the checkpoint was taken. The fixture loads the yard and runs it for half a
// second, so places and parents are settled before a test reads them. Swallows are started
// straight on the crate, without a character walking up. The two event lists keep live state
// changes apart from restored ones, and they hold only what happens after WatchStates is called,
// so the moment of that call is part of each expectation.
class CrateCheckpointTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load();
    Frames(FramesFor(0.5));
  }
  // The point passed in lies 100 units to the crate's left and stands for the swallowing
  // character. A failed ASSERT here leaves only this helper, so the test that called it runs on.
  static void Swallow(CrateController& crate) {
    ASSERT_TRUE(crate.Interact(engine::Value(crate.transform().position() + Vector3(-100, 0, 0))));
  }
  void WatchStates(CrateController& c) {
    c.StateChanged().Subscribe([this](auto&, int s) { changed.push_back(s); });
    c.StateLoaded().Subscribe([this](auto&, int s) { loaded.push_back(s); });
  }
  // Everything an intact crate shows.
  static void ExpectIntact(CrateController& crate) {
    EXPECT_EQ(crate.currentState, CrateState::Intact);
    EXPECT_FALSE(crate.isInteracting);
    EXPECT_TRUE(crate.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(crate.GetComponent<engine::Rigidbody>()->useGravity());
    EXPECT_TRUE(crate.crate->gameObject().activeSelf());
    EXPECT_EQ(crate.crate->localPosition(), crate.crateInitialPosition);
    // A swallow slides and clips the picture, so a restore that only switched it on again would
    // still show a pinched crate; the full width of 1 proves the clip was undone too.
    EXPECT_FLOAT_EQ(crate.crateSprite->ClipRect().width, 1.0f);
    EXPECT_TRUE(crate.shadow->gameObject().activeSelf());
    EXPECT_EQ(crate.shadow->localScale(), crate.shadowInitialScale);
    EXPECT_EQ(crate.shadow->localPosition(), crate.shadowInitialPosition);
  }
  std::vector<int> changed, loaded;
};

TEST_F(CrateCheckpointTest, SwallowedAfterACheckpointItComesBackAndCanBeSwallowedAgain) {
  CrateController& crate = Crate("CaixaDoce");
  CandyController& candy = Candy("Doce");
  WatchStates(crate);
  // Measured once, before the first checkpoint, so both rounds compare with the same point and a
  // small drift per restore could not hide.
  const Vector3 place = crate.transform().position();
  Save();
  // Round 1 goes back to the checkpoint above, round 2 to the one taken at the end of round 1.
  // Each round adds a 1 to the changed list and a 0 to the loaded list, which gives {1, 1} and {0,
  // 0} at the end.
  for (int round = 1; round <= 2; ++round) {
    Swallow(crate);
    // 0.8 s is 48 frames, enough for the picture to go and the candy to finish gliding out.
    Frames(FramesFor(0.8));
    ASSERT_EQ(crate.State(), 1) << round;
    ASSERT_TRUE(candy.IsCollectable()) << round;
    Restore();
    ExpectIntact(crate);
    EXPECT_EQ(crate.State(), 0) << round;
    EXPECT_NEAR(Vector3::Distance(crate.transform().position(), place), 0.0f, 0.01f);
    EXPECT_FALSE(candy.IsCollectable()) << "back inside";
    Frames(FramesFor(0.2));
    if (round == 1) Save();  // a later checkpoint records it intact again
  }
  EXPECT_EQ(changed, (std::vector<int>{1, 1}));
  EXPECT_EQ(loaded, (std::vector<int>{0, 0})) << "restores raise StateLoaded only";
}

TEST_F(CrateCheckpointTest, ACheckpointInTheMiddleOfTheSwallowRestoresItSwallowed) {
  CrateController& crate = Crate("CaixaDoce");
  Swallow(crate);
  Frames(FramesFor(0.1));
  // Six frames into the swallow the crate counts as destroyed although its state event has not
  // been raised yet. The checkpoint therefore records a swallowed crate, not an intact one.
  Save();
  // Subscribed after the checkpoint, so the single 1 in the changed list can only come from the
  // swallow ending during the next 60 frames.
  WatchStates(crate);
  Frames(FramesFor(1.0));
  Restore();
  EXPECT_EQ(loaded, std::vector<int>{1});
  EXPECT_EQ(changed, std::vector<int>{1}) << "from the swallow's end, none from the restore";
  EXPECT_EQ(crate.currentState, CrateState::Destroyed);
  EXPECT_FALSE(crate.crate->gameObject().activeSelf());
  EXPECT_FALSE(crate.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(Candy("Doce").IsCollectable()) << "its candy is out";
}

TEST_F(CrateCheckpointTest, AnIntactCrateCarriedOffGoesBackWithItsPushAndItsVelocity) {
  CrateController& crate = Crate("CaixaEsteira");
  Belt().SetForce(60);
  Frames(10);
  // The checkpoint must be taken while the crate rides the belt; otherwise the push expected after
  // the restore would have nothing to come from.
  ASSERT_EQ(crate.transform().parent(), &Object("Level/Belt").transform());
  const Vector3 place = crate.transform().position();
  Save();
  // Carried off the belt's end.
  Belt().SetForce(400);
  // At 400 units a second, 240 frames allow for 1600 units of travel. The result is not checked
  // here; the force count of 0 below shows that the crate really left the belt.
  FramesUntil([&] { return crate.transform().position().x > 3260; }, 240);
  Frames(FramesFor(0.5));
  ASSERT_EQ(crate.forceCount, 0);
  Belt().SetForce(60);  // the belt as its own restore puts it
  Restore();
  EXPECT_NEAR(Vector3::Distance(crate.transform().position(), place), 0.0f, 0.01f);
  // No frame runs between the restore and this check, so the restore itself has to link the crate
  // to the belt again.
  EXPECT_EQ(crate.forceCount, 1);
  EXPECT_FLOAT_EQ(crate.force, 60);
  // A new force tells a live link from a mere copy of the saved 60.
  Belt().SetForce(30);
  EXPECT_FLOAT_EQ(crate.force, 30) << "it follows the belt again";

  // A crate caught falling falls on from where it was.
  CrateController& falling = Crate("CaixaBorda");
  falling.transform().SetPosition({3900, 600, 65});
  // 20 frames of free fall at 981 units per second squared give about -327 units a second, well
  // past the -100 asserted below.
  Frames(20);
  const Vector3 high = falling.transform().position();
  const float vy = falling.GetComponent<engine::Rigidbody>()->velocity().y;
  ASSERT_LT(vy, -100.0f);
  Save();
  // In 1.5 s the crate could fall far more than the 560 units between y 600 and a resting height
  // of 40, so its speed is no longer the saved one when the restore comes.
  Frames(FramesFor(1.5));
  Restore();
  EXPECT_NEAR(Vector3::Distance(falling.transform().position(), high), 0.0f, 0.01f);
  EXPECT_NEAR(falling.GetComponent<engine::Rigidbody>()->velocity().y, vy, 0.5f);
}

TEST_F(CrateCheckpointTest, TheRestoredPlaceIsTheWorldPlaceWhateverItRidesNow) {
  CrateController& top = Crate("CaixaCima");
  CrateController& bottom = Crate("CaixaBaixo");
  ASSERT_EQ(top.transform().parent(), &bottom.transform());
  const Vector3 place = top.transform().position();
  // The top crate is a child of the bottom one here. Putting back a local position would leave it
  // 300 units off once its parent has moved, so the test compares world positions.
  Save();
  // The crate below is carried 300 units away with the top one on it.
  bottom.transform().SetPosition(bottom.transform().position() + Vector3(300, 0, 0));
  Frames(10);
  ASSERT_EQ(top.transform().parent(), &bottom.transform());
  Restore();
  EXPECT_NEAR(Vector3::Distance(top.transform().position(), place), 0.0f, 0.01f);
  Frames(FramesFor(0.5));
  EXPECT_NEAR(top.transform().position().x, place.x, 2.0f) << "it stays there";
  EXPECT_EQ(top.transform().parent(), &bottom.transform()) << "riding again";
}

TEST_F(CrateCheckpointTest, ARestoreDuringABreakLetsTheBreakFinish) {
  CrateController& crate = Crate("CaixaAlta");
  Save();
  crate.DestroyCrate();
  Frames(FramesFor(0.1));
  // The break is six frames old at the restore and gets one more frame. That is shorter than the
  // nine frames after which a breaking crate elsewhere still shows a fading picture, so the
  // restore ends the break rather than waiting for it or undoing it.
  Restore();
  Frames(1);
  EXPECT_FALSE(Exists("CaixaAlta")) << "a broken crate does not come back";
}

TEST_F(CrateCheckpointTest, ACopyMadeAfterTheCheckpointStaysWhereItIs) {
  Save();
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(Object("CaixaBaixo"), Vector3(1800, 300, 65));
  ASSERT_TRUE(copy);
  copy->SetName("Copia");
  Frames(FramesFor(1.0));
  // Taken after a second of settling, so the comparison is with where the copy came to rest and
  // not with the point it was created at. The checkpoint is older than the copy and holds no place
  // for it.
  const Vector3 place = copy->transform().position();
  Restore();
  EXPECT_NEAR(Vector3::Distance(copy->transform().position(), place), 0.0f, 0.01f) << "not sent to the origin";
  EXPECT_EQ(copy->GetComponent<CrateController>()->currentState, CrateState::Intact);
}

}  // namespace
}  // namespace mechanisms_test
