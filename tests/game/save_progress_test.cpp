// Recording scores, opening levels and the sugar: what changes, which event
// is raised, and that nothing reaches the disk before a pause, quit or
// Flush.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/managers/level_manager.hpp"
#include "save_test_fixture.hpp"

namespace {

using tdq_test::SaveServicesTest;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Model::CandyInfo;
using Assets::Scripts::Model::ScoreInfo;
using LevelInfo = Assets::Scripts::Managers::SaveManager::LevelInfo;

// SetUp() subscribes to four of the service's events and writes them into one journal, in the
// order they are raised. Tests compare the journal as a whole, so an event too many, a missing one
// or a wrong order fails as surely as a wrong value.
class SaveProgressTest : public SaveServicesTest {
 protected:
  void SetUp() override {
    SaveServicesTest::SetUp();
    s = &save();
    s->ScoreSet.Subscribe([this](const std::string& level, const ScoreInfo& r) {
      // Handlers see the record already updated.
      auto record = s->GetScore(level);
      // The line holds both the result passed to the handler and the best score in the record at
      // that moment, with -1 for no record. A service that raised the event before updating the
      // record would show an old number here.
      journal.push_back("ScoreSet " + level + " best=" + std::to_string(r.Best) + " score=" + std::to_string(r.Score) +
                        " reward=" + std::to_string(r.SugarReward) +
                        " stored=" + std::to_string(record ? record->BestScore : -1));
    });
    s->LevelUnlocked.Subscribe([this](const std::string& level) { journal.push_back("LevelUnlocked " + level); });
    s->SugarAmountChanged.Subscribe([this](int before, int after) {
      // The held amount is read inside the handler, so the line also shows that the change is made
      // before the event is raised.
      journal.push_back("Sugar " + std::to_string(before) + "->" + std::to_string(after) +
                        " now=" + std::to_string(s->Data.Sugar));
    });
    s->PlayerDataLoaded.Subscribe([this](const std::string& name) { journal.push_back("Loaded " + name); });
  }

  void RegisterLevels(const std::string& prefix, int count, int firstId) {
    auto& levels = Managers::Get<LevelManager>();
    for (int i = 1; i <= count; ++i) {
      char name[32];
      // Ids run from firstId + 1 to firstId + count, so the calls with 1, 20 and 40 give 2-13,
      // 21-32 and 41-52 without overlap. The two-digit number keeps name order equal to level
      // order, with Fase02 before Fase10.
      std::snprintf(name, sizeof name, "%sFase%02d", prefix.c_str(), i);
      levels.RegisterLevel(firstId + i, name);
    }
  }

  void SetBest(const std::string& level, int best, int mask) {
    // The record has to exist before its fields can be set. They are written directly, not through
    // SetScore, so any old score and mask can be combined, and the journal is cleared to leave
    // just the events of the call under test.
    s->UnlockLevel(level);
    for (auto& l : s->Data.Levels)
      if (l.Name == level) l.BestScore = best, l.CollectibleMask = mask;
    journal.clear();
  }

