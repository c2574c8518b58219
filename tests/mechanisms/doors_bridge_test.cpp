// The drawbridge: how far its boards reach, one-sided and two-sided, the
// edge colliders, one ending per motion, feedback and checkpoints.

#include <gtest/gtest.h>

#include "doors_scene.hpp"
#include "mechanisms/machines/doors/bridge_controler.hpp"

namespace mechanisms_test {
namespace {

using BridgeStates = BridgeControler::BridgeStates;

// The bridge is built by hand from two boards, each with an edge piece, a collider and a contact
// point, and its shape is read back as four numbers per board. One number, the reach, fixes all
// four, so expected shapes are written as Reaching(r): 0 for a folded board, 90 or 190 for a
// closed one. Commands go through Execute, which sends the bridge to its other state, and the
// frames that follow play the motion. The log and the sound record then show whether a motion
// ended once, was cut short or was undone by a restore.
class BridgeTest : public DoorsSceneTest {
 protected:
  // Boards 200 apart (the right one mirrored), contact points at local x 10.
  BridgeControler& Bridge(bool oneSided, BridgeStates start = BridgeStates::Closed) {
    engine::GameObject& g = Create("Bridge");
    for (const char* name : {"RampaEsquerda", "RampaDireita"}) {
      const bool right = std::string(name) == "RampaDireita";
      engine::GameObject& board = Child(g, name, {right ? 200.0f : 0.0f, 0, 0});
      // The mirrored scale makes the right board's local x run to the left. Both boards therefore
      // reach towards each other with the same positive numbers, and one expected shape serves
      // both.
      if (right) board.transform().SetLocalScale({-1, 1, 1});
      engine::GameObject& edge = Child(board, "PontePonta", {40, 0, 0});
      edge.AddComponent<engine::BoxCollider>().SetSize({40, 19, 500});
      Child(edge, "ContactPoint", {10, 0, 0});
      Child(edge, "PonteSprite").AddComponent<engine::Sprite>();
      Child(board, "PonteTiled").AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled).SetDimensions({40, 30});
    }
    auto& bridge = g.AddComponent<BridgeControler>();
    bridge.IsOneSided = oneSided;
    bridge.StartingState = start;
    // The sides and the starting state are set before this first frame, and the log is attached
    // after it, so events of the start-up do not count in the tests.
    Frames(1);
    log_.Watch(bridge);
    return bridge;
  }
  // Tiled width, edge x, edge collider width and centre x of a board.
  static std::array<float, 4> Shape(const BridgeControler::Board& b) {
    return {b.tiled->dimensions().x, b.edge->localPosition().x, b.edgeCollider->size().x, b.edgeCollider->center().x};
  }
  // The edge sits at r and its collider is r wide, centred half of that behind it. With r = 90 the
  // collider runs from -90 to 0 around the edge, which is 0 to 90 along the board, so it covers
  // exactly the extended part.
  static std::array<float, 4> Reaching(float r) { return {r, r, r, -0.5f * r}; }

