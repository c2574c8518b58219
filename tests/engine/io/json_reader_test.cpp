/*
 * Checks JsonReader::Read against nlohmann's own parser on ordinary text, then on the extra rules
 * it adds: limits on depth and length, whole numbers that must fit 64 bits, and a list of repeated
 * keys. A refused text gives no value and an error saying what is wrong.
 */
#include "engine/io/json_reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using engine::io::JsonLimits;
using engine::io::JsonReader;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(JsonReader, ReadsWhatAPlainParseReads) {
  const std::string text = R"({"a":[1,-2,3.5,"x",true,null,{"b":{}}],"c":18446744073709551615})";
  auto read = JsonReader::Read(text);
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(*read.value, nlohmann::json::parse(text));
  EXPECT_TRUE(read.repeatedKeys.empty());
}

TEST(JsonReader, RefusesWhatWouldOverrunOrLoseItsValue) {
  struct Case {
    std::string text;
    const char* error;
  };
  // 18446744073709551616 is 2^64 and -9223372036854775809 is -2^63 - 1, each one past what a
  // 64-bit integer holds; a plain parse would turn them into rounded doubles.
  const Case cases[] = {
      {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper than 64 levels"},
      {R"({"a":[{"b":18446744073709551616}]})", "the whole number at a[0].b is beyond the 64-bit range"},
      {"-9223372036854775809", "the whole number at the top is beyond the 64-bit range"},
      {std::string(9 << 20, ' '), "longer than"},
      {R"({"a":)", "unexpected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    auto read = JsonReader::Read(c.text);
    EXPECT_FALSE(read.value);
    EXPECT_THAT(read.error, HasSubstr(c.error));
  }
  // The limits are the caller's.
  EXPECT_TRUE(JsonReader::Read("[[[1]]]", JsonLimits{.maxDepth = 3}).value);
  EXPECT_FALSE(JsonReader::Read("[[[[1]]]]", JsonLimits{.maxDepth = 3}).value);
}

TEST(JsonReader, NamesRepeatedKeysAndKeepsTheLastValue) {
  auto read = JsonReader::Read(R"({"Sugar":1,"Levels":[{"Name":"a"},{"Name":"b","Name":"c"}],"Sugar":2})");
  ASSERT_TRUE(read.value) << read.error;
  // Repeats are listed in the order they are met: the second Name comes before the second Sugar.
  // The index counts from zero.
  EXPECT_THAT(read.repeatedKeys, ElementsAre("Levels[1].Name", "Sugar"));
  EXPECT_EQ((*read.value)["Sugar"], 2);
  EXPECT_EQ((*read.value)["Levels"][1]["Name"], "c");
}

}  // namespace
