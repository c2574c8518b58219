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
  // skipped. Values the game never writes are mended (see Repair), and
  // each mend is described in `repairs`.
  static bool Read(std::string_view text, SaveManager::GameData& data, std::string* error,
                   std::vector<std::string>* repairs = nullptr);

  // Mends a document read from outside into one the game could have
  // written, and says what it changed: sugar and best scores below 0
  // become 0; a level record without a name is dropped; two records of
  // one name are merged into one (open if either was, the better score
  // with its candies). The list is put in the byte-wise name order the
  // look-ups rely on, and the first level is added when missing, so that
  // no document locks the player out (neither counts as a mend: nothing
  // is lost).
  static std::vector<std::string> Repair(SaveManager::GameData& data);
};

}  // namespace Assets::Scripts::Managers
