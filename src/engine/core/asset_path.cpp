/*
 * Checks asset names from data and builds paths from them. Problem returns the first broken rule
 * as text, testing the whole name first and then each segment between slashes. Join checks
 * nothing, so callers validate first.
 */
#include "engine/core/asset_path.hpp"

namespace engine {

std::optional<std::string> AssetPath::Problem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > 512) return "the name is too long";
  if (name.front() == '/') return "the name must be relative";
  for (char c : name) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "the name holds a control character";
    if (c == '\\') return "the name holds a backslash (use '/')";
    if (c == ':') return "the name holds a colon";
  }
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for a/ the start reaches 2, the size, and the empty rest
  // is refused.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty()) return "the name has an empty segment";
    if (segment == "." || segment == "..") return "the name may not hold '.' or '..'";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::filesystem::path AssetPath::Join(const std::filesystem::path& folder, std::string_view name,
                                      std::string_view extension) {
  std::string file(name);
  file += extension;
  return folder / std::filesystem::path(file);
}

}  // namespace engine
