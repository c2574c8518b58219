// Scene files are read by a fast reader with nlohmann's as the careful
// one behind it: whatever the file holds, the values the builder sees are
// those nlohmann's reader gives (number kinds, key order, repeated keys),
// and a file either refuses is refused with the careful reader's words.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/field_reader.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/scene_loader.hpp"
#include "scene_test_support.hpp"

using engine::io::SceneFile;
using nlohmann::ordered_json;

namespace {

// The value with the kind of every number and the order of every key, which
// ordered_json's own == does not tell apart (0 unsigned equals 0 signed).
std::string Shape(const ordered_json& j) {
  switch (j.type()) {
    case ordered_json::value_t::object: {
      std::string out = "{";
      for (auto it = j.begin(); it != j.end(); ++it) out += it.key() + "=" + Shape(it.value()) + ",";
      return out + "}";
    }
    case ordered_json::value_t::array: {
      std::string out = "[";
      for (const auto& e : j) out += Shape(e) + ",";
      return out + "]";
    }
    case ordered_json::value_t::number_unsigned:
      return "u" + j.dump();
    case ordered_json::value_t::number_integer:
      return "i" + j.dump();
    case ordered_json::value_t::number_float:
      return "f" + j.dump();
    default:
      return j.dump();
  }
}

TEST(SceneFileTest, ReadsWhatTheCarefulReaderReads) {
  const std::string cases[] = {
      R"({"objects": [{"name": "A", "transform": {"position": [1, -2.5, 0]}, "children": []}], "format": 1})",
      R"([0, 5, -5, 1.0, 1e2, -0.0, 1E-400, 0.1, 123456789.123456789])",
      R"([9223372036854775807, 9223372036854775808, 18446744073709551615, -9223372036854775808])",
      R"([18446744073709551616, -9223372036854775809])",  // beyond 64 bits: doubles
      R"({"b": 1, "a": 2, "b": 3, "c": {"x": 1, "x": [true]}})",
      R"(["\u00e9\ud83d\ude00", "a\u0000b", "\"\\\/\b\f\n\r\t", "", "caf\u00e9 \u00c9t\u00e9"])",
      "\xEF\xBB\xBF{\"bom\": true}",
      " \n\t{ } ",
      R"([null, true, false, {}, [], [[]], {"": ""}])",
  };
  // A large object, its keys written again in another order.
  std::string large = "{";
  for (int i = 0; i < 100; ++i) large += "\"k" + std::to_string(i * 37 % 100) + "\": " + std::to_string(i) + ", ";
  for (int i = 0; i < 100; i += 3) large += "\"k" + std::to_string(i) + "\": \"again " + std::to_string(i) + "\", ";
  large += "\"last\": true}";
  for (const std::string& text : cases)
    EXPECT_EQ(Shape(SceneFile::Parse(text, "x.json")), Shape(ordered_json::parse(text))) << text;
  EXPECT_EQ(Shape(SceneFile::Parse(large, "x.json")), Shape(ordered_json::parse(large)));
  // The one kind that differs, with the same value: -0 written without a
  // fraction is an unsigned 0 (nlohmann's reader makes it a signed one;
  // every field reader takes the two alike).
  EXPECT_EQ(Shape(SceneFile::Parse("[-0]", "x.json")), "[u0,]");
}

TEST(SceneFileTest, NestingLimitAndSyntaxErrorsKeepTheirWords) {
  const auto deep = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_NO_THROW(SceneFile::Parse(deep(SceneFile::kMaxNesting), "deep.json"));
  struct Bad {
    std::string text;
    std::string error;
  };
  const Bad bad[] = {
      {deep(SceneFile::kMaxNesting + 1), "deep.json: the data is nested deeper than 256 levels"},
      // Too deep and broken: the depth is what is said.
      {std::string(300, '{'), "deep.json: the data is nested deeper than 256 levels"},
      {"{\"a\": 1,\n \"b\": [1, 2,]}",
       "deep.json: malformed JSON: parse error at line 2, column 13: syntax error while parsing value - unexpected "
       "']'; expected '[', '{', or a literal"},
      {"[\"caf\xc3\"]",
       "deep.json: malformed JSON: parse error at line 1, column 7: syntax error while parsing value - invalid "
       "string: ill-formed UTF-8 byte; last read: '\"caf\xc3\"'"},
      {"", "deep.json: malformed JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected "
           "end of input; expected '[', '{', or a literal"},
      {"[1e400]", "deep.json: malformed JSON: number overflow parsing '1e400'"},
  };
  for (const Bad& b : bad) {
    try {
      SceneFile::Parse(b.text, "deep.json");
      ADD_FAILURE() << b.text << ": read";
    } catch (const engine::SceneDataError& e) {
      EXPECT_EQ(std::string(e.what()), b.error);
    }
  }
}

// A key written twice in one object: its last value counts, in the place
// it first had (a field set first stays first).
class SceneFileLoadTest : public scene_test::SceneTest {};

TEST_F(SceneFileLoadTest, KeyWrittenTwiceKeepsItsLastValue) {
  engine::io::SceneLoader loader(scene_test::FixtureAssets());
  // Enough comments that the fields make a large object, read by an index.
  std::string comments;
  for (int i = 0; i < 40; ++i) comments += "\"// note " + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  auto loaded = loader.LoadText(
      R"({"objects": [{"name": "A", "tag": "x", "components": [{"type": "ExampleDoor",
          "fields": {"OpenTime": 1, )" + comments + R"("Panel": "Door/P", "OpenTime": 2.5}}],
          "children": [{"name": "P"}], "name": "Door", "tag": "Ground"}]})",
      "twice.json", "twice", -1);
  engine::GameObject* door = loaded.scene->Find("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->tag(), "Ground");
  auto* d = door->GetComponent<scene_test::ExampleDoor>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->OpenTime, 2.5f);
  EXPECT_EQ(d->Panel.get(), loaded.scene->Find("Door/P"));
}

}  // namespace
