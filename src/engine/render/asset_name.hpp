#pragma once
// Names of sprite assets come from data (scene files, collection files), so
// they are kept inside the sprite folder: relative, '/'-separated, no "."
// or ".." segments, no empty segments, no backslashes or control
// characters.

#include <string_view>

namespace engine::render {

inline bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine::render
