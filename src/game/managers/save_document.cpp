/*
 * Turns the progress document into compact JSON text and back, refusing text it cannot take and
 * mending values that are merely out of line. Reading works on a copy: the helpers check the known
 * fields and throw on a wrong type or range, the copy then passes through the repair step, and it
 * replaces the caller's document last. One catch turns a failure into a false result with its
 * message. Repair leaves the level list sorted by name without duplicates, which the save
 * manager's binary searches need.
 */
#include "game/managers/save_document.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/io/json_reader.hpp"

namespace Assets::Scripts::Managers {
namespace {

using Json = nlohmann::json;
using LevelInfo = SaveManager::LevelInfo;

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The library holds a parsed whole number as unsigned when it is not negative and as signed
// otherwise, hence two branches. A number written with a fraction, such as 1.0, is a float to the
// library and is refused.
std::int32_t ReadInt(const Json& value, const char* key) {
  bool fits = false;
  std::int64_t v = 0;
  // The unsigned test comes first because is_number_integer is also true for unsigned values. Read
  // as signed, 18446744073709551615 would turn into -1 and pass the range check; here it exceeds
  // 2147483647 and is refused.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    fits = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    v = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    v = value.get<std::int64_t>();
    fits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  } else {
    throw Refused(std::string("\"") + key + "\" is not a whole number");
  }
  if (!fits) throw Refused(std::string("\"") + key + "\" is out of range");
  return static_cast<std::int32_t>(v);
}

// A missing key keeps the default of a fresh record (no name, closed, 0, 0). A record without a
// name is therefore not refused here but dropped later by Repair.
LevelInfo ReadLevel(const Json& item) {
  if (!item.is_object()) throw Refused("an entry of \"Levels\" is not an object");
  LevelInfo level;
  if (auto it = item.find("Name"); it != item.end()) {
    if (!it->is_string()) throw Refused("a level's \"Name\" is not a text");
    level.Name = it->get<std::string>();
  }
  if (auto it = item.find("IsOpen"); it != item.end()) {
    if (!it->is_boolean()) throw Refused("a level's \"IsOpen\" is not true or false");
    level.IsOpen = it->get<bool>();
  }
  if (auto it = item.find("CollectibleMask"); it != item.end()) level.CollectibleMask = ReadInt(*it, "CollectibleMask");
  if (auto it = item.find("BestScore"); it != item.end()) level.BestScore = ReadInt(*it, "BestScore");
  return level;
}

}  // namespace

// ordered_json writes keys in the order they were added, where the plain json type would sort them
// by name.
std::string SaveDocument::Write(const SaveManager::GameData& data) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelInfo& level : data.Levels) {
    nlohmann::ordered_json item;
    item["Name"] = level.Name;
    item["IsOpen"] = level.IsOpen;
    item["CollectibleMask"] = level.CollectibleMask;
    item["BestScore"] = level.BestScore;
    levels.push_back(std::move(item));
  }
  nlohmann::ordered_json doc;
  doc["Sugar"] = data.Sugar;
  doc["Levels"] = std::move(levels);
  // The -1 asks for one line without spaces, and false leaves non-ASCII characters unescaped. With
  // the replace handler, a name holding invalid UTF-8 gets replacement characters; the default
  // handler would throw and the save would fail.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveDocument::Read(std::string_view text, SaveManager::GameData& data, std::string* error,
                        std::vector<std::string>* repairs) {
  // Starting from a copy gives missing keys their current values and leaves the caller's document
  // whole if a later field is refused.
  SaveManager::GameData read = data;
  std::vector<std::string> mended;
  try {
    engine::io::JsonReadResult parsed = engine::io::JsonReader::Read(text);
    if (!parsed.value) throw Refused(parsed.error);
    const Json& doc = *parsed.value;
    if (!doc.is_object()) throw Refused("the document is not an object");
    // The last of a repeated key is the one read, as field by field
    // reading keeps it; the earlier one is lost, so it counts as a mend.
    for (const std::string& key : parsed.repeatedKeys) mended.push_back("the key " + key + " is repeated");
    if (auto it = doc.find("Sugar"); it != doc.end()) read.Sugar = ReadInt(*it, "Sugar");
    if (auto it = doc.find("Levels"); it != doc.end()) {
      if (!it->is_array()) throw Refused("\"Levels\" is not a list");
      // Without the clear, the stored records would be appended to those already in the copy, such
      // as the first level of a new document.
      read.Levels.clear();
      for (const Json& item : *it) read.Levels.push_back(ReadLevel(item));
    }
    std::vector<std::string> repaired = Repair(read);
    mended.insert(mended.end(), repaired.begin(), repaired.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  // Reached only when nothing was thrown. The caller's `repairs` is replaced, with an empty list
  // if nothing was mended; after a refusal it is left as it was.
  data = std::move(read);
  if (repairs) *repairs = std::move(mended);
  return true;
}

// The steps build on each other: nameless records go first, scores are raised to 0 before they are
// compared, sorting brings equal names together for the merge, and the first level is inserted
// into the sorted result.
std::vector<std::string> SaveDocument::Repair(SaveManager::GameData& data) {
  std::vector<std::string> mended;
  if (data.Sugar < 0) {
    mended.push_back("the sugar " + std::to_string(data.Sugar) + " is below 0; it is 0 now");
    data.Sugar = 0;
  }
  std::vector<LevelInfo>& levels = data.Levels;
  const std::size_t before = levels.size();
  std::erase_if(levels, [](const LevelInfo& level) { return level.Name.empty(); });
  if (levels.size() != before)
    mended.push_back(std::to_string(before - levels.size()) + " level record(s) without a name dropped");
  for (LevelInfo& level : levels) {
    if (level.BestScore < 0) {
      mended.push_back("the best score " + std::to_string(level.BestScore) + " of " + level.Name +
                       " is below 0; it is 0 now");
      level.BestScore = 0;
    }
  }
  // A stable sort keeps records of one name in document order, so on equal scores the earlier
  // record's candies are kept.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const LevelInfo& a, const LevelInfo& b) { return a.Name < b.Name; });
  std::vector<LevelInfo> merged;
  merged.reserve(levels.size());
  for (LevelInfo& level : levels) {
    // After the sort a duplicate can only follow its twin, so comparing with the last kept record
    // is enough. An open record with score 40 and mask 3, followed by a closed one with score 70
    // and mask 5, becomes open, 70 and 5. The mask moves with the score because it describes that
    // run.
    if (!merged.empty() && merged.back().Name == level.Name) {
      LevelInfo& kept = merged.back();
      mended.push_back("the level " + level.Name + " is listed twice; the two records are merged");
      kept.IsOpen = kept.IsOpen || level.IsOpen;
      if (level.BestScore > kept.BestScore) {
        kept.BestScore = level.BestScore;
        kept.CollectibleMask = level.CollectibleMask;
      }
      continue;
    }
    merged.push_back(std::move(level));
  }
  // The search finds the place where the name belongs, so the insertion keeps the list sorted.
  auto first = std::lower_bound(merged.begin(), merged.end(), std::string_view(SaveManager::firstLevelName),
                                [](const LevelInfo& a, std::string_view name) { return a.Name < name; });
  if (first == merged.end() || first->Name != SaveManager::firstLevelName)
    merged.insert(first, LevelInfo{SaveManager::firstLevelName, true, 0, 0});
  levels = std::move(merged);
  return mended;
}

}  // namespace Assets::Scripts::Managers
