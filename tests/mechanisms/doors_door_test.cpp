// The stone door and the sliding door: start-up, motions and their
// reversal, dust and extra parts, feedback, checkpoints.

#include <gtest/gtest.h>

#include "doors_scene.hpp"
#include "mechanisms/machines/doors/door_controler.hpp"
#include "mechanisms/machines/doors/sliding_door_controler.hpp"

namespace mechanisms_test {
namespace {

using DoorStates = DoorControlerBase::DoorStates;

// Each test builds a door from named children, sets its starting state before the first frame and
// then steers it with Execute, GoTo or a checkpoint. The builders repoint the fixture's slab,
// collider and dust at the newest door, so these describe the last one built. A motion is judged
// from several sides at once: the position, the dust and the knock, the state events in the log,
// and the answer to the command that began it. The log is attached before the first frame, so a
// state event raised then would show up in it.
class DoorTest : public DoorsSceneTest {
 protected:
  // A stone door whose slab the level placed at y 150, between the
  // markers "Closed" (y 100) and "Opened" (y 300).
  DoorControler& StoneDoor(DoorStates start = DoorStates::Closed) {
    engine::GameObject& g = Create("Door");
    slab_ = &Child(g, "PortaSprite", {0, 150, 0});
    Child(g, "Closed", {0, 100, 0});
    Child(g, "Opened", {0, 300, 0});
    dust_ = &Dust(g, "PoeiraPorta");
    auto& door = g.AddComponent<DoorControler>();
    door.StartingState = start;
    log_.Watch(door);
    Frames(1);
    return door;
  }
  SlidingDoorControler& SlidingDoor(DoorStates start = DoorStates::Closed) {
    engine::GameObject& lit = Create("LampOpen");
    engine::GameObject& unlit = Create("LampClosed");
    engine::GameObject& g = Create("Sliding");
    engine::GameObject& move = Child(g, "PortaMove");
    Child(move, "PortaMoveSobe");
    collider_ = &Child(g, "Colisao");
    dust_ = &Dust(g, "PoeiraPortaBaixo");
    auto& door = g.AddComponent<SlidingDoorControler>();
    door.StartingState = start;
    // The lamps are separate objects and not children of the door, so they are assigned by hand,
    // before the first frame, in which the door takes its starting pose.
    door.ActiveLightDoor = engine::RefTo(lit);
    door.DeactiveLightDoor = engine::RefTo(unlit);
    log_.Watch(door);
    Frames(1);
    return door;
  }
  float SlabY() const { return slab_->transform().position().y; }

