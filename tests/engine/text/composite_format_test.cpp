/*
 * Checks how composite patterns are filled from an argument list, and what is left when a pattern
 * or an argument doesn't fit. Format returns just the text. TryFormat returns the text together
 * with a flag for failure, so the tables of bad input go through it. Problems met by Format reach
 * a process-wide warning sink, which the last test installs and then removes.
 */
#include "engine/text/composite_format.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_warnings.hpp"

namespace engine::text {
namespace {

TEST(Format, PatternsTheGameUses) {
  EXPECT_EQ(Format("{0}", {"saveData"}), "saveData");
  EXPECT_EQ(Format("{0}:{1}", {"saveData", "ana"}), "saveData:ana");
  // The item format sets a minimum number of digits: 4 becomes 04, while 10 already has two and
  // stays whole.
  EXPECT_EQ(Format("{0}Fase{1:00}", {"lab", 4}), "labFase04");
  EXPECT_EQ(Format("{0}Fase{1:00}", {"esgoto", 10}), "esgotoFase10");
  EXPECT_EQ(Format("{0}({1})", {"Botao", 2}), "Botao(2)");
  EXPECT_EQ(Format("{0}{1} g", {"+", 250}), "+250 g");
  EXPECT_EQ(Format("{0:0.0} kg", {2.5f}), "2.5 kg");
  EXPECT_EQ(Format("{0:N1}", {1234.5f}), "1,234.5");
  // A float with no fraction prints without a decimal point, so 2.0f gives the same key as the
  // integer 2 would.
  EXPECT_EQ(Format("puzzle_completed_{0}_{1}", {"labFase02", 2.0f}), "puzzle_completed_labFase02_2");
  EXPECT_EQ(Format("Connected {0}", {true}), "Connected True");
  EXPECT_EQ(Format("{0} {0}", {0.1}), "0.1 0.1");
}

TEST(Format, EscapesAndAlignment) {
  EXPECT_EQ(Format("{{0}} is {0}", {7}), "{0} is 7");
  // A positive width pads on the left and a negative one on the right; 42 in a width of 5 gets
  // three spaces.
  EXPECT_EQ(Format("[{0,5}][{0,-5}]", {42}), "[   42][42   ]");
  // The width is a minimum, so a longer text is not cut.
  EXPECT_EQ(Format("[{0,3}]", {"abcd"}), "[abcd]");
  // The argument is one character in two bytes, so a width of 4 adds three spaces; counting bytes
  // would add two.
  EXPECT_EQ(Format("[{0,4}]", {"\xC3\xA7"}), "[   \xC3\xA7]");  // counts characters
  EXPECT_EQ(Format("no items", {}), "no items");
}

TEST(Format, TextsAndFlagsIgnoreTheItemFormat) {
  EXPECT_EQ(Format("{0:00}", {"a"}), "a");
  EXPECT_EQ(Format("{0:0.0}", {false}), "False");
}

TEST(Format, BadPatternsFailSoftly) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  const std::vector<FormatArg> args{"x"};
  // Every case must both report failure and keep the unusable item as written, while the usable
  // items around it are still filled in.
  const Case cases[] = {
      {"{1} and {0}", "{1} and x"},      // missing argument: the item stays
      {"open {0", "open {0"},            // never closed
      {"stray } brace {0}", "stray } brace x"},
      {"{a}{0}", "{a}x"},                // not an index
      {"{0,x}{0}", "{0,x}x"},
      {"{-1}", "{-1}"},
      {"{0:a{b}", "{0:a{b}"},
  };
  for (const auto& c : cases) {
    FormatResult r = TryFormat(c.pattern, args);
    EXPECT_FALSE(r.ok()) << c.pattern;
    EXPECT_EQ(r.text, c.expected) << c.pattern;
  }
}

TEST(Format, BadNumberFormatFallsBackToThePlainNumber) {
  std::vector<FormatArg> args{2.5};
  FormatResult r = TryFormat("{0:D2}", args);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.text, "2.5");
}

TEST(Format, WarnsThroughTheSinkAndNeverThrows) {
  std::vector<std::string> warnings;
  SetWarningSink([&](std::string_view w) { warnings.emplace_back(w); });
  EXPECT_EQ(Format("{3}!", {1}), "{3}!");
  EXPECT_EQ(Format("fine {0}", {1}), "fine 1");
  // The sink holds a reference to the local vector, so it is removed before the vector dies, and
  // before the ASSERT below, which can leave the test early.
  SetWarningSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("{3}!"), std::string::npos);
}

}  // namespace
}  // namespace engine::text
