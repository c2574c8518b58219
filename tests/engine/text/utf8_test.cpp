#include <gtest/gtest.h>

#include <string_view>

#include "engine/text/number_parse.hpp"
#include "engine/text/utf8.hpp"

namespace engine::text {
namespace {

TEST(DecodeUtf8, ReadsEachWellFormedLengthAndLetsAMalformedByteStandAlone) {
  struct Case {
    std::string_view text;
    char32_t code;
    std::size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"é!", U'é', 2},
      {"开始", U'开', 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xE5\xBC", kReplacementCharacter, 1},        // cut short at the end
      {"\x80" "A", kReplacementCharacter, 1},         // a continuation byte with no lead
      {"\xC3" "A", kReplacementCharacter, 1},         // a lead whose next byte is no continuation
      {"\xF8\x80\x80\x80", kReplacementCharacter, 1}, // no such lead
  };
  for (const Case& c : cases) {
    const Utf8Character got = DecodeUtf8(c.text, 0);
    EXPECT_EQ(got.code, c.code) << c.text;
    EXPECT_EQ(got.length, c.length) << c.text;
  }
}

TEST(DecodeUtf8, WhiteSpaceIsTrimmedByCharacterNotByByte) {
  EXPECT_EQ(TrimWhiteSpace("\xE3\x80\x80 开始\xC2\xA0", false), "开始");  // ideographic space, no-break space
  // A lone 0xA0 byte is not the no-break space it would be as a code point.
  EXPECT_EQ(TrimWhiteSpace("a\xA0", false), "a\xA0");
}

}  // namespace
}  // namespace engine::text
