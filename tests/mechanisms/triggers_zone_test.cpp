// The character-presence zone and the plain zone, driven by the physics
// layer: arrivals, presence, departures, the disabling collider, and a
// character turned inactive inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

namespace mechanisms_test {
namespace {

using Strings = std::vector<std::string>;

class ZoneTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    MakeCharacters();
    // Around x = 1500, far from everyone.
    engine::GameObject& g = ZoneBox("Zone", {1500, 0, 0}, {200, 200, 100});
    zone_ = engine::RefTo(g.AddComponent<TriggerActivator>());
    // Builds one handler per event, each writing its mark and the character's name, such as +Tuxa.
    // Transitions and Count rely on that first mark.
    auto note = [this](const char* what) {
      return [this, what](TriggerActivator&, Character& c) {
        calls.push_back(std::string(what) + c.gameObject().name());
      };
    };
    zone_->TriggerEnter.Subscribe(note("+"));
    zone_->TriggerStay.Subscribe(note("="));
    zone_->TriggerExit.Subscribe(note("-"));
    Frames(2);
  }
  // Valid only while the zone exists; a test that destroys it has to look at zone_ itself.
  TriggerActivator& zone() { return *zone_; }
  // The arrivals and departures since the last look (stays left out).
  Strings Transitions() {
    Strings out;
    for (const auto& c : calls)
      if (c[0] != '=') out.push_back(c);
    // Drops the stays as well, so a Count made after Transitions starts again from zero.
    calls.clear();
    return out;
  }
  int Count(const std::string& what) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : calls) n += c == what;
    return n;
  }

  engine::Ref<TriggerActivator> zone_;
  Strings calls;
};

TEST_F(ZoneTest, SeesACharacterEnterStayAndLeave) {
  EXPECT_TRUE(zone().IsEnabled()) << "switched on at creation";
  EXPECT_EQ(zone().currentWeight, Weights(0));

  MoveTo(Get("Tuxa"), 1500);
  Frames(10);
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa);
  // The zone reaches from 1400 to 1600, so Druv at 1450 joins Tuxa and both bits are set.
  MoveTo(Get("Druv"), 1450);
  Frames(10);
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa | Weights::Druv);
  MoveTo(Get("Tuxa"), 0);
  Frames(10);
  EXPECT_EQ(zone().currentWeight, Weights::Druv);

  // Must come before Transitions, which empties the record.
  EXPECT_GE(Count("=Tuxa"), 10) << "a stay report on every physics step of presence";
  EXPECT_EQ(Transitions(), Strings({"+Tuxa", "+Druv", "-Tuxa"}));
}

TEST_F(ZoneTest, OtherCollidersAreNotCharacters) {
  engine::GameObject& crate = ZoneBox("Crate", {0, 500, 0}, {40, 40, 10});
  // ZoneBox makes a trigger collider; this turns the crate into a solid one.
  crate.GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  auto& body = crate.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  Frames(1);
  crate.transform().SetPosition({1500, 0, 0});
  Frames(10);
  crate.transform().SetPosition({0, 500, 0});
  Frames(10);
  // The whole record is checked, so not even a stay may have come from the crate.
  EXPECT_TRUE(calls.empty());
}

TEST_F(ZoneTest, ADisablingColliderSwitchesTheZoneOffUntilItLeaves) {
  MoveTo(Get("Tuxa"), 1500);
  Frames(5);
  engine::GameObject& blocker = ZoneBox("Blocker", {0, 500, 0}, {40, 40, 10});
  // The tag is what makes this collider switch the zone off; the crate in the test above has none
  // and passes unnoticed.
  blocker.SetTag(TriggerActivator::kDisableTag);
  blocker.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Frames(1);
  // The blocker covers 1530 to 1570, well inside the zone.
  blocker.transform().SetPosition({1550, 50, 0});
  Frames(5);
  EXPECT_FALSE(zone().IsEnabled());
  Transitions();

  // Meanwhile Tuxa leaves unseen (still counted) and Druv arrives unseen.
  MoveTo(Get("Tuxa"), 0);
  MoveTo(Get("Druv"), 1500);
  Frames(10);
  EXPECT_EQ(Transitions(), Strings());
  // Her departure was not seen while the zone was off, so her bit stays, and Druv's arrival did
  // not add his.
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa);

  blocker.transform().SetPosition({0, 500, 0});
  Frames(5);
  EXPECT_TRUE(zone().IsEnabled());
  // The record was emptied while the zone was off, so these stays date from after it came back on.
  // A stay alone does not add Druv to the weight.
  EXPECT_GT(Count("=Druv"), 0) << "Druv is reported present again, though never counted";
  EXPECT_EQ(Transitions(), Strings());
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa) << "counted until she leaves again";
}

