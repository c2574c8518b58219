// A field reads the loader's view of its file (no tree built for the value)
// exactly as it reads the same value as an nlohmann::json: the same result
// and, for a bad value, the same words, for every kind of field and a table
// of values good and bad.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/io/scene_document.hpp"
#include "scene_test_support.hpp"

namespace {

using engine::FieldReader;
using engine::FieldValue;

// Fails with the bare message; a reference is written down as its path.
class PlainReader final : public FieldReader {
 public:
  // Paths in the order they were asked for. ReadAs puts them after the shown value, so two
  // readings that look up different references do not compare equal.
  std::string references;
  // The callback is dropped, so nothing is resolved and a Ref stays as the codec left it; the path
  // is what gets compared.
  void ResolveReference(const std::string& path, std::function<bool(const engine::Ref<engine::Object>&)>) override {
    references += "ref " + path + ";";
  }
  [[noreturn]] void Fail(const std::string& message) override { throw engine::SceneDataError(message); }
};

// dump() writes enough digits to tell two different finite numbers apart, where std::to_string
// would round to six decimals. Infinity and NaN both show as null.
std::string Shown(float v) { return nlohmann::json(v).dump(); }
std::string Shown(double v) { return nlohmann::json(v).dump(); }
template <class T>
  requires std::is_integral_v<T>
std::string Shown(T v) {
  // bool and uint8 come through here too and are promoted to int, so true shows as 1 and a byte of
  // 65 as 65, not as a letter.
  return std::to_string(v);
}
std::string Shown(const std::string& v) { return "'" + v + "'"; }
std::string Shown(const engine::Vector2& v) { return Shown(v.x) + "," + Shown(v.y); }
std::string Shown(const engine::Vector3& v) { return Shown(v.x) + "," + Shown(v.y) + "," + Shown(v.z); }
std::string Shown(const engine::Rect& v) {
  return Shown(v.x) + "," + Shown(v.y) + "," + Shown(v.width) + "," + Shown(v.height);
}
std::string Shown(const engine::Color& v) {
  return Shown(v.r) + "," + Shown(v.g) + "," + Shown(v.b) + "," + Shown(v.a);
}
std::string Shown(scene_test::SwitchMode v) { return Shown(static_cast<int>(v)); }
std::string Shown(scene_test::Weights v) { return Shown(static_cast<int>(v)); }
std::string Shown(const engine::Value& v) { return v.ToString(); }
std::string Shown(const engine::Ref<engine::GameObject>& v) { return v ? "set" : "null"; }
template <class T>
std::string Shown(const std::vector<T>& v) {
  // The mark after each element keeps an empty vector, [], apart from one holding an empty string,
  // ['';]. Overloads for element types have to stand above this template: for engine types,
  // argument-dependent lookup does not search this unnamed namespace.
  std::string out = "[";
  for (const T& e : v) out += Shown(e) + ";";
  return out + "]";
}

// What reading `j` into a fresh T gives: its value, or the error.
template <class T, class J>
std::string ReadAs(const J& j) {
  PlainReader reader;
  // Value-initialised, so whatever the codec leaves unwritten shows the same in both readings.
  T out{};
  try {
    engine::FieldCodec<T>::Read(j, reader, out);
  } catch (const std::exception& e) {
    // On failure only the message is compared, not what was written into out before the throw.
    return std::string("error: ") + e.what();
  }
  return Shown(out) + reader.references;
}

using Reading = std::function<std::string(const engine::io::SceneValue&)>;
template <class T>
std::pair<const char*, Reading> Both(const char* name) {
  // The lambda hides T, which lets codecs of different types share one table.
  return {name, [](const engine::io::SceneValue& v) {
            const std::string plain = ReadAs<T>(v.ToPlain());
            const std::string view = ReadAs<T>(v.field());
            // Agreement gives one text. A difference gives both around the mark the test searches
            // for: readings 1 and 1.0 would give "plain 1 | view 1.0".
            return plain == view ? plain : "plain " + plain + " | view " + view;
          }};
}

class SceneFieldValueTest : public scene_test::SceneTest {};

TEST_F(SceneFieldValueTest, EveryCodecReadsTheViewAsItReadsTheTree) {
  const std::pair<const char*, Reading> fields[] = {
      Both<float>("float"),
      Both<double>("double"),
      Both<int>("int"),
      Both<std::uint8_t>("uint8"),
      Both<std::int64_t>("int64"),
      Both<std::uint64_t>("uint64"),
      Both<bool>("bool"),
      Both<std::string>("string"),
      Both<engine::Vector2>("Vector2"),
      Both<engine::Vector3>("Vector3"),
      Both<engine::Rect>("Rect"),
      Both<engine::Color>("Color"),
      Both<scene_test::SwitchMode>("enum"),
      Both<scene_test::Weights>("flags"),
      Both<engine::Value>("Value"),
      Both<engine::Ref<engine::GameObject>>("Ref"),
      Both<std::vector<int>>("vector<int>"),
      Both<std::vector<engine::Vector2>>("vector<Vector2>"),
      Both<std::vector<std::string>>("vector<string>"),
      Both<std::vector<engine::Ref<engine::GameObject>>>("vector<Ref>"),
  };
  // Several entries sit on either side of a limit: 255 and 256 for uint8, 9223372036854775807 and
  // the next number for int64, 18446744073709551615 and the next for uint64. 1e39 fits a double
  // but not a float. The test asks only that both readings agree, not which result is right.
  const char* values[] = {
      "0", "1", "-1", "-0", "2.5", "-2.5", "1e2", "1e39", "-1e39", "1.5e300", "255", "256", "-129",
      "4294967296", "9223372036854775807", "9223372036854775808", "18446744073709551615",
      "-9223372036854775808", "18446744073709551616", "true", "false", "null", "\"\"", "\"x\"",
      "\"Toggle\"", "\"Tuxa|Qub\"", "\"Nope\"", "\"#336699\"", "\"#336699cc\"", "\"#33669\"", "\"#zz6699\"",
      "\"A/B#Door\"", "[]", "[1]", "[1, 2]", "[1, 2, 3]", "[1, 2, 3, 4]", "[1, 2, 3, 4, 5]", "[1, \"a\"]",
      "[1, null, 3]", "[1e39, 0]", "[[1, 2], [3, 4]]", "[[1, 2], [3]]", "[\"A\", \"\", null]", "{}",
      R"({"x": 1, "z": 3})", R"({"x": 1, "x": 2, "y": "b"})", R"({"r": 0.5, "a": 0})", R"({"k": [1, 2]})",
      R"({"k": {"j": true}})",
  };
  for (const char* text : values) {
    auto doc = engine::io::SceneDocument::Parse(std::string("{\"v\": ") + text + "}", "v.json");
    // find() is dereferenced unchecked because the wrapper object written above always has the key
    // "v".
    const engine::io::SceneValue v = *doc.root().find("v");
    for (const auto& [name, read] : fields) {
      const std::string got = read(v);
      EXPECT_EQ(got.find(" | view "), std::string::npos) << name << " from " << text << ": " << got;
    }
  }
}

TEST_F(SceneFieldValueTest, ViewWalksArraysAndObjectsInPlace) {
  auto doc = engine::io::SceneDocument::Parse(R"({"v": [1, [2, 3], {"a": 1, "b": 2, "a": 3}, "t", null, -4, 0.5]})",
                                              "v.json");
  const FieldValue v = doc.root().find("v")->field();
  ASSERT_TRUE(v.is_array());
  EXPECT_EQ(v.size(), 7u);
  std::vector<std::string> kinds;
  for (const FieldValue& e : v) kinds.push_back(e.type_name());
  EXPECT_EQ(kinds, (std::vector<std::string>{"number", "array", "object", "string", "null", "number", "number"}));
  // The elements are copied out and used after the loop, so a view must stay usable once its
  // iterator has moved on.
  std::vector<FieldValue> items;
  for (const FieldValue& e : v) items.push_back(e);
  EXPECT_TRUE(items[0].is_number_unsigned());
  EXPECT_EQ(items[1].size(), 2u);
  EXPECT_EQ(items[2].size(), 2u);  // a repeated key counted once
  EXPECT_EQ(items[2]["a"].get<int>(), 3);
  // Indexing a key that is not there gives a null view instead of throwing; contains() tells it
  // from a key written as null.
  EXPECT_TRUE(items[2]["z"].is_null());
  EXPECT_FALSE(items[2].contains("z"));
  EXPECT_EQ(items[3].text(), "t");
  EXPECT_TRUE(items[5].is_number_integer() && !items[5].is_number_unsigned());
  EXPECT_TRUE(items[6].is_number_float());
  // nlohmann::json sorts its keys, so this compares values but not key order. The repeated "a" has
  // collapsed to its last value, 3.
  EXPECT_EQ(v.ToJson(), nlohmann::json::parse(R"([1, [2, 3], {"a": 3, "b": 2}, "t", null, -4, 0.5])"));
  EXPECT_THROW(items[3].get<double>(), std::exception);
}

}  // namespace
