/*
 * Checks a string-to-int dictionary that keeps insertion order and moves to and from two parallel
 * arrays for saving and loading. The first tests drive the map directly, then call the save and
 * load hooks by hand to see what the arrays hold. The last test takes the route through a
 * component: the type registry finds the field, the field reads JSON, and the filled component is
 * then copied. That route needs the types registered first, which the fixture does before its
 * test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "game/localization/localization_parameters.hpp"
#include "game/model/model_types.hpp"
#include "game/utils/serializable_dictionary.hpp"

namespace {

using Assets::Scripts::Utils::SerializableDictionary;
using Dict = SerializableDictionary<std::string, int>;
using Pairs = std::vector<std::pair<std::string, int>>;

// Copies the pairs in iteration order, so a comparison with Pairs checks the order as well as the
// contents.
Pairs Entries(const Dict& d) {
  Pairs out;
  for (const auto& [k, v] : d) out.emplace_back(k, v);
  return out;
}

TEST(SerializableDictionaryTest, ANeverWrittenMapReadsAsEmptyButItsIndexerThrows) {
  Dict d;
  // Starts at 99 so that the 0 written by the failed TryGetValue can be told from an untouched
  // variable.
  int value = 99;
  EXPECT_EQ(d.Count(), 0u);
  EXPECT_FALSE(d.ContainsKey("a"));
  EXPECT_FALSE(d.Remove("a"));
  EXPECT_FALSE(d.TryGetValue("a", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(Entries(d).empty());
  EXPECT_THROW(d["a"], std::out_of_range);
  d.Clear();
  EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionaryTest, WritesKeepInsertionOrderAndAddRefusesADuplicate) {
  Dict d;
  d.Add("b", 2);
  d.Set("a", 1);
  d.Set("c", 3);
  d.Set("b", 20);  // replaced in place
  EXPECT_THROW(d.Add("a", 5), std::invalid_argument);
  EXPECT_EQ(Entries(d), (Pairs{{"b", 20}, {"a", 1}, {"c", 3}}));
  EXPECT_TRUE(d.Remove("b"));
  d.Set("d", 4);
  EXPECT_EQ(Entries(d), (Pairs{{"a", 1}, {"c", 3}, {"d", 4}}));
  EXPECT_EQ(d.At("c"), 3);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(d.Values(), (std::vector<int>{1, 3, 4}));
}

TEST(SerializableDictionaryTest, BeforeSaveFillsTheArraysOrLeavesNone) {
  Dict d;
  d.OnBeforeSerialize();
  EXPECT_FALSE(d._keys.has_value());
  EXPECT_FALSE(d._values.has_value());
  d.Set("x", 1);
  d.Remove("x");
  d.OnBeforeSerialize();  // written once, now empty: still none
  EXPECT_FALSE(d._keys.has_value());
  d.Set("y", 2);
  d.Set("x", 1);
  // Index i of one array belongs to index i of the other: "y" was set first, so y and 2 stand at
  // 0.
  d.OnBeforeSerialize();
  EXPECT_EQ(d._keys, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(d._values, (std::vector<int>{2, 1}));
}

TEST(SerializableDictionaryTest, AfterLoadPairsTheArraysAndThenDropsThem) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::string>> keys;
    std::optional<std::vector<int>> values;
    Pairs result;
  };
  // The keys decide how many entries come out: a key without a value gets 0 and a surplus value is
  // dropped. For a, b, a with 1, 2, 3 the third pair overwrites the first without moving it, which
  // gives a=3, b=2.
  const std::vector<Case> cases = {
      {"three keys, two values", std::vector<std::string>{"a", "b", "c"}, std::vector<int>{1, 2}, {{"a", 1}, {"b", 2}, {"c", 0}}},
      {"a later equal key wins", std::vector<std::string>{"a", "b", "a"}, std::vector<int>{1, 2, 3}, {{"a", 3}, {"b", 2}}},
      {"more values than keys", std::vector<std::string>{"a"}, std::vector<int>{1, 2}, {{"a", 1}}},
      {"no values: the map is kept", std::vector<std::string>{"a"}, std::nullopt, {{"old", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dict d;
    // Tells a rebuilt map from a kept one: "old" vanishes when both arrays are present and stays
    // when the values are missing.
    d.Set("old", 7);
    d._keys = c.keys;
    d._values = c.values;
    d.OnAfterDeserialize();
    EXPECT_EQ(Entries(d), c.result);
    EXPECT_FALSE(d._keys.has_value());
    EXPECT_FALSE(d._values.has_value());
  }
}

class StringMapDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterModelTypes(engine::TypeRegistry::Instance());
  }
  void TearDown() override { engine::Runtime::Reset(); }

  // Reads one field from JSON the way the scene loader does.
  struct Reader : engine::FieldReader {
    void ResolveReference(const std::string&, std::function<bool(const engine::Ref<engine::Object>&)>) override {}
    // Must not return, so bad data leaves the read as an exception the test can expect.
    [[noreturn]] void Fail(const std::string& message) override { throw engine::SceneDataError(message); }
  };
  static void Read(LocalizationParameters& p, const nlohmann::json& j) {
    Reader reader;
    engine::TypeRegistry::Instance().Of(p).FindField("parameters")->read(p, j, reader);
  }
};

TEST_F(StringMapDataTest, LoadsFromTheTwoArraysAndCopiesWithInstantiate) {
  auto go = engine::CreateGameObject("Params");
  auto& params = go->AddComponent<LocalizationParameters>();
  Read(params, nlohmann::json::parse(R"({"_values": ["Tux", "lab"], "_keys": ["PLAYER", "WORLD", "EXTRA"]})"));
  EXPECT_EQ(params.GetParameterValue("PLAYER"), "Tux");
  // A key loaded without a value reads as an empty text, while an unknown key gives no value at
  // all.
  EXPECT_EQ(params.GetParameterValue("EXTRA"), "");
  EXPECT_EQ(params.GetParameterValue("MISSING"), std::nullopt);
  EXPECT_FALSE(params.parameters._keys.has_value());
  auto copy = engine::Instantiate(*go);
  auto* copied = copy->GetComponent<LocalizationParameters>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->parameters.Keys(), (std::vector<std::string>{"PLAYER", "WORLD", "EXTRA"}));
  EXPECT_THROW(Read(params, nlohmann::json::parse(R"({"_keys": "PLAYER"})")), engine::SceneDataError);
}

}  // namespace