TEST_F(ZoneTest, BecomingInactiveInsideCountsAsLeaving) {
  MoveTo(Get("Tuxa"), 1500);
  // Set 100 higher than Tuxa, but still in the zone.
  MoveTo(Get("Druv"), 1500, 100);
  Frames(5);
  ASSERT_EQ(zone().currentWeight, Weights::Tuxa | Weights::Druv);
  Transitions();

  // Tuxa climbs onto Druv: both go, TuxaDruv comes out in the zone.
  Get("Tuxa").SetIsActive(false);
  Get("Druv").SetIsActive(false);
  // No frame has run since the two were switched off: the departures come with the change itself
  // and not from the physics layer.
  EXPECT_EQ(Transitions(), Strings({"-Tuxa", "-Druv"}));
  EXPECT_EQ(zone().currentWeight, Weights(0));
  MoveTo(Get("TuxaDruv"), 1500);
  // Moved first and switched on afterwards, so the form appears inside the zone rather than
  // travelling into it.
  Get("TuxaDruv").SetIsActive(true);
  Frames(5);
  EXPECT_EQ(Transitions(), Strings({"+TuxaDruv"}));
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa | Weights::Druv);

  // Becoming active again elsewhere is no departure from here.
  Get("Qub").SetIsActive(false);
  // Qub was never inside, so neither going inactive nor coming back concerns this zone.
  Get("Qub").SetIsActive(true);
  EXPECT_EQ(Transitions(), Strings());
}

TEST_F(ZoneTest, AFormWhoseMemberIsStillCountedIsNotAnnounced) {
  MoveTo(Get("Tuxa"), 1500);
  Frames(5);
  Transitions();
  // Split brought in while Tuxa is still counted (her exit not yet seen).
  MoveTo(Get("TuxaDruv"), 1450);
  // TuxaDruv shares Tuxa's bit with the weight already counted. The form is therefore not taken in
  // at all, and Druv's bit is not added either.
  Get("TuxaDruv").SetIsActive(true);
  Frames(5);
  EXPECT_GT(Count("=TuxaDruv"), 0) << "its presence is reported";
  EXPECT_EQ(Transitions(), Strings()) << "but not as an arrival";
  EXPECT_EQ(zone().currentWeight, Weights::Tuxa);
}

TEST_F(ZoneTest, TheCharacterOutlivingItsZoneKeepsNoHandlerOfIt) {
  MoveTo(Get("Tuxa"), 1500);
  Frames(5);
  engine::Destroy(&zone_->gameObject());
  Frames(1);
  ASSERT_TRUE(zone_.expired());
  // Emptied after the destruction, so that only what is reported from here on counts.
  calls.clear();
  engine::log::Capture log;

  Get("Tuxa").SetIsActive(false);  // would reach the freed zone
  Get("Tuxa").SetIsActive(true);
  Frames(5);

  EXPECT_EQ(calls, Strings()) << "the freed zone reports nothing";
  EXPECT_EQ(log.Texts(engine::log::Level::Warning), Strings());
  EXPECT_EQ(log.Texts(engine::log::Level::Error), Strings());
}

TEST_F(ZoneTest, APlainZoneForwardsEveryColliderWhileEnabled) {
  engine::GameObject& g = ZoneBox("Claw", {-1500, 0, 0}, {200, 200, 100});
  auto& accessor = g.AddComponent<TriggerAcessor>();
  Strings seen;
  // Unlike the character zone's handlers, these receive the collider, so the name recorded is that
  // of whatever object carries it.
  auto note = [&seen](const char* what) {
    return [&seen, what](TriggerAcessor&, engine::Collider& c) { seen.push_back(what + c.gameObject().name()); };
  };
  accessor.TriggerEnter.Subscribe(note("+"));
  accessor.TriggerStay.Subscribe(note("="));
  accessor.TriggerExit.Subscribe(note("-"));
  engine::GameObject& crate = ZoneBox("Crate", {0, 500, 0}, {40, 40, 10});
  crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Frames(1);
  crate.transform().SetPosition({-1500, 0, 0});
  Frames(5);
  // Switched off while the crate is inside, so the crate's departure on the next move must go
  // unreported.
  accessor.IsEnabled = false;
  crate.transform().SetPosition({0, 500, 0});
  Frames(5);
  // An assertion, since front and element 1 are read next; an arrival and at least two stays are
  // expected from the five frames.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "+Crate");
  EXPECT_EQ(seen[1], "=Crate") << "stays too, for any collider";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "-Crate"), 0) << "nothing while disabled";
}

}  // namespace
}  // namespace mechanisms_test