  // Borrowed from the service registry and set again for each test in SetUp(); it must not be used
  // once the registry is reset.
  SaveManager* s = nullptr;
  std::vector<std::string> journal;
};

TEST_F(SaveProgressTest, SetScoreKeepsTheBestRunWithItsCandies) {
  struct Case {
    const char* name;
    int oldBest, oldMask;
    std::vector<CandyInfo> candies;
    ScoreInfo result;
    int best, mask;
  };
  // A candy is an id and its points. Ids 0 and 2 set bits 1 and 4, so the higher run stores mask 5
  // in place of 3, not the combined 7, and pays 600 - 500 = 100. An equal score is no new best. Id
  // 33 wraps to bit 1 and id 31 is the top bit, giving 0x80000002.
  const std::vector<Case> cases = {
      {"lower run", 500, 3, {{0, 200}, {1, 200}}, {false, 400, 0}, 500, 3},
      {"equal run", 400, 3, {{2, 400}}, {false, 400, 0}, 400, 3},
      {"higher run replaces the mask", 500, 3, {{0, 300}, {2, 300}}, {true, 600, 100}, 600, 5},
      {"no candies on a fresh level", 0, 0, {}, {false, 0, 0}, 0, 0},
      {"first completion", 0, 0, {{1, 250}}, {true, 250, 250}, 250, 2},
      {"ids wrap at 32 bits", 0, 0, {{33, 1}, {31, 1}}, {true, 2, 2}, 2, static_cast<int>(0x80000002u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBest("labFase03", c.oldBest, c.oldMask);
    EXPECT_EQ(s->SetScore("labFase03", c.candies), c.result);
    auto record = s->GetScore("labFase03");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->BestScore, c.best);
    EXPECT_EQ(record->CollectibleMask, c.mask);
    // One event comes from each call, also for a run that changes nothing in the record.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "ScoreSet labFase03 best=" + std::to_string(c.result.Best) +
                              " score=" + std::to_string(c.result.Score) +
                              " reward=" + std::to_string(c.result.SugarReward) + " stored=" + std::to_string(c.best));
  }
  // Paying the reward is the caller's: the sugar did not move.
  EXPECT_EQ(s->Data.Sugar, 0);
}

TEST_F(SaveProgressTest, ALevelWithoutARecordHasNoScoreAndRaisesNothing) {
  const std::vector<CandyInfo> candies = {{0, 300}};
  // Scoring a level that was never opened must not create its record: the result is the default
  // one, and the list keeps its single first level.
  EXPECT_EQ(s->SetScore("aeroFase07", candies), ScoreInfo{});
  EXPECT_FALSE(s->GetScore("aeroFase07"));
  EXPECT_FALSE(s->IsOpen("aeroFase07"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(s->Data.Levels.size(), 1u);
}

TEST_F(SaveProgressTest, UnlockLevelAddsRecordsInNameOrderAndRaisesEveryTime) {
  for (const char* name : {"labFase03", "esgotoFase01", "labFase02", "aeroFase01"}) s->UnlockLevel(name);
  // Opening a level again adds no second record but raises the event again. The empty name after
  // it neither adds a record nor raises anything.
  s->UnlockLevel("labFase02");
  s->UnlockLevel("");
  std::vector<std::string> names;
  for (const auto& l : s->Data.Levels) names.push_back(l.Name);
  // The list is in name order while the journal below is in call order, so the records are put in
  // their place and not appended.
  EXPECT_EQ(names, (std::vector<std::string>{"aeroFase01", "esgotoFase01", "labFase01", "labFase02", "labFase03"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"LevelUnlocked labFase03", "LevelUnlocked esgotoFase01",
                                               "LevelUnlocked labFase02", "LevelUnlocked aeroFase01",
                                               "LevelUnlocked labFase02"}));
  EXPECT_TRUE(s->IsOpen("labFase02"));
  EXPECT_EQ(*s->GetScore("labFase02"), (LevelInfo{"labFase02", true, 0, 0}));
}

TEST_F(SaveProgressTest, UnlockNextLevelOpensTheFollowingLevel) {
  struct Case {
    const char* name;
    std::vector<std::string> open;
    int world;
    std::optional<std::string> current;
    bool overflow;
    std::string opened;
  };
  // The number comes from the current level and the prefix from the world, so labFase09 in world 2
  // leads to esgotoFase10. Overflow looks at the registered levels: labFase13 is not among them,
  // so esgotoFase01 opens, while labFase12 is listed and stays. Without overflow, or after the
  // last world, the number just goes on to 13.
  const std::vector<Case> cases = {
      {"after the given level", {}, 1, "labFase09", false, "labFase10"},
      {"the world decides the prefix", {}, 2, "labFase09", false, "esgotoFase10"},
      {"after the highest open level", {"labFase02", "labFase03", "labFase04"}, 1, std::nullopt, false, "labFase05"},
      {"a world with nothing open starts at 1", {}, 2, std::nullopt, false, "esgotoFase01"},
      {"overflow into the next world", {}, 1, "labFase12", true, "esgotoFase01"},
      {"overflow of a listed level stays", {}, 1, "labFase11", true, "labFase12"},
      {"no world after the last", {}, 3, "aeroFase12", true, "aeroFase13"},
      {"without overflow past the last", {}, 1, "labFase12", false, "labFase13"},
  };
  RegisterLevels("lab", 12, 1);
  RegisterLevels("esgoto", 12, 20);
  RegisterLevels("aero", 12, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh data for each case, because the highest open level is looked up when no current one is
    // given. Levels left from an earlier case would change the answer.
    s->Data = SaveManager::GameData{};
    for (const auto& name : c.open) s->UnlockLevel(name);
    journal.clear();
    // The view points into the string held by the case, which outlives the call.
    std::optional<std::string_view> current;
    if (c.current) current = *c.current;
    s->UnlockNextLevel(c.world, current, c.overflow);
    EXPECT_EQ(journal, (std::vector<std::string>{"LevelUnlocked " + c.opened}));
    EXPECT_TRUE(s->IsOpen(c.opened));
  }
}

TEST_F(SaveProgressTest, UnlockNextLevelAfterANameWithoutANumberOpensNothing) {
  // Neither name ends in a number to count on from, so no level is opened, not even the first one
  // of the world.
  s->UnlockNextLevel(1, std::string_view("labBonus"), false);
  s->UnlockNextLevel(1, std::string_view("x"), false);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(s->Data.Levels.size(), 1u);
}

TEST_F(SaveProgressTest, WorldCompletionAndTotalScoreFollowTheRegistry) {
  RegisterLevels("lab", 3, 1);
  EXPECT_FALSE(s->IsWorldComplete("lab"));
  SetBest("labFase01", 100, 1);
  SetBest("labFase02", 200, 1);
  EXPECT_FALSE(s->IsWorldComplete("lab"));
  SetBest("labFase03", 300, 1);
  // A level no card shows does not count.
  s->UnlockLevel("labFase04");
  EXPECT_TRUE(s->IsWorldComplete("lab"));
  // No aero levels are registered in this test, and a world without levels counts as complete.
  EXPECT_TRUE(s->IsWorldComplete("aero"));
  // The total is 100 + 200 + 300; the unregistered labFase04 has no score to add.
  EXPECT_EQ(s->GetTotalScore(), 600);
}

TEST_F(SaveProgressTest, SugarIsAddedAndSpentWithinWhatIsHeld) {
  struct Step {
    const char* op;
    int amount;
    bool accepted;
    int sugar;
  };
  // Spending exactly what is held is accepted and leaves 0, one more is refused, and negative
  // amounts are refused both ways. Storing 0 is accepted and raises its event too, as "0->0".
  const std::vector<Step> steps = {
      {"store", 1000, true, 1000}, {"store", -5, false, 1000}, {"consume", 1001, false, 1000},
      {"consume", -1, false, 1000}, {"consume", 1000, true, 0},  {"store", 0, true, 0},
      {"store", 999, true, 999},    {"consume", 1000, false, 999},
  };
  std::vector<std::string> expected;
  int before = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string(st.op) + " " + std::to_string(st.amount));
    bool ok = std::string(st.op) == "store" ? s->StoreSugar(st.amount) : s->ConsumeSugar(st.amount);
    EXPECT_EQ(ok, st.accepted);
    EXPECT_EQ(s->Data.Sugar, st.sugar);
    if (st.accepted)
      expected.push_back("Sugar " + std::to_string(before) + "->" + std::to_string(st.sugar) +
                         " now=" + std::to_string(st.sugar));
    before = st.sugar;
  }
  EXPECT_EQ(journal, expected);
}

TEST_F(SaveProgressTest, SugarThatCouldNotBeHeldIsRefusedInsteadOfWrappingAround) {
  ASSERT_TRUE(s->StoreSugar(2'000'000'000));
  journal.clear();
  // The sum would be 4,000,000,000, above the 2,147,483,647 that a 32-bit int holds. The whole
  // amount is refused: no partial payment, no event.
  EXPECT_FALSE(s->StoreSugar(2'000'000'000));
  EXPECT_EQ(s->Data.Sugar, 2'000'000'000);
  EXPECT_TRUE(journal.empty());
}

TEST_F(SaveProgressTest, NothingIsWrittenUntilAPauseAQuitOrAFlush) {
  const std::vector<CandyInfo> candies = {{0, 300}};
  s->SetScore("labFase01", candies);
  s->UnlockNextLevel(1, std::string_view("labFase01"), false);
  s->StoreSugar(300);
  s->ConsumeSugar(100);
  s->ResetSaveData();
  s->UnlockLevel("labFase02");
  s->FixedUpdate();
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));
  // The changes have not even been put into the store in memory, so another write of the
  // preferences could not carry them to the disk half-way.
  EXPECT_FALSE(store().Documents().HasKey("saveData"));

  const auto expected = [](int sugar) {
    return R"({"Sugar":)" + std::to_string(sugar) +
           R"(,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":0,"BestScore":0},)"
           R"({"Name":"labFase02","IsOpen":true,"CollectibleMask":0,"BestScore":0}]})";
  };
  // 300 stored less 100 spent. The reset leaves the sugar alone, and the score of 300 paid nothing
  // by itself. It also cleared the levels, so labFase01 and the later labFase02 remain, both
  // without a score.
  int sugar = 200;
  for (auto moment : {&SaveManager::ApplicationPause, &SaveManager::ApplicationQuit, &SaveManager::Flush}) {
    // With the file removed first, its presence afterwards shows whether this call wrote.
    std::filesystem::remove(prefsFile());
    (s->*moment)();
    EXPECT_EQ(StoredDocument(), expected(sugar));
    // The same moment again with nothing changed writes nothing.
    std::filesystem::remove(prefsFile());
    (s->*moment)();
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    // Gives the next moment something new to write. The last pass leaves one unsaved sugar, 203 in
    // all, for the pause below.
    s->StoreSugar(1);
    ++sugar;
  }
  // A Managers behaviour passes the pause on, and the resume as well.
  std::filesystem::remove(prefsFile());
  engine::CreateGameObject("Managers")->AddComponent<Managers>();
  engine::Runtime::Instance().SetPaused(true);
  EXPECT_EQ(StoredDocument(), expected(sugar));
  // A change made while paused gives the resume something to write; otherwise its call would leave
  // no trace to check.
  s->StoreSugar(1);
  engine::Runtime::Instance().SetPaused(false);
  EXPECT_EQ(StoredDocument(), expected(sugar + 1));
}

TEST_F(SaveProgressTest, ResetKeepsTheSugar) {
  s->StoreSugar(70);
  s->UnlockLevel("labFase05");
  journal.clear();
  s->ResetSaveData();
  EXPECT_EQ(s->Data.Sugar, 70);
  EXPECT_EQ(s->Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 0, 0}}));
  // The reset is silent: it raises neither a sugar event nor one for the levels.
  EXPECT_TRUE(journal.empty());
}

