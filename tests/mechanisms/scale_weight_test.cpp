// The weight scale, built in code: the reading (needle, dial face, plate)
// for the loads that matter, the activation and its packages, a load
// changing again before the move is over, a character leaving while
// another stays, the restore, a bad Duration, and the wobble that stops.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/scale/weight_scale_controler.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

namespace mechanisms_test {
namespace {

// Drives a weight scale through its trigger zone and checks what it displays, stores and sends.
// MakeScale builds the object tree and has to come first, since it sets zone_; On and Off then
// raise the zone's events for a named character, and the scale starts a timed move to the new
// reading. Activation and packages are settled when that move ends, so the tests run its frames
// before looking at them. Loads add up as Tuxa 1, Druv 2, Qub 4 and FatQub 8, against a maximum of
// 7.
class WeightScaleTest : public MechanismSceneTest {
 protected:
  static constexpr int kMoveFrames = 60;  // Duration 1 s

  // The base scene has to stand before characters can be made in it; On and Off later find them
  // there by name.
  void SetUp() override {
    MechanismSceneTest::SetUp();
    MakeCharacters();
  }

  // A scale object with its parts and a zone, commanding two receivers.
  WeightScaleControler& MakeScale(float duration = 1, WeightScaleControler::WeightScaleType type =
                                                          WeightScaleControler::WeightScaleType::Tall) {
    engine::GameObject& g = Create("Scale");
    zone_ = engine::RefTo(g.AddComponent<TriggerActivator>());
    engine::GameObject& dial = Create("BalancaFundo", &g.transform());
    Create("BalancaAgulha", &dial.transform()).transform().SetLocalEulerAngles({0, 0, 0});
    Create("BalancaMostrador", &dial.transform()).AddComponent<engine::Sprite>();
    engine::GameObject& plate = Create("BalancaPrato", &g.transform());
    plate.AddComponent<engine::Sprite>();
    Create("BarraCor", &plate.transform()).AddComponent<engine::Sprite>();
    Create("Barra", &plate.transform()).AddComponent<engine::Sprite>();
    Create("Faisca1", &g.transform()).AddComponent<engine::ParticleSystem>();
    Create("Engrenagem2", &g.transform());
    Create("Lampada", &g.transform());  // neither sparks nor a gear
    first_ = &Receiver("Gate");
    second_ = &Receiver("Lift");
    // Built on its own and attached last, so that from the moment it joins the object its children
    // exist and its fields hold the test's values. The reference returned outlives this local
    // pointer because the game object keeps the component.
    auto scale = std::make_shared<WeightScaleControler>();
    scale->Duration = duration;
    scale->type = type;
    scale->Targets = {engine::RefTo(first_->transform()), engine::RefTo(second_->transform())};
    g.Attach(scale);
    Frames(1);
    return *scale;
  }
  RecordingCommand& Receiver(const std::string& name) { return Create(name).AddComponent<RecordingCommand>(); }

  // Raises the zone's event directly with the character as argument, so neither colliders nor
  // positions play a part. Without a matching Off the character goes on weighing.
  void On(const std::string& who) { zone_->TriggerEnter.Invoke(*zone_, Get(who)); }
  void Off(const std::string& who) { zone_->TriggerExit.Invoke(*zone_, Get(who)); }

  // Runs frames until the scale's move is over; the needle then stands at
  // its reading (its wobble starts from there).
  void EndOfMove(const WeightScaleControler& s) {
    // Gives up after 200 frames, over three times a move of 1 s, so a move that never ends fails
    // here instead of hanging. If no move is running, no frame passes.
    for (int i = 0; i < 200 && s.isTweening; ++i) Frames(1);
    ASSERT_FALSE(s.isTweening);
  }
  static float Needle(const WeightScaleControler& s) {
    // Euler angles may come back as 0 to 360, while the expected readings are signed: 234 becomes
    // 234 - 360 = -126, and 90 stays as it is.
    float z = std::fmod(s.agulha->eulerAngles().z, 360.0f);
    return z > 180 ? z - 360 : z;
  }
  static std::string Face(const WeightScaleControler& s) { return s.backgroundSprite->CurrentSpriteName(); }
  static float PlateHeight(const WeightScaleControler& s) { return s.pratoSprite->scale().y; }
  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  // Live tweens on the needle or on the scale itself (its glow clock).
  static int WobbleTweens(const WeightScaleControler& s) {
    int n = 0;
    for (const auto& t : Tweening::Tween::LiveTweens()) {
      const engine::Value target = t->target();
      // Targets are generic values, so a tween whose target is not an engine object is passed over
      // rather than compared.
      if (const auto* object = target.TryGet<engine::Ref<engine::Object>>())
        n += (object->get() == s.agulha.get() || object->get() == &s) ? 1 : 0;
    }
    return n;
  }

