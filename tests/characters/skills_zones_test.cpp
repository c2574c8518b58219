// The two level zones of the skills: the give-a-hand zone (Tuxa may give
// Druv a leg-up while she stands in it) and the ungroup zone (a grouped
// form walking onto a surface ahead splits onto it).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "characters/grouped_character.hpp"
#include "characters/skills/gimme_a_hand_controller.hpp"
#include "characters/skills/i_character_zone.hpp"
#include "characters/skills/ungroup.hpp"
#include "characters/tuxa.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_animator.hpp"
#include "skills_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Model::Weights;

// A presence zone that the test fills and empties by hand.
class HandZone : public engine::Behaviour, public ICharacterZone {
 public:
  engine::EventToken SubscribeZoneEnter(Handler h) override { return enter.Subscribe(std::move(h)); }
  engine::EventToken SubscribeZoneExit(Handler h) override { return exit.Subscribe(std::move(h)); }
  void UnsubscribeZoneEnter(engine::EventToken t) override { unsubscribed += enter.Unsubscribe(t); }
  void UnsubscribeZoneExit(engine::EventToken t) override { unsubscribed += exit.Unsubscribe(t); }
  engine::Event<Character&> enter, exit;
  int unsubscribed = 0;
};

class GimmeAHandZone : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    StartPlaying();
    auto object = engine::CreateGameObject("GimmeAHandZone", nullptr);
    zone = &object->AddComponent<HandZone>();
    hand = &object->AddComponent<GimmeAHandController>();
    hand->JumpDirection = GimmeAHandController::Directions::Left;
    Frames(1);  // its start
  }
  Tuxa& tuxa() { return dynamic_cast<Tuxa&>(Get("Tuxa")); }
  HandZone* zone = nullptr;
  GimmeAHandController* hand = nullptr;
};

TEST_F(GimmeAHandZone, TuxaMayGiveAHandInsideAndKeepsTheJumpDirectionWhenSheLeaves) {
  ASSERT_EQ(hand->launchActivator.get(), zone);
  tuxa().GimmmeAHandDirection = 1;
  zone->enter(Get("Druv"));
  EXPECT_FALSE(tuxa().CanGiveAHand) << "only Tuxa counts";
  zone->enter(tuxa());
  EXPECT_TRUE(tuxa().CanGiveAHand);
  EXPECT_EQ(tuxa().GimmmeAHandDirection, -1);
  zone->exit(Get("Druv"));
  EXPECT_TRUE(tuxa().CanGiveAHand);
  zone->exit(tuxa());
  EXPECT_FALSE(tuxa().CanGiveAHand);
  EXPECT_EQ(tuxa().GimmmeAHandDirection, -1) << "the direction stays";
}

TEST_F(GimmeAHandZone, TheLegUpButtonFollowsTheZoneAtTheNextRefresh) {
  CharacterButtonBase& button = Button("Tuxa", "GimmeAHandButton");
  ASSERT_TRUE(Controller().SelectCharacter(Weights::Druv));
  EXPECT_TRUE(Shown(button));
  EXPECT_FALSE(button.IsEnabled());
  zone->enter(tuxa());
  EXPECT_FALSE(button.IsEnabled()) << "not before the refresh";
  Controller().InvalidateSkills();
  Frames(1);
  EXPECT_TRUE(button.IsEnabled());
  zone->exit(tuxa());
  Controller().OnCharacterSkillSetChanged();
  EXPECT_FALSE(button.IsEnabled());
}

TEST_F(GimmeAHandZone, AZoneBehaviourRemovedFromTheLevelNoLongerListens) {
  engine::Destroy(hand);
  Frames(1);
  EXPECT_EQ(zone->unsubscribed, 2);
  zone->enter(tuxa());
  EXPECT_FALSE(tuxa().CanGiveAHand);
}

TEST_F(GimmeAHandZone, WithoutAPresenceZoneOnItsObjectItDoesNothing) {
  auto object = engine::CreateGameObject("LoneZone", nullptr);
  auto& lone = object->AddComponent<GimmeAHandController>();
  engine::log::Capture log;
  Frames(1);
  EXPECT_EQ(lone.launchActivator.get(), nullptr);
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());
  engine::Destroy(object.get());
  EXPECT_NO_THROW(Frames(1));
}

