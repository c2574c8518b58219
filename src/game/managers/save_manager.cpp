/*
 * Keeps the player's progress in memory, loads it from the preferences store and writes it back.
 * Start-up reads the stored JSON document or converts an older text found under the plain key; a
 * text that is refused or mended is copied aside before a flush can overwrite it. Scores, unlocks
 * and sugar then change the document in memory and raise events, and Flush carries the result to
 * the store. Records are found by binary search, so code that adds one must keep the list in name
 * order. The player name and the anonymous flag decide under which key, and whether, the document
 * is written.
 */
#include "game/managers/save_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/text/composite_format.hpp"
#include "engine/text/number_parse.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/legacy_save_converter.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_document.hpp"
#include "game/managers/save_text_keeper.hpp"

namespace Assets::Scripts::Managers {
namespace {

using Model::CandyInfo;
using Model::ScoreInfo;

// Endings of the keys under which a text is kept aside: one that could not be read, a current
// document about to be replaced by a converted older one, and a text whose values were mended.
constexpr const char* kUnreadableSuffix = ".unreadable";
constexpr const char* kReplacedSuffix = ".before-migration";
constexpr const char* kRepairedSuffix = ".before-repair";

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

engine::io::PreferencesStore& Store() { return engine::io::PreferencesStore::Instance(); }

// Sums are built in 64 bits and pass through here, so a total beyond the 32-bit range stops at its
// limit instead of wrapping to the other sign.
std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The level number in the last two characters of a level name ("labFase09").
std::optional<std::int32_t> LevelNumber(std::string_view name) {
  // For a shorter name the subtraction below would wrap around and substr would throw.
  if (name.size() < 2) return std::nullopt;
  return engine::text::ParseInt32(name.substr(name.size() - 2));
}

// Compares a record with a bare name, so a search needs no temporary record. It covers the
// (record, name) order that std::lower_bound uses; std::upper_bound would need the reverse.
struct NameLess {
  bool operator()(const SaveManager::LevelInfo& a, std::string_view b) const { return a.Name < b; }
};

}  // namespace

// An anonymous player has an empty name and so gets the same key as the unnamed player. The
// anonymous checks in Flush and LoadPlayerData keep the two apart.
std::string SaveManager::PlayerKey() const {
  if (playerName.empty()) return saveDataKey;
  return engine::text::Format("{0}:{1}", {saveDataKey, playerName});
}

// The analytics service must be obtainable from the registry before this runs. The older text,
// when present, takes precedence over a current document; the current one is read only if there is
// no older text or its conversion fails.
void SaveManager::Init() {
  // ReadStoredDocument leaves the document as it is when nothing is stored or the text is refused,
  // so a new one has to be in place beforehand.
  Data = GameData{};
  engine::io::PreferenceKeys plain = Store().Plain();
  engine::io::PreferenceKeys documents = Store().Documents();
  AnalyticsManager& analytics = Managers::Get<AnalyticsManager>();

  if (!plain.HasKey(saveDataKey)) {
    StoredRead read = ReadStoredDocument();
    // A preferences file the store could not read was moved aside whole,
    // with the progress in it: as unreadable as a refused document.
    std::optional<std::filesystem::path> movedAside = Store().MovedAside();
    if (movedAside) {
      engine::log::Warning("SaveManager: the preferences file could not be read; it is kept as {} and a new "
                           "document is used",
                           movedAside->string());
    }
    // An intact or absent document needs no write. A mended or refused one goes on to the report
    // and to Flush, which stores the mended or new document.
    if (read == StoredRead::Fine && !movedAside) return;
    analytics.NotifyInvalidDtaaScheme();
  } else {
    const std::string legacy = plain.GetString(saveDataKey);
    // This message stands when the text is empty, because Convert is then not called and cannot
    // give a reason of its own.
    std::string error = "the older save document is not a text";
    std::vector<std::string> repairs;
    GameData converted;
    if (!legacy.empty() && LegacySaveConverter::Convert(legacy, converted, &error, &repairs)) {
      // A document of this version that is also stored (the older version
      // ran again after an update) is kept, not written over unseen.
      const std::string key = PlayerKey();
      if (documents.HasKey(key)) {
        std::string aside = SaveTextKeeper::KeepAside(documents, key, kReplacedSuffix);
        engine::log::Warning("SaveManager: the save document under \"{}\" is replaced by the converted older one; "
                             "it is kept under \"{}\"",
                             key, aside);
      }
      if (!repairs.empty()) {
        std::string aside = SaveTextKeeper::KeepAside(plain, saveDataKey, kRepairedSuffix);
        engine::log::Warning("SaveManager: the older save document is mended ({}); its text is kept as the "
                             "preference \"{}\"",
                             Joined(repairs), aside);
      }
      Data = std::move(converted);
      analytics.NotifyDataSchemeMigration("0");
    } else {
      engine::log::Info("{}", error);
      std::string aside = SaveTextKeeper::KeepAside(plain, saveDataKey, kUnreadableSuffix);
      engine::log::Warning("SaveManager: the older save document cannot be converted; its text is kept as the "
                           "preference \"{}\"",
                           aside);
      analytics.NotifyInvalidDtaaScheme();
      // The progress of this version, if any, is still good.
      ReadStoredDocument();
    }
    // By now the older text has been converted or copied aside. If the key stayed, the next start
    // would convert it again and replace newer progress.
    plain.DeleteKey(saveDataKey);
  }
  Flush();
}

// On refusal the document keeps what the caller had put there, so callers prepare it first: Init
// with a new document, LoadPlayerData with a reset level list.
SaveManager::StoredRead SaveManager::ReadStoredDocument() {
  engine::io::PreferenceKeys documents = Store().Documents();
  const std::string key = PlayerKey();
  std::optional<engine::io::PreferenceValue> stored = documents.Get(key);
  // A stored value of another type gives a null pointer here. It then skips the parser and is
  // refused with the preset message below.
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  // Nothing stored (a first start): the new document stands, and nothing
  // is written before the first pause.
  if (!stored || (text && text->empty())) return StoredRead::Fine;
  std::string error = "it is not a text";
  std::vector<std::string> repairs;
  if (text && SaveDocument::Read(*text, Data, &error, &repairs)) {
    if (repairs.empty()) return StoredRead::Fine;
    // What the mends changed stays readable in the text kept aside.
    std::string aside = SaveTextKeeper::KeepAside(documents, key, kRepairedSuffix);
    engine::log::Warning("SaveManager: the save document under \"{}\" is mended ({}); its text is kept under \"{}\"",
                         key, Joined(repairs), aside);
    return StoredRead::Mended;
  }
  std::string aside = SaveTextKeeper::KeepAside(documents, key, kUnreadableSuffix);
  engine::log::Warning("SaveManager: the save document under \"{}\" cannot be read ({}); its text is kept under "
                       "\"{}\" and a new document is used",
                       key, error, aside);
  return StoredRead::Refused;
}

void SaveManager::Flush() {
  // Without this return, an anonymous session would overwrite the unnamed player's document, whose
  // key it shares.
  if (anonymous) return;
  Store().Documents().SetString(PlayerKey(), SaveDocument::Write(Data));
  // A failed save is reported by the store; the document stays in memory
  // and goes out at the next Flush.
  Store().SaveIfChanged();
}

// The result points into the level list. Adding a record or replacing the document can leave it
// dangling, so it must not be kept across such a change.
SaveManager::LevelInfo* SaveManager::Find(std::string_view levelName) {
  auto it = std::lower_bound(Data.Levels.begin(), Data.Levels.end(), levelName, NameLess{});
  return it != Data.Levels.end() && it->Name == levelName ? &*it : nullptr;
}

const SaveManager::LevelInfo* SaveManager::Find(std::string_view levelName) const {
  auto it = std::lower_bound(Data.Levels.begin(), Data.Levels.end(), levelName, NameLess{});
  return it != Data.Levels.end() && it->Name == levelName ? &*it : nullptr;
}

// Pays only the gain over the previous best. Candies 0 and 2 worth 30 and 40 give mask 5 and score
// 70; with a best of 50 the reward is 20, and the record takes 70 and 5. A later run of 60 pays
// nothing and leaves the record alone. The reward is only returned and announced: Data.Sugar is
// not changed here.
ScoreInfo SaveManager::SetScore(std::string_view levelName, std::span<const CandyInfo> candies) {
  LevelInfo* level = Find(levelName);
  if (!level) return ScoreInfo{};
  std::uint32_t mask = 0;
  std::int64_t sum = 0;
  for (const CandyInfo& candy : candies) {
    // The bit number wraps at 32, as a shift of a 32-bit mask does.
    mask |= std::uint32_t{1} << (static_cast<std::uint32_t>(candy.Id) & 31u);
    // An id that occurs twice sets its bit once, but both scores count.
    sum += candy.Score;
  }
  ScoreInfo result;
  result.Score = ClampToInt32(sum);
  // A best score below 0 is none: it never makes a run pay more than its
  // own score.
  const std::int32_t previousBest = std::max(level->BestScore, 0);
  if (previousBest < result.Score) {
    result.SugarReward = ClampToInt32(std::int64_t{result.Score} - previousBest);
    result.Best = true;
    level->BestScore = result.Score;
    // Candy 31 sets the top bit, so the stored mask can be negative. It is a bit pattern, not a
    // quantity.
    level->CollectibleMask = static_cast<std::int32_t>(mask);
  }
  // The record pointer is not used after this call, so a handler may unlock levels and thereby
  // move the records.
  ScoreSet.Invoke(std::string(levelName), result);
  return result;
}

std::optional<SaveManager::LevelInfo> SaveManager::GetScore(std::string_view levelName) const {
  if (const LevelInfo* level = Find(levelName)) return *level;
  return std::nullopt;
}

bool SaveManager::IsOpen(std::string_view levelName) const {
  const LevelInfo* level = Find(levelName);
  return level && level->IsOpen;
}

void SaveManager::UnlockLevel(std::string_view levelName) {
  if (levelName.empty()) return;
  auto it = std::lower_bound(Data.Levels.begin(), Data.Levels.end(), levelName, NameLess{});
  // Inserting at the position found keeps the name order that Find relies on. The new record
  // starts closed with score 0 and is opened by the next line.
  if (it == Data.Levels.end() || it->Name != levelName) it = Data.Levels.insert(it, LevelInfo{std::string(levelName)});
  it->IsOpen = true;
  LevelUnlocked.Invoke(std::string(levelName));
}

// The new name takes its prefix from `world` and only its number from the current level. With the
// prefix "lab", "labFase09" gives 9 and so opens "labFase10".
void SaveManager::UnlockNextLevel(int world, std::optional<std::string_view> currentLevelName,
                                  bool overflowToNextWorld) {
  const std::string prefix = Core::GameContext::GetWorldPrefix(world);
  std::optional<std::int32_t> number;
  std::string_view after;
  if (currentLevelName) {
    after = *currentLevelName;
    number = LevelNumber(after);
  } else {
    // The list is in name order: the last open record of the world is its
    // highest open level.
    const LevelInfo* highest = nullptr;
    for (const LevelInfo& level : Data.Levels)
      if (level.IsOpen && std::string_view(level.Name).starts_with(prefix)) highest = &level;
    if (highest) {
      after = highest->Name;
      number = LevelNumber(after);
    } else {
      // With no open level in the world, counting from 0 makes its level 01 the one to open.
      number = 0;
    }
  }
  // The limit is excluded because adding 1 to it below would overflow.
  if (!number || *number == std::numeric_limits<std::int32_t>::max()) {
    engine::log::Error("SaveManager: \"{}\" does not end in a level number; no next level is opened", after);
    return;
  }
  std::string name = engine::text::Format("{0}Fase{1:00}", {prefix, *number + 1});
  // If "labFase10" is not in the registry's list for the world, the name becomes level 01 under
  // the next world's prefix. When that prefix is empty there is no world to move on to, and the
  // name stays as it was built.
  if (overflowToNextWorld) {
    std::vector<std::string> levels = Managers::Get<LevelManager>().GetWorldLevels(prefix);
    if (std::find(levels.begin(), levels.end(), name) == levels.end()) {
      const std::string next = Core::GameContext::GetWorldPrefix(world + 1);
      if (!next.empty()) name = engine::text::Format("{0}Fase{1:00}", {next, 1});
    }
  }
  UnlockLevel(name);
}

// A level without a record and one whose best score is 0 both count as not completed. For a prefix
// without listed levels the loop finds nothing missing and the answer is true.
bool SaveManager::IsWorldComplete(std::string_view worldPrefix) const {
  for (const std::string& name : Managers::Get<LevelManager>().GetWorldLevels(worldPrefix)) {
    const LevelInfo* level = Find(name);
    if (!level || level->BestScore == 0) return false;
  }
  return true;
}

std::int32_t SaveManager::GetTotalScore() const {
  std::int64_t total = 0;
  for (const LevelInfo& level : Data.Levels) total += level.BestScore;
  return ClampToInt32(total);
}

bool SaveManager::StoreSugar(std::int32_t amount) {
  if (amount < 0) return false;
  // Subtracting from the limit avoids the overflow that adding first could cause. With 2147483600
  // held and 100 to add, the limit less 100 is 2147483547, below what is held, so the amount is
  // refused whole. An amount of 0 is accepted and still raises the event.
  if (Data.Sugar > std::numeric_limits<std::int32_t>::max() - amount) {
    engine::log::Warning("SaveManager: {} sugar more than the {} held cannot be kept; nothing was added", amount,
                         Data.Sugar);
    return false;
  }
  const std::int32_t previous = Data.Sugar;
  Data.Sugar = previous + amount;
  SugarAmountChanged.Invoke(previous, Data.Sugar);
  return true;
}

bool SaveManager::ConsumeSugar(std::int32_t amount) {
  // Spending exactly what is held is allowed and leaves 0. The negative check matters because
  // subtracting a negative amount would add sugar.
  if (amount < 0 || amount > Data.Sugar) return false;
  const std::int32_t previous = Data.Sugar;
  Data.Sugar = previous - amount;
  SugarAmountChanged.Invoke(previous, Data.Sugar);
  return true;
}

// Taking the list from a default document keeps a reset and a new document alike. No event is
// raised, and the store keeps the old list until the next Flush.
void SaveManager::ResetSaveData() { Data.Levels = GameData{}.Levels; }

// Nothing is written for the player being left, so a caller who wants that progress kept must call
// Flush first, while the old name and flag still apply.
void SaveManager::LoadPlayerData(const std::string& name, bool isAnonymous) {
  playerName = name;
  anonymous = isAnonymous;
  // The name and flag are set before this because the read derives its key from the name. The
  // reset comes before the read because a player with nothing stored would otherwise inherit the
  // previous player's levels.
  ResetSaveData();
  if (!anonymous) ReadStoredDocument();
  PlayerDataLoaded.Invoke(playerName);
}

}  // namespace Assets::Scripts::Managers