  engine::GameObject* slab_ = nullptr;
  engine::GameObject* collider_ = nullptr;
  engine::ParticleSystem* dust_ = nullptr;
  StateLog log_;
};

TEST_F(DoorTest, StoneDoorStartUp) {
  {
    SCOPED_TRACE("Closed: stays where the level placed it, silently");
    DoorControler& door = StoneDoor(DoorStates::Closed);
    EXPECT_FLOAT_EQ(SlabY(), 150);
    EXPECT_EQ(door.State(), 0);
    EXPECT_EQ(Started("Batida"), 0);
    // Switched off so that only the next door is active. The sound record is not cleared, but this
    // door added no knock, so the single one counted below belongs to the opened door.
    door.gameObject().SetActive(false);
  }
  {
    SCOPED_TRACE("Opened: snaps to the marker and knocks once, with no moving sound");
    DoorControler& door = StoneDoor(DoorStates::Opened);
    EXPECT_FLOAT_EQ(SlabY(), 300);
    EXPECT_EQ(door.State(), 1);
    EXPECT_EQ(Started("Batida"), 1);
    EXPECT_EQ(Started("PortaPedra"), 0);
    EXPECT_FALSE(Emitting(*dust_));
  }
}

TEST_F(DoorTest, SlidingDoorStartUpSnapsSilentlyWithItsColliderAndLamps) {
  struct Case {
    DoorStates start;
    Vector3 door, bottom;
    bool collider;
  };
  for (const Case& c : {Case{DoorStates::Closed, SlidingDoorControler::kClosedDoor, SlidingDoorControler::kClosedBottom,
                             true},
                        Case{DoorStates::Opened, SlidingDoorControler::kOpenedDoor, SlidingDoorControler::kOpenedBottom,
                             false}}) {
    SCOPED_TRACE(static_cast<int>(c.start));
    SlidingDoorControler& door = SlidingDoor(c.start);
    EXPECT_EQ(door.door->localPosition(), c.door);
    EXPECT_EQ(door.doorBottom->localPosition(), c.bottom);
    // One flag covers three checks: a closed door has its collider on, the active lamp off and the
    // other lamp on, and an opened door has all three the other way round.
    EXPECT_EQ(collider_->activeSelf(), c.collider);
    EXPECT_EQ(door.ActiveLightDoor->activeSelf(), !c.collider);
    EXPECT_EQ(door.DeactiveLightDoor->activeSelf(), c.collider);
    EXPECT_EQ(door.State(), static_cast<int>(c.start));
    EXPECT_EQ(Started("Batida"), 0) << "a snap is no motion: no knock";
    door.ActiveLightDoor->SetActive(false);
    door.gameObject().SetActive(false);
  }
}

TEST_F(DoorTest, ACommandDuringAMotionReversesFromWhereTheSlabIs) {
  DoorControler& door = StoneDoor();
  engine::GameObject& holder = Create("Sparks");
  engine::ParticleSystem& sparks = Dust(holder, "Spark");
  Feedback first, second;
  // The extra particle systems travel with the command as a list. They belong to this motion
  // alone, unlike the door's own dust, which runs in every motion.
  door.Execute(WithFeedback(first, {{"Particles", engine::Value(engine::ObjectList{engine::RefTo(sparks)})}}));
  // The target state is taken on as soon as the command arrives, before the slab has moved. The
  // next command relies on this: it sees the door as opened and therefore closes it.
  EXPECT_EQ(door.currentState, DoorStates::Opened);
  Frames(60);
  const float halfway = SlabY();
  EXPECT_GT(halfway, 150);
  EXPECT_LT(halfway, 300);
  EXPECT_TRUE(Emitting(*dust_));
  EXPECT_TRUE(Emitting(sparks));

  door.Execute(WithFeedback(second));
  EXPECT_FALSE(door.movingAO.IsEmpty()) << "moving on, back down";
  EXPECT_EQ(first.answers, 1) << "the motion cut short answers its command";
  EXPECT_FALSE(Emitting(sparks)) << "the extra sparks of the cut motion stop";
  Frames(1);
  // Bounded by the halfway height, this fails if the reversal first jumps to the opened marker at
  // 300 and closes from there.
  EXPECT_LT(SlabY(), halfway + 0.01f) << "from where it was, back down";
  EXPECT_TRUE(Emitting(*dust_));
  EXPECT_EQ(door.State(), 0);
  EXPECT_EQ(Started("Batida"), 0) << "the first motion never completes";

  Frames(kTwoSeconds);
  // The slab ends on the closed marker at 100, not at the 150 where it began. Only a door that has
  // never moved keeps its placed height.
  EXPECT_FLOAT_EQ(SlabY(), 100);
  EXPECT_EQ(door.State(), 0);
  // The door was closed when it last came to rest and is closed again now, so there is no change
  // to report even though it moved both ways.
  EXPECT_TRUE(log_.changed.empty());
  EXPECT_EQ(Started("Batida"), 1);
  EXPECT_TRUE(door.movingAO.IsEmpty());
  EXPECT_FALSE(Emitting(*dust_));
  EXPECT_EQ(first.answers, 1);
  EXPECT_EQ(second.answers, 1);
  EXPECT_TRUE(door.activeTweens().empty()) << "finished gear and part tweens leave the list";

  Feedback idle;
  // No frame runs before the answer is checked: without a motion there is no end to wait for, so
  // the callback has to be called within GoTo.
  door.GoTo(DoorStates::Closed, false, {}, {}, idle.callback);
  EXPECT_EQ(idle.answers, 1) << "a motion to where the door rests answers at once";
}

TEST_F(DoorTest, ARestoreSnapsToTheSavedStateSilently) {
  struct Case {
    const char* name;
    bool reversed;  // opened, then closed again half-way
    int frames;     // from the last command to the restore
    std::vector<int> changed;
  };
  // The three cases cover a restore 60 frames into the opening, one after 130 frames with the door
  // at rest and its change to 1 already logged, and one 20 frames into closing again after 60
  // frames of opening.
  for (const Case& c : {Case{"mid-motion", false, 60, {}}, Case{"at rest", false, 130, {1}},
                        Case{"opened and closed mid-motion", true, 20, {}}}) {
    SCOPED_TRACE(c.name);
    // Cleared before the door is built, because building it attaches the log; events of an earlier
    // case would otherwise spoil the exact lists compared below.
    log_ = {};
    DoorControler& door = StoneDoor();
    Checkpoints().SetCheckpoint();
    Feedback f, g;
    door.Execute(WithFeedback(f));
    if (c.reversed) {
      Frames(60);
      door.Execute(WithFeedback(g));
    }
    Frames(c.frames);
    // The case at rest has already knocked and the record runs on across the cases, so only the
    // difference over the restore says anything.
    const int knocks = Started("Batida");
    Checkpoints().LoadCheckpoint();
    // The slab stood at 150 when the checkpoint was taken. A restore applies the saved state and
    // not a saved height, so it lands on the closed marker.
    EXPECT_FLOAT_EQ(SlabY(), 100) << "never left half-way";
    EXPECT_EQ(door.State(), 0);
    EXPECT_EQ(log_.loaded, std::vector<int>{0});
    EXPECT_EQ(log_.changed, c.changed) << "no change raised by the restore";
    EXPECT_TRUE(door.movingAO.IsEmpty());
    EXPECT_FALSE(Emitting(*dust_));
    EXPECT_EQ(f.answers, 1);
    // The second feedback is only handed over in the reversed case; elsewhere it must stay at 0.
    EXPECT_EQ(g.answers, c.reversed ? 1 : 0);
    EXPECT_EQ(Started("Batida"), knocks) << "a restore does not knock";
    Frames(kTwoSeconds);
    EXPECT_FLOAT_EQ(SlabY(), 100);
    EXPECT_FALSE(door.IsMoving());
    // Removed, with a frame for it to take effect, so that the next case's checkpoint and log deal
    // with one door.
    engine::Destroy(&door.gameObject());
    Frames(1);
  }
}

TEST_F(DoorTest, ASlidingDoorRestoredMidMotionEndsInItsSavedPose) {
  SlidingDoorControler& door = SlidingDoor();
  Checkpoints().SetCheckpoint();
  door.Execute(nullptr);
  Frames(1);
  EXPECT_FALSE(collider_->activeSelf()) << "the way opens as the motion starts";
  // With the single frame above this makes 60, so the restore comes in the middle of the opening,
  // with the collider already off. It must bring back the collider as well as both moving parts.
  Frames(59);
  Checkpoints().LoadCheckpoint();
  EXPECT_EQ(door.door->localPosition(), SlidingDoorControler::kClosedDoor);
  EXPECT_EQ(door.doorBottom->localPosition(), SlidingDoorControler::kClosedBottom);
  EXPECT_TRUE(collider_->activeSelf());
  EXPECT_EQ(log_.loaded, std::vector<int>{0});
  EXPECT_TRUE(log_.changed.empty());
  EXPECT_EQ(Started("Batida"), 0);
  EXPECT_TRUE(door.movingAO.IsEmpty());
}

TEST_F(DoorTest, IgnoringCheckpointsSavesTheStartingState) {
  DoorControler& door = StoneDoor();
  // Level data may give the flag as text.
  door.Execute(Package({{"@ignoreCheckpoint", engine::Value("true")}}));
  Frames(kTwoSeconds + 5);
  ASSERT_EQ(door.State(), 1);
  Checkpoints().SetCheckpoint();
  // The door stands open, yet the value saved is its starting state, because the command that
  // opened it carried the flag.
  EXPECT_EQ(door.cpState, DoorStates::Closed);
  EXPECT_EQ(door.CheckpointState(), 0) << "the slot holds what the restore will apply";
  Checkpoints().LoadCheckpoint();
  EXPECT_FLOAT_EQ(SlabY(), 100);
  EXPECT_EQ(door.State(), 0);
  // The live opening appears in the changed list and the return to closed in the loaded list, so a
  // listener can tell the two apart.
  EXPECT_EQ(log_.loaded, std::vector<int>{0});
  EXPECT_EQ(log_.changed, std::vector<int>{1});

  // A command without the flag clears it again.
  door.Execute(Package());
  Frames(kTwoSeconds + 5);
  Checkpoints().SetCheckpoint();
  // The door was closed by the restore, so this command opens it again. With the flag gone, the
  // checkpoint records where it really stands, opened, and no longer the starting state.
  EXPECT_EQ(door.cpState, DoorStates::Opened);
}

}  // namespace
}  // namespace mechanisms_test
