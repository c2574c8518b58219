/*
 * Checks number formatting against tables of value, format and expected text. Without a format, a
 * number takes the shortest digits that read back to the same value. With one, a letter and
 * optional digits select a standard format, and other text is a custom pattern of placeholders and
 * literals. A format that doesn't suit the value gives an empty result instead of a text, which
 * the last test covers.
 */
#include "engine/text/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine::text {
namespace {

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(FormatNumber, DefaultDoubleIsShortestRoundTrip) {
  // The switch to scientific form depends on size: 0.0001 stays plain but 1e-5 becomes 1E-05, with
  // at least two exponent digits. Negative zero keeps its sign. The loop passes only the value, so
  // the format column plays no part here.
  const DoubleCase cases[] = {
      {2.0, "", "2"},
      {0.1, "", "0.1"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {-60.0, "", "-60"},
      {123.456, "", "123.456"},
      {1e20, "", "1E+20"},
      {1e-5, "", "1E-05"},
      {0.0001, "", "0.0001"},
      {-0.0, "", "-0"},
      {0.0, "", "0"},
      {3.141592653589793, "", "3.141592653589793"},
      {1.7976931348623157e308, "", "1.7976931348623157E+308"},
      {9007199254740992.0, "", "9007199254740992"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
}

TEST(FormatNumber, NonFiniteValues) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
  // A value that isn't finite has no digits to lay out, so the format is passed over.
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.00"), "Infinity");
}

TEST(FormatNumber, DefaultFloatIsShortestRoundTripOfTheFloat) {
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  EXPECT_EQ(FormatNumber(2.5f), "2.5");
  // The digits must be the shortest for a float. Widened to double first, this value would show
  // the extra digits of 0.3333333432674408.
  EXPECT_EQ(FormatNumber(1.0f / 3.0f), "0.33333334");
  EXPECT_EQ(FormatNumber(16777216.0f), "16777216");
  EXPECT_EQ(FormatNumber(1e10f), "1E+10");
  EXPECT_EQ(FormatNumber(2.0f), "2");
}

TEST(FormatNumber, Integers) {
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumber(-42), "-42");
  // The magnitude of this value is one more than the largest int64, so code that negates first and
  // then prints digits would overflow.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Outputs as .NET documents them for the invariant culture.
TEST(FormatNumber, StandardFormatsOnDoubles) {
  // P multiplies by 100 before rounding, so 0.2468013 gives 24.68 %. G goes scientific when the
  // exponent reaches the precision: 1234 has exponent 3, so G2 gives 1.2E+03, with two exponent
  // digits where E writes three. The case of the letter carries over to the exponent mark. The
  // currency literals are split in two because a hex escape would otherwise swallow the digits
  // after it.
  const DoubleCase cases[] = {
      {1234.5678, "F2", "1234.57"},
      {1234.5678, "F", "1234.57"},
      {1234.5678, "F0", "1235"},
      {-1234.56, "F1", "-1234.6"},
      {1234.5678, "N1", "1,234.6"},
      {1234.5678, "N", "1,234.57"},
      {-1234.567, "N", "-1,234.57"},
      {2.5, "N1", "2.5"},
      {1234567.891, "N0", "1,234,568"},
      {0.2468013, "P", "24.68 %"},
      {0.2468013, "P1", "24.7 %"},
      {-0.5, "P0", "-50 %"},
      {12345.6789, "E", "1.234568E+004"},
      {12345.6789, "E10", "1.2345678900E+004"},
      {12345.6789, "e4", "1.2346e+004"},
      {0.0, "E2", "0.00E+000"},
      {12345.6789, "G", "12345.6789"},
      {12345.6789, "G7", "12345.68"},
      {0.0000023, "G", "2.3E-06"},
      {0.0023, "G", "0.0023"},
      {1234.0, "G2", "1.2E+03"},
      {3.141592653589793, "G5", "3.1416"},
      {3.141592653589793, "g3", "3.14"},
      {0.1, "R", "0.1"},
      {123.456, "C", "\xC2\xA4" "123.46"},
      {-123.456, "C", "(\xC2\xA4" "123.46)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(FormatNumber, StandardFormatsOnIntegers) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* expected;
  };
  // D pads the digits without counting the sign, so D6 turns -1234 into -001234. X prints the
  // 64-bit two's complement pattern, hence sixteen F digits for -1, and its case selects the case
  // of the digits.
  const Case cases[] = {
      {1234, "D", "1234"},     {-1234, "D6", "-001234"}, {255, "X", "FF"},
      {255, "x4", "00ff"},     {-1, "X", "FFFFFFFFFFFFFFFF"}, {1234, "N0", "1,234"},
      {1234, "F2", "1234.00"}, {12345, "E2", "1.23E+004"}, {12345, "G2", "1.2E+04"},
      {12345, "G", "12345"},   {1, "P0", "100 %"},       {5, "00", "05"},
      {4, "00", "04"},         {123, "00", "123"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(FormatNumber, CustomPatterns) {
  // Sections split by semicolons serve positive, negative and zero values; the negative section
  // supplies its own sign, so -12 gives (12). A value that rounds to zero counts as zero: -0.001
  // at one decimal takes the third section, and -0.01 loses its minus. Each comma after the last
  // digit placeholder divides by 1000, so two turn 1234567890 into 1234.56789, shown as 1,235.
  const DoubleCase cases[] = {
      {123, "00000", "00123"},
      {1.2, "0.00", "1.20"},
      {0.45678, "0.00", "0.46"},
      {2.5, "0.0", "2.5"},
      {2.0, "0.0", "2.0"},
      {1234567.89, "#,#", "1,234,568"},
      {1234.5678, "#,##0.00", "1,234.57"},
      {0.086, "#0.##%", "8.6%"},
      {86000, "0.###E+0", "8.6E+4"},
      {0.000123, "0.0e0", "1.2e-4"},
      {1234567890, "#,#,,", "1,235"},
      {1234567890, "(###) ###-####", "(123) 456-7890"},
      {0.5, "#.##", ".5"},
      {0, "#", ""},
      {0, "0", "0"},
      {-12, "##;(##)", "(12)"},
      {12, "##;(##)", "12"},
      {0, "##;(##);'zero'", "zero"},
      {-0.001, "0.0;(0.0);nothing", "nothing"},
      {-1.5, "0.0", "-1.5"},
      {-0.01, "0.0", "0.0"},
      {42, "'#'0", "#42"},
      {42, "\\#0", "#42"},
      // Custom patterns round half away from zero on the 15 digits held.
      {2.5, "0", "3"},
      {0.125, "0.00", "0.13"},
      {-2.5, "0", "-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(FormatNumber, InvalidFormatsAreReportedAsNone) {
  // D and X take integers only, so a double is refused even though the letter is known.
  EXPECT_FALSE(FormatNumber(2.5, "D2"));
  EXPECT_FALSE(FormatNumber(2.5, "X"));
  EXPECT_FALSE(FormatNumber(2.5, "Z2"));
  EXPECT_FALSE(FormatNumber(std::int64_t{1}, "Q"));
  // F is valid for a double; it is the precision of 1000 that is refused.
  EXPECT_FALSE(FormatNumber(1.0, "F1000"));
  // Not a letter followed by digits: a custom pattern made of literals.
  EXPECT_EQ(FormatNumber(1.0, "Z2x"), "Z2x");
}

}  // namespace
}  // namespace engine::text