// The ungroup zone on TuxaDruv, which splits with Tuxa going and Druv
// staying; the zone is called as the physics layer calls it.
class UngroupZone : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    StartPlaying();
    group().PlatformUngroupInfo = {{Weights::Tuxa, {40, 0, 0}, UngroupInfo::Dir::Same},
                                   {Weights::Druv, {0, 0, 0}, UngroupInfo::Dir::Same}};
    // A split clip of a second, so that the split is still going on when
    // the test looks.
    engine::SpriteAnimationClip clip;
    clip.name = "DesagrupaPlataforma";
    clip.fps = 10;
    clip.wrapMode = engine::SpriteWrapMode::Once;
    for (int i = 0; i < 10; ++i) {
      engine::SpriteAnimationFrame frame;
      frame.spriteName = "Desagrupa" + std::to_string(i);
      clip.frames.push_back(frame);
    }
    group().Animator()->clips.push_back(clip);
    group().SetIsActive(true);
    group().SetPosition({1000, 62, 73});
    auto child = engine::CreateGameObject("Desagrupa", &group().transform());
    zone = &child->AddComponent<Ungroup>();
    zone->GoingCharacter = engine::RefTo(Get("Tuxa"));
    zone->StayingCharacter = engine::RefTo(Get("Druv"));
  }
  GroupedCharacter& group() { return dynamic_cast<GroupedCharacter&>(Get("TuxaDruv")); }
  // A surface with the tag, `dx` from the group's x (a trigger, so that it
  // touches nothing).
  engine::Collider& Surface(const std::string& tag, float dx) {
    auto object = engine::CreateGameObject("Surface", nullptr);
    object->SetTag(tag);
    object->transform().SetPosition({group().X() + dx, 300, 60});
    auto& box = object->AddComponent<engine::BoxCollider>();
    box.SetSize({100, 20, 10});
    box.SetIsTrigger(true);
    return box;
  }
  // Facing right, walking right or standing.
  void Prepare(bool walking) {
    group().ResetState();
    group().SetDirection(1);
    if (walking) group().HandleMoveRequest(engine::Vector3(1800, 62, 73));
    ASSERT_EQ(group().IsWalking(), walking);
  }
  Ungroup* zone = nullptr;
};

TEST_F(UngroupZone, AGroupWalkingOntoASplittingSurfaceAheadSplitsAndNothingElseDoes) {
  ASSERT_EQ(zone->ParentCharacter(), &group());
  struct Case {
    const char* name;
    const char* tag;
    bool walking;
    float dx;
    bool splits;
  };
  const Case cases[] = {
      {"ground ahead", "Ground", true, 120, true},
      {"a moving platform ahead", "MovingPlatform", true, 120, true},
      {"a ladder foot ahead", "DesagrupaEscada", true, 120, true},
      {"an untagged surface ahead", "Untagged", true, 120, false},
      {"another character ahead", "Player", true, 120, false},
      {"ground behind", "Ground", true, -120, false},
      {"standing still on ground ahead", "Ground", false, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.walking);
    zone->OnZoneStay(Surface(c.tag, c.dx));
    EXPECT_EQ(group().Ungrouping(), c.splits);
    EXPECT_EQ(group().IsWalking(), c.walking && !c.splits);
  }
}

TEST_F(UngroupZone, OnceTheSplitHasBegunTheZoneStaysQuiet) {
  Prepare(true);
  engine::Collider& ground = Surface("Ground", 120);
  zone->OnZoneStay(ground);
  ASSERT_TRUE(group().Ungrouping());
  auto split = group().PeekState();
  zone->OnZoneStay(ground);
  EXPECT_EQ(group().PeekState(), split);
}

TEST_F(UngroupZone, AZoneWithoutItsMembersSplitsNothingAndSaysSoOnce) {
  zone->GoingCharacter = nullptr;
  Prepare(true);
  engine::Collider& ground = Surface("Ground", 120);
  engine::log::Capture log;
  zone->OnZoneStay(ground);
  zone->OnZoneStay(ground);
  EXPECT_FALSE(group().Ungrouping());
  EXPECT_TRUE(group().IsWalking());
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u);
}

TEST_F(UngroupZone, WalkingUpToTheStepSplitsTheGroupThroughThePhysicsLayer) {
  // A step 80 high (tagged "Ground", as the level's floors) beginning at
  // x 2080, and a zone box at the group's front, clear of the floor.
  auto step = engine::CreateGameObject("Step", nullptr);
  step->SetTag("Ground");
  step->SetLayer(engine::LayerMask::NameToLayer("Collisions"));
  step->transform().SetPosition({2200, 40, 0});
  step->AddComponent<engine::BoxCollider>().SetSize({240, 80, 40});
  auto& box = zone->gameObject().AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({20, 20, 20});
  zone->transform().SetLocalPosition({45, 0, 0});
  group().SetPosition({1800, 62, 73});
  group().ResetState();  // standing still holds the x it began at
  Frames(10);
  Prepare(true);
  group().HandleMoveRequest(engine::Vector3(2060, 62, 73));
  FramesUntil([&] { return !group().IsWalking(); }, 600);
  EXPECT_TRUE(group().Ungrouping());
  // The zone's front edge reaches the step at x 2025; the walk would end
  // about x 2055, against it.
  EXPECT_GE(group().X(), 2025);
  EXPECT_LT(group().X(), 2035) << "split as the zone met the step";
}

}  // namespace
}  // namespace first_level_test
