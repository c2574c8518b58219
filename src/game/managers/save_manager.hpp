#pragma once
// The player's progress: which levels are open, each level's best candy
// score and the candies of that run, and the sugar (the in-game currency,
// in grams).
//
// The document lives in memory; the preferences store sees it only at
// Flush: on pause and on resume, on quit, at the end of an Init that
// converted an old document or found an unreadable one, and when a caller
// asks (the menu's sugar unlocks). Nothing else writes, so progress made in
// a level is stored at the next pause or quit.
//
// The document is JSON under "saveData" (a named player: "saveData:<name>")
// in the store's document key space. An older version kept its progress as
// XML under the plain preference "saveData"; Init converts it once and
// deletes it. A stored text that cannot be read is never overwritten: it is
// copied aside under "<key>.unreadable" (".2", ".3" ... when taken) and the
// copy is logged; one holding values the game never writes (sugar or a
// best score below 0, a nameless or repeated record, a repeated key) is
// mended, and its text copied aside under "<key>.before-repair".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "game/managers/i_manager.hpp"
#include "game/model/candy_info.hpp"
#include "game/model/score_info.hpp"

namespace Assets::Scripts::Managers {

class SaveManager : public IManager {
 public:
  // The preference key of the document, and the level open in a new one.
  static constexpr const char* saveDataKey = "saveData";
  static constexpr const char* firstLevelName = "labFase01";

  // One level's record.
  struct LevelInfo {
    std::string Name;
    bool IsOpen = false;
    // The candies of the run that set the best score: bit n for candy id n.
    std::int32_t CollectibleMask = 0;
    // 0: never completed with a score.
    std::int32_t BestScore = 0;

    bool operator==(const LevelInfo&) const = default;
  };

  // The document. `Levels` holds one record per level ever opened, in
  // ascending byte-wise order of `Name`, no name twice.
  struct GameData {
    std::int32_t Sugar = 0;
    std::vector<LevelInfo> Levels{LevelInfo{firstLevelName, true, 0, 0}};

    bool operator==(const GameData&) const = default;
  };

  // (level name, result): raised by SetScore for a level that has a record,
  // after the record was updated.
  engine::Event<const std::string&, const Model::ScoreInfo&> ScoreSet;
  // (level name): raised by UnlockLevel, also for a level open already.
  engine::Event<const std::string&> LevelUnlocked;
  // (previous, current): raised by StoreSugar and ConsumeSugar.
  engine::Event<std::int32_t, std::int32_t> SugarAmountChanged;
  // (player name): raised by LoadPlayerData.
  engine::Event<const std::string&> PlayerDataLoaded;

  // The document in memory; callers read the current sugar as Data.Sugar.
  GameData Data;

  // Loads the stored document, or converts the old one (then writes).
  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override { Flush(); }
  void ApplicationQuit() override { Flush(); }

  // Writes the document under the player key and saves the store at once;
  // nothing for an anonymous player.
  void Flush();

  // Records a completion. A level without a record gives the empty result
  // and raises nothing.
  Model::ScoreInfo SetScore(std::string_view levelName, std::span<const Model::CandyInfo> candies);
  // A copy of the level's record, none when it has none.
  std::optional<LevelInfo> GetScore(std::string_view levelName) const;
  bool IsOpen(std::string_view levelName) const;
  // Opens the level (adding its record at its place); an empty name is no
  // level and does nothing.
  void UnlockLevel(std::string_view levelName);
  // Opens the level after `currentLevelName` (or after the highest open one
  // of the world), in the world `world`'s prefix; with `overflowToNextWorld`
  // a level the registry does not list becomes the next world's first.
  void UnlockNextLevel(int world, std::optional<std::string_view> currentLevelName, bool overflowToNextWorld);
  // Every level the registry lists for the prefix has a best score.
  bool IsWorldComplete(std::string_view worldPrefix) const;
  std::int32_t GetTotalScore() const;
  // False (nothing changes) for a negative amount, or one that the sugar
  // could not hold.
  bool StoreSugar(std::int32_t amount);
  // False (nothing changes) for a negative amount or more than is held.
  bool ConsumeSugar(std::int32_t amount);
  // The level list becomes the single open first level; the sugar stays.
  void ResetSaveData();

  void LoadDataFor(const std::string& playerName) { LoadPlayerData(playerName, false); }
  void LoadAnonymousData() { LoadPlayerData(std::string(), true); }
  // Switches to another player's document (read at once; written at the
  // next Flush unless anonymous).
  void LoadPlayerData(const std::string& playerName, bool anonymous);

  const std::string& PlayerName() const { return playerName; }
  bool IsAnonymous() const { return anonymous; }
  // "saveData", or "saveData:<player>" for a named player.
  std::string PlayerKey() const;

 private:
  LevelInfo* Find(std::string_view levelName);
  const LevelInfo* Find(std::string_view levelName) const;
  enum class StoredRead { Fine, Mended, Refused };
  // Reads the stored text under the player key over the document; empty
  // text reads as nothing stored (Fine, nothing changes). A text that had
  // to be mended, or that is refused (or a value that is not a text), is
  // copied aside first, so that the next Flush loses nothing of it.
  StoredRead ReadStoredDocument();

  std::string playerName;
  bool anonymous = false;
};

}  // namespace Assets::Scripts::Managers