TEST_F(SaveProgressTest, NamedAndAnonymousPlayers) {
  StoreOnDisk([](auto& st) {
    // The stored list lacks labFase01, and loading adds it open, as it does for the unnamed
    // player.
    st.Documents().SetString("saveData:ana", R"({"Sugar":40,"Levels":[{"Name":"labFase02","IsOpen":true}]})");
  });
  s->LoadDataFor("ana");
  EXPECT_EQ(s->PlayerKey(), "saveData:ana");
  EXPECT_EQ(s->Data.Sugar, 40);
  EXPECT_EQ(s->Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 0, 0}, {"labFase02", true, 0, 0}}));
  s->StoreSugar(2);
  s->Flush();
  EXPECT_EQ(StoredDocument("saveData:ana"),
            R"({"Sugar":42,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":0,"BestScore":0},)"
            R"({"Name":"labFase02","IsOpen":true,"CollectibleMask":0,"BestScore":0}]})");
  // The sugar went under the player's own key. The document without a name was never written, and
  // changing the player did not write it either.
  EXPECT_EQ(StoredDocument("saveData"), "");

  // Anonymous: nothing read, nothing written.
  s->UnlockLevel("labFase04");
  s->LoadAnonymousData();
  EXPECT_TRUE(s->IsAnonymous());
  // The level opened a moment ago belonged to the named player and is not carried into the
  // anonymous data.
  EXPECT_EQ(s->Data.Levels.size(), 1u);
  std::filesystem::remove(prefsFile());
  s->Flush();
  s->ApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));

  // The anonymous load raises the same event with an empty name. The opening of labFase04 comes
  // before it, as the calls were made.
  EXPECT_EQ(journal, (std::vector<std::string>{"Loaded ana", "Sugar 40->42 now=42", "LevelUnlocked labFase04",
                                               "Loaded "}));
}

TEST_F(SaveProgressTest, AnUnreadablePlayerDocumentIsKeptAsideBeforeTheNextWrite) {
  StoreOnDisk([](auto& st) { st.Documents().SetString("saveData:bo", "{oops"); });
  s->LoadDataFor("bo");
  EXPECT_EQ(s->Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 0, 0}}));
  // The load is still announced although the text could not be read; the player begins with the
  // new document.
  EXPECT_EQ(journal, (std::vector<std::string>{"Loaded bo"}));
  s->Flush();
  // The copy's name is built on the player's own key, so the broken documents of two players do
  // not meet under one name.
  EXPECT_EQ(StoredDocument("saveData:bo.unreadable"), "{oops");
}

}  // namespace
