// The level's skill table: which row decides, what SetEnabled changes and
// tells, and the buttons following it at once.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "skills_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Model::Skill;
using Assets::Scripts::Model::Weights;
using Rows = std::vector<SkillManager::SkillConfig>;
using Told = std::vector<std::pair<Skill, bool>>;

// Checks the skill table both as data and through the buttons that depend on it. The fixture
// starts the level with Tuxa selected and collects what SkillChanged reports in told. Tests either
// replace the rows directly, which needs a refresh or a new selection before the buttons follow,
// or call SetEnabled, which refreshes them itself.
class SkillTable : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    StartPlaying();
    ASSERT_EQ(SelectedName(), "Tuxa");
    Table().SkillChanged.Subscribe([this](Skill s, bool v) { told.emplace_back(s, v); });
  }
  static std::vector<std::pair<Skill, bool>> Pairs(const Rows& rows) {
    std::vector<std::pair<Skill, bool>> out;
    for (const auto& r : rows) out.emplace_back(r.Skill, r.Enabled);
    return out;
  }
  Told told;
};

TEST_F(SkillTable, TheFirstLevelOffersEverySkill) {
  for (Skill s : {Skill::ClimbDruv, Skill::ClimbQub, Skill::ClimbDruvQub, Skill::Ungroup, Skill::Swallow, Skill::Spit,
                  Skill::KickFatQub, Skill::GimmeAHand})
    EXPECT_TRUE(Table().IsEnabled(s)) << static_cast<int>(s);
  EXPECT_FALSE(Table().IsEnabled(Skill::Nothing));
  // With Tuxa selected, the group buttons of Druv and Qub show.
  EXPECT_TRUE(Shown(Button("Druv", "GroupButton")));
  EXPECT_TRUE(Shown(Button("Qub", "GroupButton")));
}

TEST_F(SkillTable, OnlyTheFirstRowOfASkillCountsAndASkillWithoutARowIsOff) {
  // The two ClimbQub rows disagree on purpose: a search for any enabled row would answer true,
  // while the first row alone gives false.
  Table().skills = {{Skill::ClimbQub, false}, {Skill::ClimbQub, true}, {Skill::ClimbDruv, true}};
  EXPECT_FALSE(Table().IsEnabled(Skill::ClimbQub));
  EXPECT_TRUE(Table().IsEnabled(Skill::ClimbDruv));
  EXPECT_FALSE(Table().IsEnabled(Skill::Swallow));
  Controller().OnCharacterSkillSetChanged();
  EXPECT_FALSE(Shown(Button("Qub", "GroupButton"))) << "the second row does not count";
  EXPECT_TRUE(Shown(Button("Druv", "GroupButton")));
}

TEST_F(SkillTable, SetEnabledChangesOnlyTheFirstRowTellsOnlyChangesAndAlwaysRefreshesTheButtons) {
  struct Case {
    const char* name;
    Rows before;
    bool value;  // written for ClimbQub
    Rows after;
    Told told;
  };
  // In the first case the event stays silent although the button has to appear, so the refresh
  // cannot hang on the event. In the last, true becomes false, the pair (ClimbQub, false) is told
  // and the button hides.
  const Case cases[] = {
      {"no row: one is added, silently", {{Skill::ClimbDruv, true}}, true,
       {{Skill::ClimbDruv, true}, {Skill::ClimbQub, true}}, {}},
      {"the first row differs: it changes and says so", {{Skill::ClimbQub, false}, {Skill::ClimbQub, false}}, true,
       {{Skill::ClimbQub, true}, {Skill::ClimbQub, false}}, {{Skill::ClimbQub, true}}},
      {"the first row already holds the value: nothing is told",
       {{Skill::ClimbQub, false}, {Skill::ClimbQub, true}}, false,
       {{Skill::ClimbQub, false}, {Skill::ClimbQub, true}}, {}},
      {"switching off", {{Skill::ClimbQub, true}}, false, {{Skill::ClimbQub, false}}, {{Skill::ClimbQub, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table().skills = c.before;
    // Assigning the rows bypasses SetEnabled, so the buttons are first brought in line with the
    // starting rows. Clearing told then leaves only what the call under test reports.
    Controller().OnCharacterSkillSetChanged();
    told.clear();
    Table().SetEnabled(Skill::ClimbQub, c.value);
    EXPECT_EQ(Pairs(Table().skills), Pairs(c.after));
    EXPECT_EQ(told, c.told);
    // No frame has run: the buttons followed at once.
    EXPECT_EQ(Shown(Button("Qub", "GroupButton")), Table().IsEnabled(Skill::ClimbQub));
  }
}

TEST_F(SkillTable, WithoutUngroupInTheTableAGroupShowsNoUngroupButtonUntilLevelDataOpensIt) {
  Table().skills = {{Skill::ClimbQub, true}};
  // The group form is put in play before it is selected, and the assert requires the selection to
  // be accepted; otherwise the hidden ungroup button would prove nothing about the table.
  Get("TuxaDruv").SetIsActive(true);
  ASSERT_TRUE(Controller().SelectCharacter(Weights::Tuxa | Weights::Druv));
  EXPECT_FALSE(Shown(Button("TuxaDruv", "UngroupButton")));
  EXPECT_TRUE(Shown(Button("Qub", "GroupButton"))) << "the group's other skill is offered";

  Table().SetEnabled(Skill::Ungroup, true);
  // Nothing in this test called SetEnabled before, so told needs no clearing.
  EXPECT_TRUE(told.empty()) << "a new row is added silently";
  EXPECT_TRUE(Shown(Button("TuxaDruv", "UngroupButton")));
}

}  // namespace
}  // namespace first_level_test
