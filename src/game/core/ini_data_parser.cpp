/*
 * Makes one pass over the text, trimming each line and letting its first character decide between
 * blank, comment, section and key. `keys` points at the list being filled: the global one at
 * first, then that of the latest section. Pending comments wait in `comments` until a key takes
 * them or a blank line or section header drops them. The first malformed line throws, so a caller
 * gets a whole document or none.
 */
#include "game/core/ini_data_parser.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Assets::Scripts::Core {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Fail(int line, std::string_view text, std::string_view why) {
  throw IniParseError(line, fmt::format("line {}: {} ('{}')", line, why, text));
}

}  // namespace

IniData IniDataParser::Parse(std::string_view text) const {
  IniData data;
  std::vector<IniKey>* keys = &data.global;
  std::vector<std::string> comments;
  int lineNumber = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 byte-order mark
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;

    std::string_view line = Trim(raw);
    if (line.empty()) {
      // Comments belong to the key right below them: a blank line ends the
      // block (a file's opening remarks type no key).
      comments.clear();
      continue;
    }
    if (line.front() == ';') {
      comments.emplace_back(Trim(line.substr(1)));
      continue;
    }
    if (line.front() == '[') {
      // A lone "[" fails here too, so the length is at least 2 below and `size() - 2` cannot wrap.
      if (line.back() != ']') Fail(lineNumber, line, "a section name must end with ']'");
      std::string_view name = Trim(line.substr(1, line.size() - 2));
      if (name.empty()) Fail(lineNumber, line, "empty section name");
      data.sections.push_back({std::string(name), {}, lineNumber});
      // Taken anew after each push_back, which may move the sections and leave an older pointer
      // dangling.
      keys = &data.sections.back().keys;
      comments.clear();
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) Fail(lineNumber, line, "not a key = value line");
    std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) Fail(lineNumber, line, "a key needs a name");
    if (std::any_of(keys->begin(), keys->end(), [&](const IniKey& k) { return k.name == key; }))
      Fail(lineNumber, line, fmt::format("duplicate key '{}'", key));
    keys->push_back({std::string(key), std::string(Trim(line.substr(eq + 1))), std::move(comments), lineNumber});
    // A moved-from vector has unspecified contents; clearing makes the next block start empty.
    comments.clear();
  }
  return data;
}

}  // namespace Assets::Scripts::Core
