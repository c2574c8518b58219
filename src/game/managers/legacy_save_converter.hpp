#pragma once
// Reads the progress document of the game's older version: XML as the
// .NET XML serializer wrote it,
//   <SaveData>
//     <LevelData>
//       <LevelInfo><IsOpen>true</IsOpen><CollectibleMask>0</CollectibleMask>
//                  <Name>labFase01</Name><BestScore>300</BestScore></LevelInfo>
//     </LevelData>
//     <ConfigParameter>
//       <Item><Key><string>...</string></Key><Value><anyType ...>...</anyType></Value></Item>
//     </ConfigParameter>
//   </SaveData>
// Values are read as the serializer read them: an element's whole text
// (its text and CDATA pieces), the first of a child given twice; a comment
// inside a value, or a nil level record, fails the conversion. The old
// settings under "ConfigParameter" are checked for form and dropped. The older version had no sugar: each level's best score becomes
// sugar once.

#include <string>
#include <string_view>
#include <vector>

#include "game/managers/save_manager.hpp"

namespace Assets::Scripts::Managers {

class LegacySaveConverter {
 public:
  // Fills `into` (levels in name order, sugar the sum of the best scores).
  // False with the reason in `error` for text that does not read as that
  // document; `into` is then untouched. Values the game never writes are
  // mended as SaveDocument::Repair does, each mend described in `repairs`.
  static bool Convert(std::string_view xml, SaveManager::GameData& into, std::string* error,
                      std::vector<std::string>* repairs = nullptr);
};

}  // namespace Assets::Scripts::Managers
