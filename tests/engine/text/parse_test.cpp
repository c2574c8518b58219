/*
 * Checks the parsers that turn text into integers, floating-point numbers and booleans. Each takes
 * the whole text or gives no value, so trailing characters such as the f in 1.5f spoil it. The
 * parsers differ in two ways that matter to callers: integers out of range are refused while
 * doubles become infinite, and numbers allow only ASCII white space around them while booleans
 * allow Unicode white space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/number_parse.hpp"

namespace engine::text {
namespace {

TEST(ParseInteger, Int64ParseRules) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
  };
  // One sign may stand directly before the digits, and leading zeros are harmless. The lowest
  // int64 must parse although its magnitude doesn't fit in a positive int64; one above the highest
  // gives no value rather than a clamped one.
  const Case cases[] = {
      {"42", 42},
      {"  42 ", 42},
      {"\t-12\n", -12},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseInteger, Int32Range) {
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(ParseInt32("2147483648"));
  EXPECT_EQ(ParseInt32(" 1000 "), 1000);
  EXPECT_FALSE(ParseInt32("\u00A01000"));
}

TEST(ParseDouble, DoubleParseRules) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Commas are skipped wherever they follow a digit in the whole part, without checking groups of
  // three, so 1,,2 reads as 12; a leading comma is refused. Digits may be missing on one side of
  // the point but not on both.
  const Case cases[] = {
      {"1.5", 1.5},
      {" -2.25e3 ", -2250.0},
      {"1E+05", 1e5},
      {"1,000.5", 1000.5},
      {"1,,2", 12.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"+.5", 0.5},
      {"0.1", 0.1},
      {"Infinity", inf},
      {"-infinity", -inf},
      // The invariant culture's symbols are "Infinity" and "NaN" only.
      {"\u221E", std::nullopt},
      {"-\u221E", std::nullopt},
      // Number white space is ASCII only; trailing NULs are taken.
      {"\u00A01.5", std::nullopt},
      {"1.5\u3000", std::nullopt},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"1.2.3", std::nullopt},
      {",5", std::nullopt},
      {".", std::nullopt},
      {"1 000", std::nullopt},
      {"", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1.5f", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.expected) << '"' << c.text << '"';
  // The explicit length keeps the two trailing NULs in the view; built from the bare literal, it
  // would end at the first one.
  EXPECT_EQ(ParseDouble(std::string_view(" 1.5\t\0\0", 7)), 1.5);
  ASSERT_TRUE(ParseDouble(" NaN "));
  // NaN is unequal even to itself, so it can't sit in the table above, which compares with
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(*ParseDouble(" NaN ")));
  // Underflow in plain digits is zero, not infinity.
  std::string tiny = "0." + std::string(400, '0') + "1";
  // The value is 1e-401, below the smallest double of about 4.9e-324.
  EXPECT_EQ(ParseDouble(tiny), 0.0);
}

TEST(ParseFloat, RoundsOnceToTheFloat) {
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  // This is within the range of a double but above the largest float, about 3.4e38.
  EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
  // 16777217 lies midway between two neighbouring floats, 16777216 and 16777218, and the tie goes
  // to the even one.
  EXPECT_EQ(ParseFloat("16777217"), 16777216.0f);
}

TEST(ParseBool, BooleanParseRules) {
  EXPECT_EQ(ParseBool("True"), true);
  EXPECT_EQ(ParseBool("true"), true);
  EXPECT_EQ(ParseBool(" FALSE "), false);
  EXPECT_EQ(ParseBool("fAlSe"), false);
  // EXPECT_FALSE here means that nothing was parsed; a parsed false is checked with EXPECT_EQ, as
  // above.
  EXPECT_FALSE(ParseBool("yes"));
  EXPECT_FALSE(ParseBool("1"));
  EXPECT_FALSE(ParseBool(""));
  // Any Unicode white space and NULs around, at either end.
  EXPECT_EQ(ParseBool("\u00A0True\u00A0"), true);
  EXPECT_EQ(ParseBool(std::string_view("\0\0False\0", 8)), false);
  EXPECT_EQ(ParseBool("\u3000\u2003true\n\u205F"), true);
  // A zero-width space isn't white space, so it stays in the text and spoils the match.
  EXPECT_FALSE(ParseBool("\u200Btrue"));
  EXPECT_FALSE(ParseBool("tr ue"));
}

}  // namespace
}  // namespace engine::text
