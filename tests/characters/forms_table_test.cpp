// The eight forms: weights, skills, buttons and their special rules.

#include <map>
#include <string>
#include <vector>

#include "characters/druv.hpp"
#include "characters/fat_qub.hpp"
#include "characters/grouped_character.hpp"
#include "characters/qub.hpp"
#include "characters/states/character_standing_still.hpp"
#include "characters/tuxa.hpp"
#include "level_fixture.hpp"

namespace characters_test {
namespace {

using namespace Assets::Scripts::Model::Characters::CharacterStates;
using Assets::Scripts::Model::Skill;
using Assets::Scripts::Model::Weights;
// The weights are single bits (1, 2, 4 and 8 in the rows below), so a group's weight is the OR of
// its members: T | D is 3, the weight of TuxaDruv, and T | D | Q is 7.
constexpr Weights T = Weights::Tuxa, D = Weights::Druv, Q = Weights::Qub, F = Weights::FatQub;

class FormsTest : public LevelTest {};

// One form's expected values. `skills` is what the form itself can do, while `buttons` maps each
// button it carries to the weights that the button answers to. Both lists are compared as vectors,
// so their order counts too.
struct FormRow {
  std::string name;
  int weight;
  std::vector<Skill> skills;
  std::map<Skill, std::vector<Weights>> buttons;
  bool startsActive;
};

TEST_F(FormsTest, EachFormHasItsWeightSkillsAndButtons) {
  const std::vector<FormRow> rows{
      {"Tuxa", 1, {Skill::ClimbDruv, Skill::ClimbQub, Skill::ClimbDruvQub},
       {{Skill::Swallow, {Q}}, {Skill::GimmeAHand, {D}}}, true},
      {"Druv", 2, {Skill::KickFatQub, Skill::ClimbQub, Skill::GimmeAHand}, {{Skill::ClimbDruv, {T}}}, true},
      {"TuxaDruv", 3, {Skill::Ungroup, Skill::ClimbQub}, {{Skill::Ungroup, {T | D}}}, false},
      {"Qub", 4, {Skill::Swallow}, {{Skill::ClimbQub, {T, D, T | D}}}, true},
      {"TuxaQub", 5, {Skill::Ungroup}, {{Skill::Ungroup, {T | Q}}}, false},
      {"DruvQub", 6, {Skill::Ungroup}, {{Skill::Ungroup, {D | Q}}, {Skill::ClimbDruvQub, {T}}}, false},
      {"TuxaDruvQub", 7, {Skill::Ungroup}, {{Skill::Ungroup, {T | D | Q}}}, false},
      {"FatQub", 8, {Skill::Swallow, Skill::Spit}, {{Skill::KickFatQub, {D}}, {Skill::Spit, {F}}}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Character& c = Get(row.name);
    EXPECT_EQ(static_cast<int>(c.Weight()), row.weight);
    EXPECT_EQ(c.Skills(), row.skills);
    std::map<Skill, std::vector<Weights>> buttons;
    // Copies the responses into a plain map so that the comparison below fails on a surplus button
    // as well as on a missing one or a changed weight list.
    for (const auto& [skill, response] : c.skillResponses) {
      buttons[skill] = response.ResponseList;
      EXPECT_TRUE(response.SkillButton) << static_cast<int>(skill);
    }
    EXPECT_EQ(buttons, row.buttons);
    for (const auto& [skill, weights] : row.buttons)
      for (Weights w : weights) EXPECT_TRUE(c.RespondToSkill(skill, w));
    // No row has a button for Nothing, so it must be refused even for Tuxa, a weight that several
    // real buttons accept.
    EXPECT_FALSE(c.RespondToSkill(Skill::Nothing, T));
    EXPECT_EQ(c.IsActive(), row.startsActive);
    // Depth grows with weight, giving each form its own z: 71 for Tuxa up to 78 for FatQub.
    EXPECT_EQ(c.Z(), row.weight + 70.0f);
    // The offset leads from the character's centre straight down by half its height, to its lower
    // edge.
    EXPECT_EQ(c.Offset(), engine::Vector3(0, -c.Height() / 2, 0));
    EXPECT_TRUE(TopIs<CharacterStandingStill>(c));
    EXPECT_FALSE(c.IsSelectedLook());
  }
}

TEST_F(FormsTest, PairRequestsBetweenWrongWeightsThrowTheirTexts) {
  struct Case {
    std::string actor, target, request;
    const char* error;  // none: accepted, the actor walks or waits for its partner
  };
  // The actor is the one receiving the call, so in the StandToBe... rows it is the passive
  // partner: Qub waits while Tuxa climbs. Being out of play does not matter here: Druv may kick
  // FatQub although that form starts inactive.
  const std::vector<Case> cases{
      {"Tuxa", "Druv", "Swallow", "Ação de engolir inválida"},
      {"Qub", "TuxaDruvQub", "Swallow", "Ação de engolir inválida"},
      {"Qub", "Tuxa", "Swallow", nullptr},
      {"FatQub", "Tuxa", "Swallow", "Ação de engolir inválida"},
      {"Tuxa", "FatQub", "Kick", "Ação de chutar inválida"},
      {"Druv", "Qub", "Kick", "Ação de chutar inválida"},
      {"Druv", "FatQub", "Kick", nullptr},
      {"Druv", "Tuxa", "ClimbToGroup", "Agrupamento inválido"},
      {"Tuxa", "Druv", "ClimbToGroup", nullptr},
      {"Qub", "FatQub", "StandToBeClimbed", "Agrupamento inválido"},
      {"Qub", "Tuxa", "StandToBeClimbed", nullptr},
      {"Qub", "Tuxa", "StandToBeSwallowed", "Agrupamento inválido"},
      {"Tuxa", "Qub", "StandToBeSwallowed", nullptr},
      {"Qub", "Druv", "StandToBeKicked", "Ação de chutar inválida"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actor + " " + c.request + " " + c.target);
    Character& actor = Get(c.actor);
    Character& target = Get(c.target);
    // The last branch takes every name not listed before it, so a new kind of request in the table
    // needs a branch of its own here.
    auto call = [&] {
      if (c.request == "Swallow") actor.Swallow(target);
      else if (c.request == "Kick") actor.Kick(target);
      else if (c.request == "ClimbToGroup") actor.ClimbToGroup(target, {}, 100);
      else if (c.request == "StandToBeClimbed") actor.StandToBeClimbed(target, 1);
      else if (c.request == "StandToBeSwallowed") actor.StandToBeSwallowed(target);
      else actor.StandToBeKicked(target);
    };
    engine::log::Capture log;
    if (c.error) {
      // A plain try and catch, because the text of the exception is compared as well as its type.
      try {
        call();
        ADD_FAILURE() << "no error";
      } catch (const InvalidCharacterAction& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
      // A refused request must throw before it changes state, leaving the actor standing as it
      // was.
      EXPECT_TRUE(TopIs<CharacterStandingStill>(actor));
    } else {
      EXPECT_NO_THROW(call());
      EXPECT_TRUE(log.Texts(engine::log::Level::Warning).empty());
      EXPECT_FALSE(TopIs<CharacterStandingStill>(actor));
    }
    // The cases share one scene, and an accepted request leaves its actor in another state, so the
    // actor is put back to standing before the next case uses it.
    actor.ResetState();
  }
}

TEST_F(FormsTest, FatQubTellsOnlyChangesOfItsLaunchAndItsKickButtonFollowsIt) {
  FatQub& fat = Get<FatQub>("FatQub");
  // Counts the notices. The launch distance goes 0, 80, 80, -80, 0, 0 through this test, which
  // makes three changes; the repeated 80 and the second reset add nothing.
  int told = 0;
  fat.SkillSetChanged.Subscribe([&] { ++told; });
  SkillResponse& kick = fat.skillResponses.at(Skill::KickFatQub);

  fat.ActivateSkillButton(Skill::KickFatQub);  // inactive, and still shown
  EXPECT_TRUE(kick.IsShown());
  EXPECT_FALSE(kick.ButtonEnabled());
  fat.SetLaunchDistance(80);
  fat.SetLaunchDistance(80);
  EXPECT_EQ(told, 1);
  // The enabled state is read after activating the button again, now that the launch distance is
  // no longer 0.
  fat.ActivateSkillButton(Skill::KickFatQub);
  EXPECT_TRUE(kick.ButtonEnabled());
  fat.SetLaunchDistance(-80);
  EXPECT_EQ(told, 2);

  // Setting the swallowed character and clearing it through Reset raise no notice of their own:
  // the count goes up by one only, for the distance returning to 0.
  fat.SetSwallowedChar(&Get("Tuxa"));
  fat.Reset();
  EXPECT_EQ(fat.LaunchDistance(), 0);
  EXPECT_EQ(fat.SwallowedChar(), nullptr);
  EXPECT_EQ(told, 3);
  fat.Reset();
  EXPECT_EQ(told, 3);
  // The base rule for its other buttons: an inactive form shows nothing.
  fat.ActivateSkillButton(Skill::Spit);
  EXPECT_FALSE(fat.skillResponses.at(Skill::Spit).IsShown());
}

TEST_F(FormsTest, TuxasLegUpButtonFollowsTheZoneAndOtherButtonsTheBaseRule) {
  Tuxa& tuxa = Get<Tuxa>("Tuxa");
  SkillResponse& hand = tuxa.skillResponses.at(Skill::GimmeAHand);
  tuxa.ActivateSkillButton(Skill::GimmeAHand);
  EXPECT_TRUE(hand.IsShown());
  EXPECT_FALSE(hand.ButtonEnabled());
  tuxa.CanGiveAHand = true;
  tuxa.SetEnableSkills(false);  // hides everything; the leg-up ignores it
  EXPECT_FALSE(hand.IsShown());
  tuxa.ActivateSkillButton(Skill::GimmeAHand);
  EXPECT_TRUE(hand.IsShown());
  EXPECT_TRUE(hand.ButtonEnabled());

  SkillResponse& swallow = tuxa.skillResponses.at(Skill::Swallow);
  tuxa.ActivateSkillButton(Skill::Swallow);
  EXPECT_FALSE(swallow.IsShown());  // skills off
  tuxa.SetEnableSkills(true);
  tuxa.ActivateSkillButton(Skill::Swallow);
  EXPECT_TRUE(swallow.IsShown());
  // Tuxa has responses for Swallow and GimmeAHand only, so this call has to cope with a skill
  // missing from the map.
  tuxa.ActivateSkillButton(Skill::Ungroup);  // no such button: nothing
  tuxa.DeactivateSkillButtons();
  EXPECT_FALSE(swallow.IsShown());
  EXPECT_FALSE(hand.IsShown());
  EXPECT_TRUE(hand.ButtonEnabled());  // hiding keeps the enabled state
}

TEST_F(FormsTest, APlatformSplitTakesTheEntriesOfTheGoingAndStayingMembers) {
  auto& group = Get<GroupedCharacter>("TuxaDruvQub");
  // Entries are matched by their whole weight, not by shared bits: the Q entry overlaps D | Q but
  // is not returned. The going member's entry comes first in the result and the staying member's
  // second.
  group.PlatformUngroupInfo = {{T, {0, 10, 0}, UngroupInfo::Dir::Same},
                               {D | Q, {0, 0, 0}, UngroupInfo::Dir::Opposite},
                               {Q, {5, 0, 0}, UngroupInfo::Dir::Same}};
  auto members = group.UngroupOnPlatform(T, D | Q);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].Weight, T);
  EXPECT_EQ(members[1].Weight, D | Q);
  EXPECT_EQ(members[1].Direction, UngroupInfo::Dir::Opposite);
  // D is part of the D | Q entry yet has none of its own, and neither has F, so the result is
  // empty rather than an error.
  EXPECT_TRUE(group.UngroupOnPlatform(D, F).empty());
  EXPECT_NE(group.GroupParticles(), nullptr);
}

}  // namespace
}  // namespace characters_test
