// The characters controller's selection: the first selection, the
// selection rules (events, voice, look), look-ups by weight, the
// forwarded character events and the skill buttons it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/fat_qub.hpp"
#include "characters_controller_doubles.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/render/sprite.hpp"
#include "first_level_fixture.hpp"

namespace first_level_test {
namespace {

using Assets::Scripts::Model::Skill;
using Assets::Scripts::Model::Weights;

// Keeps the selection events as strings in the order raised, "-Tuxa" for an unselection and
// "+Druv" for a selection, so one comparison checks names, count and order.
class Selection : public FirstLevelTest {
 protected:
  void SetUp() override {
    FirstLevelTest::SetUp();
    // Subscribing needs the loaded scene but must precede the first selection, or "+Tuxa" would be
    // missed. StartPlaying is left to each test, which can first change the initial weight or the
    // skill table.
    auto& c = Controller();
    c.CharacterUnelected.Subscribe([this](const CharacterEventArgs& a) { events.push_back("-" + NameOf(a)); });
    c.CharacterSelected.Subscribe([this](const CharacterEventArgs& a) { events.push_back("+" + NameOf(a)); });
  }
  static std::string NameOf(const CharacterEventArgs& a) {
    return a.Character.get() ? a.Character->gameObject().name() : "none";
  }
  // The characters' voices played since the last call (the level's other
  // sounds, its title's knock, are left out).
  std::vector<std::string> Voices() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioPlayer::Get().played())
      if (std::find(std::begin(CharactersController::kCharacterNames), std::end(CharactersController::kCharacterNames),
                    r.id) != std::end(CharactersController::kCharacterNames))
        out.push_back(r.id);
    // Clears the whole record, other sounds included, so a call whose result is ignored serves to
    // forget the voices played so far.
    engine::AudioPlayer::Get().ClearRecord();
    return out;
  }
  // Takes the level's own skill table away, so that a test can put its
  // own in its place (or none).
  void DropLevelSkillTable() {
    engine::Destroy(&Object("Controllers/SkillManager"));
    // Destroy alone leaves the object until the pending destroys are flushed. Flushing here means
    // the old table is gone before a test creates another of the same name under the same parent.
    engine::Runtime::Instance().FlushDestroys();
  }
  std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(Selection, TheFirstSelectionTakesTheActiveCharacterOfExactlyTheInitialWeight) {
  StartPlaying();
  EXPECT_EQ(SelectedName(), "Tuxa");
  EXPECT_EQ(events, Strings({"+Tuxa"}));
  EXPECT_EQ(Voices(), Strings({"Tuxa"}));
  // Full opacity marks the selected character, 0.8 the others.
  EXPECT_FLOAT_EQ(Get("Tuxa").SpriteRenderer()->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Get("Druv").SpriteRenderer()->alpha(), 0.8f);
}

TEST_F(Selection, AnInitialWeightWhoseFormStartsInactiveSelectsNothing) {
  // The combined weight belongs to TuxaDruv, which is inactive at the start. Tuxa and Druv are
  // both active, but each holds only part of it, so neither is taken instead.
  Controller().InitialSelectedCharacter = Weights::Tuxa | Weights::Druv;
  StartPlaying();
  EXPECT_EQ(SelectedName(), "none");
  EXPECT_TRUE(events.empty());
  // And a tap then does nothing.
  Controller().HandleClick(Vector3(1400, 500, 0));
  // A second is ample for a walk to show; Tuxa staying at 200 means the tap moved nobody.
  Frames(60);
  EXPECT_NEAR(Get("Tuxa").X(), 200, 1);
}

TEST_F(Selection, ChangingTheSelectionUnselectsRaisesBothEventsAndPlaysTheNewVoice) {
  StartPlaying();
  // The first selection has already left "+Tuxa" and her voice in the records; both are emptied so
  // that only the change to Druv is compared.
  events.clear();
  Voices();
  EXPECT_TRUE(Controller().SelectCharacter(Weights::Druv));
  EXPECT_EQ(SelectedName(), "Druv");
  // The old character is unselected before the new one is announced.
  EXPECT_EQ(events, Strings({"-Tuxa", "+Druv"}));
  EXPECT_EQ(Voices(), Strings({"Druv"}));
  EXPECT_FALSE(Get("Tuxa").IsSelectedLook());
  EXPECT_FLOAT_EQ(Get("Tuxa").SpriteRenderer()->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(Get("Druv").SpriteRenderer()->alpha(), 1.0f);

  // The same weight again: nothing at all.
  events.clear();
  // False means the selection did not change, not that Druv was not found. Passing him directly is
  // equally silent, and a null pointer leaves the selection as it is instead of clearing it.
  EXPECT_FALSE(Controller().SelectCharacter(Weights::Druv));
  Controller().SetSelectedCharacter(&Get("Druv"));
  Controller().SetSelectedCharacter(nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Voices().empty());
  EXPECT_EQ(SelectedName(), "Druv");
}

TEST_F(Selection, SelectingACharacterFindsTheFormThatHoldsIt) {
  StartPlaying();
  // Tuxa climbed onto Druv: TuxaDruv is out, both of them are not.
  Get("Tuxa").SetIsActive(false);
  Get("Druv").SetIsActive(false);
  Get("TuxaDruv").SetIsActive(true);
  // Tuxa herself is inactive, so the search goes on to an active form whose weight includes hers.
  // TuxaDruv was not selected before, hence true; asking for Druv afterwards leads to the same
  // form, hence false.
  EXPECT_TRUE(Controller().SelectCharacter(Weights::Tuxa));
  EXPECT_EQ(SelectedName(), "TuxaDruv");
  EXPECT_EQ(Voices().back(), "TuxaDruv");
  EXPECT_FALSE(Controller().SelectCharacter(Weights::Druv)) << "already the selection";

  // Qub swallowed her instead: FatQub holds her.
  Get("TuxaDruv").SetIsActive(false);
  Get("Druv").SetIsActive(true);
  Get("Qub").SetIsActive(false);
  auto& fat = dynamic_cast<FatQub&>(Get("FatQub"));
  fat.SetIsActive(true);
  // Tuxa is still inactive from the first half of the test. FatQub's own weight does not include
  // her, so it is the swallowed character that makes FatQub the answer.
  fat.SetSwallowedChar(&Get("Tuxa"));
  EXPECT_TRUE(Controller().SelectCharacter(Weights::Tuxa));
  EXPECT_EQ(SelectedName(), "FatQub");

  // In no active form: false, and nothing changes.
  fat.SetSwallowedChar(nullptr);
  Controller().SelectCharacter(Weights::Druv);
  events.clear();
  EXPECT_FALSE(Controller().SelectCharacter(Weights::Tuxa));
  EXPECT_EQ(SelectedName(), "Druv");
  EXPECT_TRUE(events.empty());
}

TEST_F(Selection, QubAndFatQubShareAVoice) {
  StartPlaying();
  Voices();
  Controller().SelectCharacter(Weights::Qub);
  EXPECT_EQ(Voices(), Strings({"Qub"}));
  Get("Qub").SetIsActive(false);
  Get("FatQub").SetIsActive(true);
  // The selection does change, hence true, yet no voice plays, because Qub's was already heard for
  // the same voice.
  EXPECT_TRUE(Controller().SelectCharacter(Weights::Qub)) << "FatQub holds Qub";
  EXPECT_EQ(SelectedName(), "FatQub");
  EXPECT_TRUE(Voices().empty());
}

TEST_F(Selection, GetAsksForTheFirstCharacterHoldingEveryBit) {
  StartPlaying();
  // Active beside the three single characters, this form makes the onlyActive cases differ: Tuxa |
  // Druv gives TuxaDruv among all characters, but TuxaDruvQub once inactive ones are skipped.
  Get("TuxaDruvQub").SetIsActive(true);
  struct Case {
    Weights weight;
    bool onlyActive;
    const char* expected;
  };
  const Case cases[] = {
      {Weights::Tuxa, true, "Tuxa"},
      {Weights::Qub, true, "Qub"},
      {Weights::FatQub, true, "none"},
      {Weights::FatQub, false, "FatQub"},
      {Weights::Tuxa | Weights::Druv, false, "TuxaDruv"},
      {Weights::Tuxa | Weights::Druv, true, "TuxaDruvQub"},
      {Weights::Druv | Weights::Qub, true, "TuxaDruvQub"},
  };
  for (const Case& c : cases) {
    Character* found = Controller().Get(c.weight, c.onlyActive);
    EXPECT_EQ(found ? found->gameObject().name() : std::string("none"), c.expected)
        << static_cast<int>(c.weight) << (c.onlyActive ? " active" : " any");
  }
  // Tuxa, Druv, Qub and TuxaDruvQub are active; the other four of the eight are not.
  EXPECT_EQ(Controller().ActiveCharacters().size(), 4u);
  EXPECT_EQ(Controller().InactiveCharacters().size(), 4u);
  // An assertion that stops the test, since the loop below indexes eight entries. The list is
  // ordered by weight, 1 to 8, which is why the smallest fitting form is found first.
  ASSERT_EQ(Controller().Characters().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(static_cast<int>(Controller().Characters()[i]->Weight()), static_cast<int>(i + 1));
}

TEST_F(Selection, GetPositionsGivesFatQubsPlaceToWhatItHolds) {
  StartPlaying();
  Get("Qub").SetIsActive(false);
  auto& fat = dynamic_cast<FatQub&>(Get("FatQub"));
  fat.SetIsActive(true);
  fat.SetPosition({900, 40, 78});
  // Druv is held but stays at his own place near x 450, so a result of 900 can only come from
  // FatQub. Tuxa, held by nobody, reports her own 200.
  fat.SetSwallowedChar(&Get("Druv"));
  Get("Druv").SetIsActive(false);
  Vector2 tuxa, druv, qub;
  Controller().GetPositions(tuxa, druv, qub);
  EXPECT_NEAR(tuxa.x, 200, 1);
  EXPECT_NEAR(qub.x, 900, 0.01);
  EXPECT_NEAR(druv.x, 900, 0.01);
  EXPECT_NEAR(druv.y, 40, 0.01);
}

TEST_F(Selection, CharacterEventsAreForwarded) {
  StartPlaying();
  std::vector<std::string> grouped, active;
  Controller().CharacterGrouped.Subscribe([&](const CharacterEventArgs& a) {
    grouped.push_back(a.Character->gameObject().name() + "+" + a.GroupedCharacter->gameObject().name());
  });
  Controller().CharacterActiveChanged.Subscribe(
      [&](const CharacterEventArgs& a) { active.push_back(a.Character->gameObject().name()); });
  // Raises the event on the character directly, without any climbing, so only the forwarding is
  // tested: both names must arrive unchanged through the controller's event.
  Get("Tuxa").Grouped(CharacterEventArgs(engine::RefTo(Get("Tuxa")), engine::RefTo(Get("Druv"))));
  EXPECT_EQ(grouped, Strings({"Tuxa+Druv"}));
  Get("TuxaDruv").SetIsActive(true);
  EXPECT_EQ(active, Strings({"TuxaDruv"}));
}

TEST_F(Selection, OnlySkillsOfTheLevelsTableShowTheirButtons) {
  // The swap comes before StartPlaying so that the first selection already works with the fake
  // table.
  DropLevelSkillTable();
  auto table = engine::CreateGameObject("SkillManager", &Object("Controllers").transform());
  auto& skills = table->AddComponent<FakeSkillTable>();
  skills.enabled = {Skill::ClimbQub};
  StartPlaying();
  // Tuxa offers ClimbDruv, ClimbQub and ClimbDruvQub; only Qub's button
  // answers, the table lacking ClimbDruv.
  EXPECT_TRUE(Get("Qub").skillResponses.at(Skill::ClimbQub).IsShown());
  EXPECT_FALSE(Get("Druv").skillResponses.at(Skill::ClimbDruv).IsShown());

  // Inserting into the set notifies nobody, so the controller has to be told before Druv's button
  // can appear.
  skills.enabled.insert(Skill::ClimbDruv);
  Controller().OnCharacterSkillSetChanged();
  EXPECT_TRUE(Get("Druv").skillResponses.at(Skill::ClimbDruv).IsShown());

  // Another selection hides what no longer answers.
  Controller().SelectCharacter(Weights::Qub);
  EXPECT_FALSE(Get("Druv").skillResponses.at(Skill::ClimbDruv).IsShown());
  EXPECT_FALSE(Get("Qub").skillResponses.at(Skill::ClimbQub).IsShown());
}

TEST_F(Selection, WithoutASkillTableNoButtonShows) {
  DropLevelSkillTable();
  StartPlaying();
  EXPECT_FALSE(Get("Qub").skillResponses.at(Skill::ClimbQub).IsShown());
  EXPECT_FALSE(Get("Druv").skillResponses.at(Skill::ClimbDruv).IsShown());
  // A missing table counts as every skill being disabled, not as an error.
  EXPECT_FALSE(Controller().IsSkillEnabled(Skill::ClimbQub));
}

TEST_F(Selection, AMarkedRefreshHappensAtTheNextFrame) {
  DropLevelSkillTable();
  auto table = engine::CreateGameObject("SkillManager", &Object("Controllers").transform());
  auto& skills = table->AddComponent<FakeSkillTable>();
  StartPlaying();
  skills.enabled = {Skill::ClimbQub};
  // Only sets a mark: the table already allows ClimbQub, but the button stays hidden until a frame
  // runs, which refreshes the buttons and clears the mark.
  Controller().InvalidateSkills();
  EXPECT_TRUE(Controller().SkillsInvalid());
  EXPECT_FALSE(Get("Qub").skillResponses.at(Skill::ClimbQub).IsShown());
  Frames(1);
  EXPECT_FALSE(Controller().SkillsInvalid());
  EXPECT_TRUE(Get("Qub").skillResponses.at(Skill::ClimbQub).IsShown());
}

}  // namespace
}  // namespace first_level_test
