#pragma once
// Reading UTF-8 one character at a time. Texts come from language files
// and scenes, so a malformed byte must not swallow its neighbours: it
// stands alone, as the replacement character.

#include <cstddef>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Character {
  char32_t code;        // kReplacementCharacter for a malformed byte
  std::size_t length;   // its bytes in the text, at least 1
};

// The character that starts at byte `at` (below text.size()).
constexpr Utf8Character DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF8 ? 4 : 0;
  if (length == 0 || text.size() - at < length) return {kReplacementCharacter, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[at + i]);
    if ((b & 0xC0) != 0x80) return {kReplacementCharacter, 1};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, length};
}

}  // namespace engine::text