  engine::Ref<TriggerActivator> zone_;
  RecordingCommand* first_ = nullptr;
  RecordingCommand* second_ = nullptr;
};

struct ReadingCase {
  const char* name;
  // Characters put on the scale, in this order and without a frame between them.
  std::vector<const char*> on;
  // Degrees from -180 to 180, as Needle() returns them; the empty scale stands at 126.
  float needle;
  const char* face;
  float plate;  // share of its height
  bool active;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failing
// case would be shown as raw bytes.
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class WeightScaleReading : public WeightScaleTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(WeightScaleReading, TheNeedleTheFaceAndThePlateShowTheLoad) {
  const ReadingCase& c = GetParam();
  WeightScaleControler& s = MakeScale();
  std::vector<int> changes;
  // Subscribed after the setup frame, so the list holds only what the load causes. A case that
  // stays inactive must leave it empty, not holding a 0.
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  for (const char* who : c.on) On(who);
  EndOfMove(s);
  EXPECT_NEAR(Needle(s), c.needle, 0.01f);
  EXPECT_EQ(Face(s), c.face);
  EXPECT_NEAR(PlateHeight(s), c.plate, 0.002f);
  EXPECT_EQ(s.State(), c.active ? 1 : 0) << "reported with the move that activates";
  EXPECT_EQ(changes, c.active ? std::vector<int>{1} : std::vector<int>{});
  EXPECT_EQ(first_->received.size(), c.active ? 1u : 0u);
}

// The plate loses 0.2 of its height at full load: Druv and Qub weigh 6, giving 1 - 0.2 * 6 / 7,
// about 0.829. FatQub's 8 is held at the maximum, hence the same 0.8 as for 7. The needle cannot
// be worked out from the same share: Tuxa's 90 is 36 degrees below 126, but load 6 is expected at
// -54, where that step would give -90.
INSTANTIATE_TEST_SUITE_P(
    Loads, WeightScaleReading,
    ::testing::Values(ReadingCase{"TuxaAlone", {"Tuxa"}, 90, "Lab_BalancaMostradorVermelho", 1 - 0.2f / 7, false},
                      ReadingCase{"DruvAndQub", {"Druv", "Qub"}, -54, "Lab_BalancaMostradorAmarelo", 1 - 0.2f * 6 / 7,
                                  false},
                      ReadingCase{"AllThree", {"Tuxa", "Druv", "Qub"}, -126, "Lab_BalancaMostradorVerde", 0.8f, true},
                      ReadingCase{"FatQubAlone", {"FatQub"}, -126, "Lab_BalancaMostradorVerde", 0.8f, true}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST_F(WeightScaleTest, ActivatingSendsOnePackageToEachTargetOnceTheMoveIsOver) {
  WeightScaleControler& s = MakeScale();
  On("Tuxa");
  On("Druv");
  On("Qub");
  // 55 of the move's 60 frames, then 10 more: the two checks stand on either side of its end.
  Frames(kMoveFrames - 5);
  EXPECT_TRUE(first_->received.empty()) << "not before the move is over";
  Frames(10);
  ASSERT_EQ(first_->received.size(), 1u);
  ASSERT_EQ(second_->received.size(), 1u);
  // Only the first target's package carries the gear and spark lists. Of the scale's children,
  // Engrenagem2 and Faisca1 account for the one entry in each, and Lampada must appear in neither.
  const engine::ValueMapPtr& firstPackage = first_->received[0];
  EXPECT_TRUE(firstPackage->Find(CommandPackageKeys::IgnoreCheckpoint)->ToBoolean());
  const auto* gears = firstPackage->Find(CommandPackageKeys::Gears)->TryGet<engine::ObjectList>();
  const auto* sparks = firstPackage->Find(CommandPackageKeys::Particles)->TryGet<engine::ObjectList>();
  ASSERT_NE(gears, nullptr);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(gears->size(), 1u);
  EXPECT_EQ(sparks->size(), 1u);
  EXPECT_EQ(second_->received[0]->Keys(), std::vector<std::string>({"@ignoreCheckpoint"})) << "the others: P itself";

  // Below the maximum again: inactive, and commanded once more.
  Off("Tuxa");
  // The load drops from 7 to 6, which is enough to deactivate, and the new package again waits for
  // a whole move.
  Frames(kMoveFrames + 2);
  EXPECT_EQ(s.State(), 0);
  EXPECT_EQ(first_->received.size(), 2u);
}

TEST_F(WeightScaleTest, QubSwallowingTuxaOnAFullPlateReplacesEachMoveAndSendsNothing) {
  WeightScaleControler& s = MakeScale();
  On("Tuxa");
  On("Druv");
  On("Qub");
  Frames(kMoveFrames + 2);
  ASSERT_EQ(s.State(), 1);
  // The swap: Qub and Tuxa leave, FatQub arrives, within a moment.
  Off("Qub");
  // The load goes 7, 3, 2 and then 10, as Druv stays on throughout. The gaps of 1 and 2 frames are
  // far shorter than a move, so the low loads never get to finish one and deactivate the scale.
  Frames(1);
  Off("Tuxa");
  Frames(2);
  On("FatQub");
  EndOfMove(s);
  EXPECT_EQ(s.State(), 1);
  EXPECT_EQ(first_->received.size(), 1u) << "the last move finds it still active";
  EXPECT_NEAR(Needle(s), -126, 0.01f);
}

TEST_F(WeightScaleTest, OneLeavingWhileAnotherStaysShowsWhoStays) {
  WeightScaleControler& s = MakeScale();
  On("FatQub");
  EndOfMove(s);
  On("Druv");  // 10 of 7 reads as 8 of 7: the dial does not move
  // Checked with no frame run in between: a load with the same clamped reading must not start a
  // move at all, though currentWeight still has to record Druv for when FatQub leaves.
  EXPECT_FALSE(s.isTweening);
  EXPECT_EQ(s.currentWeight, Weights::FatQub | Weights::Druv);
  Off("FatQub");
  EndOfMove(s);
  EXPECT_EQ(s.currentWeight, Weights::Druv);
  EXPECT_NEAR(Needle(s), 126 - 72, 0.01f) << "Druv still weighs on it";
  EXPECT_EQ(s.State(), 0);
}

TEST_F(WeightScaleTest, ARestoreShowsTheEmptyScaleKeepsItsActivationAndRaisesNoChange) {
  WeightScaleControler& s = MakeScale();
  On("FatQub");
  Frames(kMoveFrames + 2);
  ASSERT_EQ(s.State(), 1);
  Checkpoints().SetCheckpoint();
  Off("FatQub");  // a move under way at the restore
  Frames(10);
  std::vector<int> changes, loaded;
  // Both lists start after the activation and the unfinished move, so they show only what the
  // restore raises.
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  s.StateLoaded().Subscribe([&loaded](auto&, int v) { loaded.push_back(v); });
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(loaded, std::vector<int>({1}));
  EXPECT_TRUE(changes.empty());
  EXPECT_NEAR(Needle(s), 126, 0.5f) << "empty, whoever stands on it";
  EXPECT_NEAR(PlateHeight(s), 1, 0.001f);
  EXPECT_EQ(WobbleTweens(s), 0);
  // Longer than a whole move, so the one begun by Off("FatQub") would have ended by now and set
  // the state to 0 if it had survived.
  Frames(kMoveFrames + 2);
  EXPECT_EQ(s.State(), 1) << "no move left over from before the restore";
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(first_->received.size(), 1u) << "nothing sent";

  // Filled again it sends nothing (it is active); emptied it does.
  On("Tuxa");
  // The load is counted from nothing after the restore, so these three make 7 again. The scale
  // already counts as active, so reaching the maximum is no change; Qub leaving makes it 3, which
  // is.
  On("Druv");
  On("Qub");
  Frames(kMoveFrames + 2);
  EXPECT_EQ(first_->received.size(), 1u);
  Off("Qub");
  Frames(kMoveFrames + 2);
  EXPECT_EQ(first_->received.size(), 2u);
  EXPECT_EQ(s.State(), 0);
}

TEST_F(WeightScaleTest, TheWobbleRunsWhileLoadedAndStopsForGood) {
  WeightScaleControler& s = MakeScale(0.5f);
  On("Tuxa");
  // At 0.5 s the move takes 30 frames, leaving about 170 for the wobble. Swings or glows that
  // piled up instead of following one another would push the count above 2.
  Frames(200);  // the move, then several swings and glows
  EXPECT_EQ(WobbleTweens(s), 2) << "one swing and one glow at a time";
  const float swinging = Needle(s);
  Off("Tuxa");
  Frames(60);
  EXPECT_EQ(WobbleTweens(s), 0);
  EXPECT_NEAR(Needle(s), 126, 0.5f);
  EXPECT_NE(swinging, Needle(s));
  // A second wait with a tighter tolerance: a swing that outlived the unloading would have moved
  // the needle off 126 by now.
  Frames(60);
  EXPECT_NEAR(Needle(s), 126, 0.01f) << "nothing left swinging it";
}

TEST_F(WeightScaleTest, ADurationOfZeroOrLessIsRefusedAtLoad) {
  // Has to exist before MakeScale, because the message is logged while the scale is being set up.
  engine::log::Capture log;
  WeightScaleControler& s = MakeScale(0);
  EXPECT_TRUE(log.Contains("Duration of 0 is refused"));
  EXPECT_FLOAT_EQ(s.Duration, 1);
  On("Tuxa");
  EndOfMove(s);
  EXPECT_NEAR(Needle(s), 90, 0.01f);
}

TEST_F(WeightScaleTest, ACompactScaleHidesItsDialAndShowsItsBars) {
  WeightScaleControler& s = MakeScale(1, WeightScaleControler::WeightScaleType::Compact);
  EXPECT_FALSE(s.fundo->gameObject().activeSelf());
  EXPECT_TRUE(s.bar->gameObject().activeSelf());
  On("Druv");
  Frames(kMoveFrames + 2);
  // Druv weighs 2 of 7. The bar shrinks as the plate does, to about 0.943, while the colour bar
  // grows with the load itself, to about 0.286.
  EXPECT_NEAR(s.barSprite->scale().y, 1 - 0.2f * 2 / 7, 0.002f);
  EXPECT_NEAR(s.colorBarSprite->scale().x, 2.0f / 7, 0.002f);
}

}  // namespace
}  // namespace mechanisms_test
