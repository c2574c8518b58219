// What a type's table calls is what it was given: members, member
// functions, plain lambdas, and callables that carry state of their own
// (kept by the table, since an entry holds only a few bytes in place).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/field_reader.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"

using namespace engine;

namespace {

// Test component with public members, so plain member pointers can be handed to the table. Each
// operation appends to log, so one string comparison at the end shows which operations ran, in
// what order and with what argument.
class Gadget : public Behaviour {
 public:
  float speed = 0;
  std::string label;
  std::string log;
  float Speed() const { return speed; }
  void SetSpeed(float v) { speed = v; }
  void Ping() { log += "ping;"; }
  void Say(const std::string& text) { log += text + ";"; }
};

// Smallest reader a field can be read with. It drops reference requests without ever calling back,
// so it suits only fields that hold no references. Fail has to throw, since a noreturn function
// may not come back to its caller.
struct PlainReader final : FieldReader {
  void ResolveReference(const std::string&, std::function<bool(const Ref<Object>&)>) override {}
  [[noreturn]] void Fail(const std::string& message) override { throw SceneDataError(message); }
};

class TypeBuilding : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    RegisterCoreTypes(TypeRegistry::Instance());
  }
  void TearDown() override { Runtime::Reset(); }
  // Reference mapper for field copies: it hands back the reference it was given, so a copied
  // reference would still point at the original object.
  static Ref<Object> Same(const Ref<Object>& r) { return r; }
};

TEST_F(TypeBuilding, EveryKindOfCallableReachesTheObjectWithItsValue) {
  const std::string prefix = "said: ";  // captured by value: more than an entry keeps in place
  // Wrapped in std::function on purpose: the accessor has to accept callables that own state, not
  // just bare lambdas.
  std::function<float(const Gadget&)> getSpeed = [](const Gadget& g) { return g.speed; };
  std::function<void(Gadget&, const float&)> setSpeed = [](Gadget& g, const float& v) { g.speed = v; };
  Register<Gadget, Behaviour>(TypeRegistry::Instance(), "Gadget")
      .Field("label", &Gadget::label)
      .FieldAccessor<float>("Speed", getSpeed, setSpeed)
      .Member("speed", &Gadget::speed)
      .Property("SpeedProperty", &Gadget::Speed, &Gadget::SetSpeed)
      .Property<float>(
          "Doubled", [](Gadget& g) { return g.speed * 2; }, [prefix](Gadget& g, float v) { g.speed = v / 2; })
      .Operation("Ping", &Gadget::Ping)
      .Operation("Say", &Gadget::Say)
      .Operation("Shout", [prefix](Gadget& g, const Value& v) { g.log += prefix + v.ToString() + ";"; });
  const TypeInfo* type = TypeRegistry::Instance().Find("Gadget");
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(type->CanCreate());

  auto& scene = Runtime::Instance().activeScene();
  auto& a = scene.CreateObject("A").AddComponent<Gadget>();
  auto& b = scene.CreateObject("B").AddComponent<Gadget>();
  PlainReader reader;
  // Reads go through JSON. 3.5 has an exact float form, so the equality check below needs no
  // tolerance.
  type->FindField("label")->read(a, nlohmann::json("crank"), reader);
  type->FindField("Speed")->read(a, nlohmann::json(3.5), reader);
  EXPECT_EQ(a.label, "crank");
  EXPECT_EQ(a.speed, 3.5f);
  EXPECT_EQ(*type->FindField("label")->text(a), "crank");
  EXPECT_FALSE(type->FindField("Speed")->text) << "only a text field has a text";

  // The target comes first, so this copies a into b. Entries without a copy function are skipped.
  // The speed arrives through the "Speed" accessor, since "speed" is registered as a member and
  // not as a field.
  for (const FieldInfo* f : type->AllFields())
    if (f->copy) f->copy(b, a, &TypeBuilding::Same);
  EXPECT_EQ(b.label, "crank");
  EXPECT_EQ(b.speed, 3.5f);

  const MemberInfo* member = type->FindMember("speed");
  ASSERT_TRUE(member && member->address);
  EXPECT_EQ(member->address(a), &a.speed);
  // Written through the member and read back through the property: both reach the same float.
  member->set(a, Value(1.0f));
  EXPECT_EQ(type->FindMember("SpeedProperty")->get(a).ToSingle(), 1.0f);
  type->FindMember("SpeedProperty")->set(a, Value(4.0f));
  EXPECT_EQ(a.speed, 4.0f);
  // With speed at 4 the getter gives 8; setting 10 stores 10 / 2 = 5.
  EXPECT_EQ(type->FindMember("Doubled")->get(a).ToSingle(), 8.0f);
  type->FindMember("Doubled")->set(a, Value(10.0f));
  EXPECT_EQ(a.speed, 5.0f);
  EXPECT_FALSE(type->FindMember("Doubled")->address) << "a property has no address";

  // Ping takes no argument but is still invoked with an empty Value, as all entries share one call
  // shape. Shout proves that its captured prefix outlived the registering statement.
  type->FindOperation("Ping")->invoke(a, Value());
  type->FindOperation("Say")->invoke(a, Value(std::string("hello")));
  type->FindOperation("Shout")->invoke(a, Value(std::string("hey")));
  EXPECT_EQ(a.log, "ping;hello;said: hey;");
}

TEST_F(TypeBuilding, RegisteringAgainReplacesTheTableWhole) {
  const std::string word = "first";
  Register<Gadget, Behaviour>(TypeRegistry::Instance(), "Gadget")
      .Field("label", &Gadget::label)
      .Operation("Shout", [word](Gadget& g, const Value&) { g.log += word; });
  // Held across the second registration to show that pointers to the table stay valid while its
  // contents change.
  const TypeInfo* before = TypeRegistry::Instance().Find("Gadget");
  Register<Gadget, Behaviour>(TypeRegistry::Instance(), "Gadget").Operation("Ping", &Gadget::Ping);
  const TypeInfo* type = TypeRegistry::Instance().Find("Gadget");
  ASSERT_EQ(type, before) << "the same table, rebuilt";
  EXPECT_EQ(type->FindField("label"), nullptr);
  EXPECT_EQ(type->FindOperation("Shout"), nullptr);
  // The first table had a lambda with a captured string; the second has only a member function,
  // which needs nothing kept.
  EXPECT_TRUE(type->kept_.empty()) << "what the old entries kept goes with them";
  auto& g = Runtime::Instance().activeScene().CreateObject("G").AddComponent<Gadget>();
  type->FindOperation("Ping")->invoke(g, Value());
  EXPECT_EQ(g.log, "ping;");
}

}  // namespace
