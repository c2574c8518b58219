#pragma once
// The INI reader:
//   key = value      key and value trimmed; split at the first '='
//   ; comment        a line whose first non-blank is ';'; the block of
//                    comment lines right above a key (no blank line between)
//                    belongs to that key
//   [name]           opens a section
// Blank lines are skipped. Any other line, a key without a name and a key
// given twice in the same part are parse errors.

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/ini_data.hpp"

namespace Assets::Scripts::Core {

struct IniParseError : std::runtime_error {
  IniParseError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

class IniDataParser {
 public:
  IniData Parse(std::string_view text) const;
};

}  // namespace Assets::Scripts::Core