  StateLog log_;
};

TEST_F(BridgeTest, TheBoardsMeetAtTheirContactPoints) {
  struct Case {
    bool oneSided;
    float reach;
  };
  // Two-sided: 200 x 0.5 - 10; one-sided: the left board alone, 200 - 10.
  for (const Case& c : {Case{false, 90}, Case{true, 190}}) {
    SCOPED_TRACE(c.oneSided ? "one-sided" : "two-sided");
    // The record outlives a round; without clearing it, the knocks of the first bridge would count
    // against the silent start-up of the second.
    engine::AudioPlayer::Get().ClearRecord();
    BridgeControler& bridge = Bridge(c.oneSided);
    EXPECT_FLOAT_EQ(bridge.ClosedReach(), c.reach);
    EXPECT_EQ(Shape(bridge.left), Reaching(c.reach));
    EXPECT_EQ(Shape(bridge.right), Reaching(c.oneSided ? 0 : c.reach)) << "a one-sided bridge folds its right board, "
                                                                           "collider included";
    EXPECT_EQ(bridge.right.edge->Find("PonteSprite")->gameObject().activeSelf(), !c.oneSided);
    EXPECT_EQ(bridge.left.tiled->dimensions().y, BridgeControler::kBoardHeight);
    // Only the width and the x of the centre follow the reach; height, depth and vertical offset
    // must stay as they are, which the four-number shape does not show.
    EXPECT_EQ(bridge.left.edgeCollider->size(), Vector3(c.reach, 19, 500));
    EXPECT_EQ(bridge.left.edgeCollider->center(), Vector3(-0.5f * c.reach, -7.28f, 0));
    EXPECT_EQ(Started("Batida") + Started("PortaPedra"), 0) << "start-up is silent";

    bridge.Execute(nullptr);
    // The extra frame gives a motion that ends right at the two-second mark time to finish.
    Frames(kTwoSeconds + 1);
    EXPECT_EQ(bridge.State(), 1);
    EXPECT_EQ(Shape(bridge.left), Reaching(0));
    EXPECT_EQ(Shape(bridge.right), Reaching(0));
    engine::Destroy(&bridge.gameObject());
    Frames(1);
  }
}

TEST_F(BridgeTest, EachMotionEndsOnceAndAnswersItsCommand) {
  BridgeControler& bridge = Bridge(false, BridgeStates::Opened);
  Feedback lower, raise, again;
  bridge.Execute(WithFeedback(lower));
  Frames(kTwoSeconds + 1);
  EXPECT_EQ(lower.answers, 1);
  EXPECT_EQ(Started("Batida"), 1) << "two boards, one knock";
  // The bridge started opened, so the first command lowers it, and the one change logged is to 0,
  // closed.
  EXPECT_EQ(log_.changed, std::vector<int>{0});
  EXPECT_TRUE(bridge.movingAO.IsEmpty());
  EXPECT_FALSE(bridge.isTweening);

  bridge.Execute(WithFeedback(raise));
  Frames(30);
  // Sent 30 frames into the raise, this turns the bridge round. The cut command has to be answered
  // at that moment, and the later check that its count is still 1 shows that the end of the new
  // motion does not answer it again.
  bridge.Execute(WithFeedback(again));
  EXPECT_EQ(raise.answers, 1) << "cut short";
  Frames(kTwoSeconds + 1);
  EXPECT_EQ(again.answers, 1);
  EXPECT_EQ(raise.answers, 1);
  EXPECT_EQ(Shape(bridge.left), Reaching(90));
  EXPECT_EQ(log_.changed, std::vector<int>{0}) << "back down before it was ever up";
  // One knock for each completed motion: the first lowering and the return. The interrupted raise
  // adds none.
  EXPECT_EQ(Started("Batida"), 2);
}

TEST_F(BridgeTest, ARestoreMidMotionSnapsBackSilently) {
  BridgeControler& bridge = Bridge(false, BridgeStates::Closed);
  Checkpoints().SetCheckpoint();
  Feedback f;
  bridge.Execute(WithFeedback(f));
  Frames(60);
  Checkpoints().LoadCheckpoint();
  // A command cut off by a restore is still answered, so whoever waits for it is not left hanging.
  EXPECT_EQ(f.answers, 1);
  EXPECT_EQ(Shape(bridge.left), Reaching(90));
  EXPECT_EQ(Shape(bridge.right), Reaching(90));
  EXPECT_EQ(bridge.State(), 0);
  EXPECT_EQ(log_.loaded, std::vector<int>{0});
  EXPECT_TRUE(log_.changed.empty());
  EXPECT_TRUE(bridge.movingAO.IsEmpty());
  // Long enough for the abandoned motion to have run its course. Had it survived the restore, it
  // would knock or move the boards in this time.
  Frames(kTwoSeconds);
  EXPECT_EQ(Started("Batida"), 0);
  EXPECT_EQ(Shape(bridge.left), Reaching(90));
}

}  // namespace
}  // namespace mechanisms_test
