#pragma once
// The save document's JSON text:
//   {"Sugar":0,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":0,"BestScore":0}]}
// Fields in declaration order, no spaces.

#include <string>
#include <string_view>
#include <vector>

#include "game/managers/save_manager.hpp"

namespace Assets::Scripts::Managers {

class SaveDocument {
 public:
  static std::string Write(const SaveManager::GameData& data);

  // Reads `text` over `data`: a key that is missing keeps that field's
  // value, a present "Levels" replaces the whole list. Text that is not a
  // JSON object, or a known key of the wrong type or range, is refused:
  // false, `data` untouched, the reason in `error`. Unknown keys are
  // skipped.
  static bool Read(std::string_view text, SaveManager::GameData& data, std::string* error);

  // Puts a level list read from outside into the order look-ups rely on:
  // byte-wise by name, a name listed twice merged into one record (open if
  // either was, the better score with its candies), and the first level
  // present, so that no document locks the player out of the game.
  static void OrderLevels(std::vector<SaveManager::LevelInfo>& levels);
};

}  // namespace Assets::Scripts::Managers
