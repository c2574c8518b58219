/*
 * Covers the model's enumerations and two record types, first as values in code and then as level
 * data. The plain tests check the bit layout of combined weights, the printed names and the ranges
 * of the candy codes. The fixture registers a behaviour with one field per type and reads JSON
 * into it through the type registry, with a small reader that resolves object paths at once and
 * turns failures into exceptions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <typeindex>

#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "game/core/balloon_entry.hpp"
#include "game/core/level_constraint.hpp"
#include "game/model/candies.hpp"
#include "game/model/interaction_classes.hpp"
#include "game/model/model_types.hpp"
#include "game/model/parameter_types.hpp"
#include "game/model/skill.hpp"
#include "game/model/weights.hpp"

namespace {

using namespace Assets::Scripts::Model;

TEST(ModelEnumsTest, GroupedWeightsAreTheOrOfTheirMembers) {
  // Checked at compile time. Together the sums 3, 5 and 6 leave one possibility: Tuxa is 1, Druv
  // is 2 and Qub is 4. Saved numbers depend on these values, as the data test that reads 7 shows.
  static_assert(static_cast<int>(Weights::Tuxa | Weights::Druv) == 3);
  static_assert(static_cast<int>(Weights::Tuxa | Weights::Qub) == 5);
  static_assert(static_cast<int>(Weights::Druv | Weights::Qub) == 6);
  static_assert(static_cast<int>(Weights::Tuxa | Weights::Druv | Weights::Qub) == 7);
  const Weights all = Weights::Tuxa | Weights::Druv | Weights::Qub;
  // HasFlags asks for all the given bits: 7 contains both bits of 6, while 3 lacks the 4 of Qub.
  EXPECT_TRUE(HasFlags(all, Weights::Druv | Weights::Qub));
  EXPECT_FALSE(HasFlags(Weights::Tuxa | Weights::Druv, Weights::Qub));
  // FatQub has a bit of its own and is no variant of Qub. The next line shows that it shares no
  // bit with the other three either.
  EXPECT_FALSE(HasFlags(Weights::Qub, Weights::FatQub));
  EXPECT_TRUE(IsEmpty(all & Weights::FatQub));
}

TEST(ModelEnumsTest, NamesPrintAsTheMembersDo) {
  // Combined flags print their names joined by a comma and a space. A value without a matching
  // member, such as 0 or 16 for Weights, prints as its number.
  struct Case {
    std::string printed, expected;
  } cases[] = {
      {ToString(Weights::Druv), "Druv"},
      {ToString(Weights::Tuxa | Weights::Qub), "Tuxa, Qub"},
      {ToString(static_cast<Weights>(0)), "0"},
      {ToString(static_cast<Weights>(16)), "16"},
      {ToString(InteractionClasses::Switch), "Switch"},
      {ToString(Candies::CupCake), "CupCake"},
      {ToString(static_cast<Candies>(51)), "51"},
      {ToString(Skill::GimmeAHand), "GimmeAHand"},
      {ToString(ParameterTypes::None), "None"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
  // The candy's high nibble is its world, the low one its slot.
  for (const auto& m : CandiesMembers()) {
    // Shifting by 4 gives the world, 1 to 3, and masking with 15 gives the slot, 1 or 2. The 51
    // printed as a number above is 3 * 16 + 3, so its slot 3 lies outside the range and no member
    // can have it.
    EXPECT_GE(m.value >> 4, 1) << m.name;
    EXPECT_LE(m.value >> 4, 3) << m.name;
    EXPECT_GE(m.value & 15, 1) << m.name;
    EXPECT_LE(m.value & 15, 2) << m.name;
  }
}

struct Holder : engine::Behaviour {
  Weights weights{};
  Skill skill = Skill::Nothing;
  InteractionClasses classes{};
  Candies candy = Candies::Lollypop;
  std::vector<Assets::Scripts::Core::LevelConstraint> Constraints;
  std::vector<Assets::Scripts::Core::BalloonEntry> Balloons;
};

class ModelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(r);
    RegisterModelTypes(r);
    engine::Register<Holder, engine::Behaviour>(r, "ModelHolder")
        .Field("Weights", &Holder::weights)
        .Field("Skill", &Holder::skill)
        .Field("Classes", &Holder::classes)
        .Field("Candy", &Holder::candy)
        .Field("Constraints", &Holder::Constraints)
        .Field("Balloons", &Holder::Balloons);
  }
  void TearDown() override { engine::Runtime::Reset(); }

  // A reader that resolves paths from the root of the active scene at once.
  struct Reader : engine::FieldReader {
    void ResolveReference(const std::string& path, std::function<bool(const engine::Ref<engine::Object>&)> assign) override {
      // The object has to exist when the field is read, because nothing is retried later.
      auto* go = engine::FindGameObject(path);
      // The callback receives the game object and answers whether the field could take it. A
      // refusal is reported with the same message as a path that finds nothing.
      if (!go || !assign(engine::RefTo(*go))) Fail("no object '" + path + "'");
    }
    [[noreturn]] void Fail(const std::string& message) override { throw engine::SceneDataError(message); }
  };
  // The field argument is the registered name, such as "Candy", and not the C++ member name.
  static void Read(Holder& h, const char* field, const char* json) {
    Reader reader;
    engine::TypeRegistry::Instance().Of(h).FindField(field)->read(h, nlohmann::json::parse(json), reader);
  }
};

TEST_F(ModelDataTest, EnumerationsReadByNameAndFlagSetsByJoinedNames) {
  auto go = engine::CreateGameObject("Holder");
  auto& h = go->AddComponent<Holder>();
  // Data joins flag names with a bar, whereas ToString prints them with a comma.
  Read(h, "Weights", R"("Tuxa|Druv")");
  EXPECT_EQ(h.weights, Weights::Tuxa | Weights::Druv);
  // Parsed as a JSON number, so flag sets can also be given as their sum: 1 + 2 + 4 is all three
  // weights.
  Read(h, "Weights", "7");
  EXPECT_EQ(h.weights, Weights::Tuxa | Weights::Druv | Weights::Qub);
  Read(h, "Skill", R"("KickFatQub")");
  EXPECT_EQ(h.skill, Skill::KickFatQub);
  Read(h, "Classes", R"("HandSwitch|Ladder")");
  EXPECT_EQ(h.classes, InteractionClasses::HandSwitch | InteractionClasses::Ladder);
  Read(h, "Candy", R"("Strawberry")");
  EXPECT_EQ(h.candy, Candies::Strawberry);
  EXPECT_THROW(Read(h, "Skill", R"("Fly")"), engine::SceneDataError);
  // One unknown name rejects the whole set, even though "Tuxa" is valid.
  EXPECT_THROW(Read(h, "Weights", R"("Tuxa|Nobody")"), engine::SceneDataError);
}

TEST_F(ModelDataTest, ConstraintsAndBalloonsReadAsRecords) {
  // Created before the read, since the reader looks the path up immediately.
  auto door = engine::CreateGameObject("Door");
  auto go = engine::CreateGameObject("Trigger");
  auto& h = go->AddComponent<Holder>();
  Read(h, "Constraints", R"([{"Target": "Door", "State": 1}, {"State": 2}])");
  ASSERT_EQ(h.Constraints.size(), 2u);
  // The data names a game object, but the field ends up holding that object's transform. The
  // second entry omits Target, which is allowed and leaves it null.
  EXPECT_EQ(h.Constraints[0].Target.get(), &door->transform());
  EXPECT_EQ(h.Constraints[0].State, 1);
  EXPECT_EQ(h.Constraints[1].Target.get(), nullptr);
  EXPECT_EQ(h.Constraints[1].State, 2);
  Read(h, "Balloons", R"([{"Target": "Qub", "LocalizationKey": "TUTORIAL/Hi", "Timeout": 2.5}])");
  ASSERT_EQ(h.Balloons.size(), 1u);
  EXPECT_EQ(h.Balloons[0].Target, Weights::Qub);
  EXPECT_EQ(h.Balloons[0].LocalizationKey, "TUTORIAL/Hi");
  EXPECT_FLOAT_EQ(h.Balloons[0].Timeout, 2.5f);
  // "Level" is not a field of the record. An unknown key is an error, so a misspelt one cannot go
  // unnoticed.
  EXPECT_THROW(Read(h, "Constraints", R"([{"Target": "Door", "Level": 1}])"), engine::SceneDataError);
}

}  // namespace
