/*
 * Checks how a command parameter stores a value in separate slots and uses its Type to pick the
 * one that is read or written. The first tests work on plain objects: they read through Value and
 * GetValue, change Type, and write through SetValue with conversion. The later fixture registers a
 * behaviour holding a list of parameters and feeds JSON through the registered field reader, so
 * names, defaults, errors and cloning are covered on the path level data takes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "game/core/command_parameter.hpp"
#include "game/model/model_types.hpp"

namespace {

using Assets::Scripts::Core::CommandParameter;
using Assets::Scripts::Model::ParameterTypes;

// Fills each slot with a different value, so a read from the wrong slot cannot pass by chance.
CommandParameter Filled(ParameterTypes type) {
  CommandParameter p;
  p.StringValue = "text";
  p.BoolValue = true;
  p.IntValue = 3;
  p.FloatValue = 2.5f;
  p.Type = type;
  p.Key = "Action";
  return p;
}

TEST(CommandParameterTest, ValueReadsTheSlotThatTypeNames) {
  // The last case uses a number that is not a declared type and expects the text slot, so String
  // serves as the fallback, while None gives an empty value.
  struct Case {
    ParameterTypes type;
    engine::Value expected;
  } cases[] = {
      {ParameterTypes::None, engine::Value()},
      {ParameterTypes::Bool, engine::Value(true)},
      {ParameterTypes::Float, engine::Value(2.5f)},
      {ParameterTypes::Int, engine::Value(std::int32_t{3})},
      {ParameterTypes::String, engine::Value("text")},
      {static_cast<ParameterTypes>(42), engine::Value("text")},
  };
  for (const auto& c : cases) {
    const auto p = Filled(c.type);
    EXPECT_EQ(p.Value(), c.expected) << static_cast<int>(c.type);
    EXPECT_EQ(p.GetValue().kind(), c.expected.kind()) << static_cast<int>(c.type);
  }
}

TEST(CommandParameterTest, SwitchingTypeFromIntToStringReadsTheTextWhateverTheInt) {
  auto p = Filled(ParameterTypes::Int);
  EXPECT_EQ(p.Value(), engine::Value(std::int32_t{3}));
  p.Type = ParameterTypes::String;
  // Changing Type converts nothing; it selects another slot. The result is the stored "text" and
  // not "3".
  EXPECT_EQ(p.Value(), engine::Value("text"));
}

TEST(CommandParameterTest, SetValueConvertsForTheTypeAndFailsOnBadText) {
  struct Case {
    ParameterTypes type;
    engine::Value input;
    engine::Value readBack;
  } cases[] = {
      {ParameterTypes::Bool, engine::Value("True"), engine::Value(true)},
      {ParameterTypes::Bool, engine::Value(std::int32_t{0}), engine::Value(false)},
      {ParameterTypes::Float, engine::Value("1.5"), engine::Value(1.5f)},
      {ParameterTypes::Int, engine::Value(2.5), engine::Value(std::int32_t{2})},  // half to even
      {ParameterTypes::Int, engine::Value("-7"), engine::Value(std::int32_t{-7})},
      {ParameterTypes::String, engine::Value(std::int32_t{12}), engine::Value("12")},
      {ParameterTypes::String, engine::Value(true), engine::Value("True")},
  };
  for (const auto& c : cases) {
    CommandParameter p;
    p.Type = c.type;
    // A fresh parameter is written and then read back under the same Type, so each row checks the
    // conversion and the choice of slot together. For instance, the text "1.5" under Float comes
    // back as the number 1.5.
    p.SetValue(c.input);
    EXPECT_EQ(p.Value(), c.readBack) << static_cast<int>(c.type) << " " << c.input;
  }

  CommandParameter none;
  none.Type = ParameterTypes::None;
  none.SetValue(engine::Value(std::int32_t{5}));
  // Under None the input is still kept, as text in StringValue, although Value goes on reporting
  // nothing.
  EXPECT_EQ(none.StringValue, "5");
  EXPECT_TRUE(none.Value().IsNone());

  CommandParameter bad = Filled(ParameterTypes::Int);
  EXPECT_THROW(bad.SetValue(engine::Value("three")), engine::FormatError);
  // The conversion fails before the slot is written, so the earlier 3 survives a rejected input.
  EXPECT_EQ(bad.IntValue, 3);
  bad.Type = ParameterTypes::Bool;
  EXPECT_THROW(bad.SetValue(engine::Value("maybe")), engine::FormatError);
}

// Level data holds lists of parameters; read them as the scene loader does.
struct Holder : engine::Behaviour {
  std::vector<CommandParameter> CommandParameters;
};

class CommandParameterDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(r);
    RegisterModelTypes(r);
    // The field name given here is the one Read looks up, so the two must stay the same.
    engine::Register<Holder, engine::Behaviour>(r, "ParameterHolder").Field("CommandParameters", &Holder::CommandParameters);
  }
  void TearDown() override { engine::Runtime::Reset(); }

  struct Reader : engine::FieldReader {
    // The parameters read here hold no object references, so there is nothing to resolve.
    void ResolveReference(const std::string&, std::function<bool(const engine::Ref<engine::Object>&)>) override {}
    // Must not return, because the base declares failure as final for the caller. Throwing turns
    // bad data into an exception the tests can expect.
    [[noreturn]] void Fail(const std::string& message) override { throw engine::SceneDataError(message); }
  };
  static void Read(Holder& h, const char* text) {
    Reader reader;
    engine::TypeRegistry::Instance().Of(h).FindField("CommandParameters")->read(h, nlohmann::json::parse(text), reader);
  }
};

TEST_F(CommandParameterDataTest, ListsReadByTypeNameAndValue) {
  auto go = engine::CreateGameObject("Switch");
  auto& h = go->AddComponent<Holder>();
  // The first entry has no Type and reads as String. The third puts Value before Type, so the
  // result cannot depend on key order. "Raw" gives the type as number 4 and fills two slots
  // directly; the 9 comes back, not "nine", so 4 selects the integer slot.
  Read(h, R"([
    {"Key": "Action", "Value": "Open"},
    {"Key": "Index", "Type": "Int", "Value": 2},
    {"Value": 0.5, "Type": "Float", "Key": "Speed"},
    {"Key": "@ignoreCheckpoint", "Type": "Bool", "Value": true},
    {"Key": "Raw", "Type": 4, "IntValue": 9, "StringValue": "nine"},
    {"Key": "Nothing", "Type": "None"}
  ])");
  // Fatal on purpose, since the loop below indexes the list by the expected size.
  ASSERT_EQ(h.CommandParameters.size(), 6u);
  std::vector<std::pair<std::string, engine::Value>> expected = {
      {"Action", engine::Value("Open")},       {"Index", engine::Value(std::int32_t{2})},
      {"Speed", engine::Value(0.5f)},          {"@ignoreCheckpoint", engine::Value(true)},
      {"Raw", engine::Value(std::int32_t{9})}, {"Nothing", engine::Value()},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(h.CommandParameters[i].Key, expected[i].first);
    EXPECT_EQ(h.CommandParameters[i].Value(), expected[i].second) << expected[i].first;
  }

  // Cloning the object has to carry the whole list over, including keys, types and slots.
  auto copy = engine::Instantiate(*go);
  const auto& copied = copy->GetComponent<Holder>()->CommandParameters;
  ASSERT_EQ(copied.size(), 6u);
  EXPECT_EQ(copied[1].Value(), engine::Value(std::int32_t{2}));
  EXPECT_EQ(copied[3].Key, "@ignoreCheckpoint");

  // An unknown type name is an error and does not fall back to String, unlike an unknown number in
  // a parameter built in code. A Value that is an array is rejected too.
  EXPECT_THROW(Read(h, R"([{"Key": "Index", "Type": "Integer"}])"), engine::SceneDataError);
  EXPECT_THROW(Read(h, R"([{"Key": "Index", "Value": [1, 2, 3, 4]}])"), engine::SceneDataError);
}

}  // namespace
