// The per-type arithmetic behind every tweened member: result types,
// rounding back to the member's type, .NET's wrap-around on integer
// overflow, exact-type operands for vectors and rectangles, and the types
// that have no policy at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "tween/core/property_policy_cache.hpp"

namespace {

using engine::Rect;
using engine::Value;
using engine::Vector2;
using engine::Vector3;
using Kind = engine::Value::Kind;
using Tweening::Core::IPropertyTypePolicy;
using Tweening::Core::PropertyPolicyCache;

// Looks up arithmetic policies by value kind and runs them on tables of operands and expected
// results. The helper below turns a null lookup into an exception, so a test body never calls
// through a null policy. One table compares the results of adding, scaling and negating; a second
// feeds mismatched or out-of-range operands to Add and expects an exception type. The last test
// chains the operations the way a tween does: end plus negated start gives the change, and the
// scaled change plus the start gives the value.
const IPropertyTypePolicy& P(Kind k) {
  const IPropertyTypePolicy* p = PropertyPolicyCache::GetPolicy(k);
  if (!p) throw std::runtime_error("no policy");
  return *p;
}

TEST(ArithmeticPolicies, EveryTweenableKindHasItsOwnPolicyAndNoOtherKindHasOne) {
  for (Kind k : {Kind::Decimal, Kind::Double, Kind::Int16, Kind::Int32, Kind::Int64, Kind::Float, Kind::Rect,
                 Kind::Vector2, Kind::Vector3}) {
    // Asks the cache directly rather than through P(), since a null result is itself what is being
    // tested here.
    const IPropertyTypePolicy* p = PropertyPolicyCache::GetPolicy(k);
    // ASSERT rather than EXPECT, because the next check dereferences p; a null ends the whole
    // test, not just this kind.
    ASSERT_NE(p, nullptr) << Value::KindName(k);
    EXPECT_EQ(p->Type(), k);
    // Compares addresses, so a cache that built an equal policy on each lookup would fail.
    EXPECT_EQ(p, PropertyPolicyCache::GetPolicy(k)) << "one instance per type";
  }
  // A kind without a policy has to come back as null and not throw; P() relies on that to raise
  // its own error.
  for (Kind k : {Kind::None, Kind::Bool, Kind::String, Kind::Color, Kind::Object, Kind::ObjectList, Kind::Callback,
                 Kind::Map, Kind::Boxed})
    EXPECT_EQ(PropertyPolicyCache::GetPolicy(k), nullptr) << Value::KindName(k);
}

// One row of the result table. The operation decides which inputs count: b is read only by Add and
// ratio only by Multiply, so the other rows fill them with {} or 0.
struct Case {
  const char* name;
  Kind policy;
  enum Op { Add, Multiply, Negate } op;
  Value a;
  Value b;  // second operand of Add
  double ratio;
  Value expected;  // compared with Value == (same kind and value)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PolicyCases : public ::testing::TestWithParam<Case> {};

TEST_P(PolicyCases, GiveTheResultOfTheMembersTypeOrADoubleWhenScaled) {
  const Case& c = GetParam();
  const IPropertyTypePolicy& p = P(c.policy);
  Value got;
  // An operation added to Op needs a branch here as well; without one, got stays a default Value.
  switch (c.op) {
    case Case::Add: got = p.Add(c.a, c.b); break;
    case Case::Multiply: got = p.Multiply(c.a, c.ratio); break;
    case Case::Negate: got = p.Negate(c.a); break;
  }
  EXPECT_EQ(got, c.expected) << got << " expected " << c.expected;
}

// auto keeps the exact integer width, which matters because Value picks its kind from the
// argument's type. Declared as plain int, the two 16-bit limits would no longer make 16-bit
// operands.
constexpr auto i16min = std::numeric_limits<std::int16_t>::min();
constexpr auto i16max = std::numeric_limits<std::int16_t>::max();
constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
constexpr auto i64max = std::numeric_limits<std::int64_t>::max();

// The rounding rows also pin down when rounding happens: each operand is rounded before the sum.
// In Int16AddsRounded 2.5 becomes 2 and 2 + 1 is 3, while rounding the sum 3.5 would give 4. In
// Int64AddsRounded -0.5 becomes 0 and the result is 3, where rounding 2.5 would give 2.
const Case kCases[] = {
    // decimal: the ratio is converted to decimal as well
    {"DecimalAdd", Kind::Decimal, Case::Add, Value(engine::Decimal(1.5L)), Value(2), 0,
     Value(engine::Decimal(3.5L))},
    {"DecimalMultiply", Kind::Decimal, Case::Multiply, Value(engine::Decimal(4)), {}, 0.25, Value(engine::Decimal(1))},
    {"DecimalNegate", Kind::Decimal, Case::Negate, Value(engine::Decimal(2)), {}, 0, Value(engine::Decimal(-2))},
    // double: numbers of any kind (and numeric text) convert
    {"DoubleAddsAnInteger", Kind::Double, Case::Add, Value(2), Value(0.5), 0, Value(2.5)},
    {"DoubleAddsText", Kind::Double, Case::Add, Value("1.25"), Value(1.0), 0, Value(2.25)},
    {"DoubleMultiply", Kind::Double, Case::Multiply, Value(3.0), {}, 0.5, Value(1.5)},
    {"DoubleNegate", Kind::Double, Case::Negate, Value(2.0), {}, 0, Value(-2.0)},
    // integers: scaled to a double, rounded half to even when added back
    {"Int32ScaledIsDouble", Kind::Int32, Case::Multiply, Value(3), {}, 0.5, Value(1.5)},
    {"Int32HalfRoundsToEvenUp", Kind::Int32, Case::Add, Value(1.5), Value(0), 0, Value(2)},
    {"Int32HalfRoundsToEvenDown", Kind::Int32, Case::Add, Value(0.5), Value(0), 0, Value(0)},
    {"Int32HalfRoundsToEvenNegative", Kind::Int32, Case::Add, Value(-2.5), Value(10), 0, Value(8)},
    {"Int32SumWraps", Kind::Int32, Case::Add, Value(i32max), Value(1), 0, Value(i32min)},
    {"Int32SumWrapsDown", Kind::Int32, Case::Add, Value(i32min), Value(-1), 0, Value(i32max)},
    {"Int32NegateOfMinIsMin", Kind::Int32, Case::Negate, Value(i32min), {}, 0, Value(i32min)},
    {"Int32Negate", Kind::Int32, Case::Negate, Value(7), {}, 0, Value(-7)},
    {"Int16SumWraps", Kind::Int16, Case::Add, Value(i16max), Value(std::int16_t{1}), 0, Value(i16min)},
    {"Int16NegateOfMinIsMin", Kind::Int16, Case::Negate, Value(i16min), {}, 0, Value(i16min)},
    {"Int16ScaledIsDouble", Kind::Int16, Case::Multiply, Value(std::int16_t{5}), {}, 0.5, Value(2.5)},
    {"Int16AddsRounded", Kind::Int16, Case::Add, Value(2.5), Value(std::int16_t{1}), 0, Value(std::int16_t{3})},
    {"Int64SumWraps", Kind::Int64, Case::Add, Value(i64max), Value(std::int64_t{1}), 0, Value(i64min)},
    {"Int64NegateOfMinIsMin", Kind::Int64, Case::Negate, Value(i64min), {}, 0, Value(i64min)},
    {"Int64ScaledIsDouble", Kind::Int64, Case::Multiply, Value(std::int64_t{-4}), {}, 0.25, Value(-1.0)},
    {"Int64AddsRounded", Kind::Int64, Case::Add, Value(-0.5), Value(std::int64_t{3}), 0, Value(std::int64_t{3})},
    // float: scaled to a double, rounded to the nearest float when added
    {"FloatScaledIsDouble", Kind::Float, Case::Multiply, Value(0.1f), {}, 0.5,
     Value(static_cast<double>(0.1f) * 0.5)},
    {"FloatAddRoundsToFloat", Kind::Float, Case::Add, Value(1.0 / 3.0), Value(0.0f), 0,
     Value(static_cast<float>(1.0 / 3.0))},
    {"FloatNegate", Kind::Float, Case::Negate, Value(1.5f), {}, 0, Value(-1.5f)},
    // vectors and rectangles: the ratio narrowed to float
    {"Vector3Add", Kind::Vector3, Case::Add, Value(Vector3(1, 2, 3)), Value(Vector3(1, 1, 1)), 0,
     Value(Vector3(2, 3, 4))},
    {"Vector3Multiply", Kind::Vector3, Case::Multiply, Value(Vector3(10, -4, 2)), {}, 0.25,
     Value(Vector3(2.5f, -1, 0.5f))},
    {"Vector3MultiplyNarrowsRatio", Kind::Vector3, Case::Multiply, Value(Vector3(3, 0, 0)), {}, 0.1,
     Value(Vector3(3 * 0.1f, 0, 0))},
    {"Vector3Negate", Kind::Vector3, Case::Negate, Value(Vector3(1, -2, 3)), {}, 0, Value(Vector3(-1, 2, -3))},
    {"Vector2Add", Kind::Vector2, Case::Add, Value(Vector2(1, 2)), Value(Vector2(3, 4)), 0, Value(Vector2(4, 6))},
    {"Vector2Multiply", Kind::Vector2, Case::Multiply, Value(Vector2(2, 4)), {}, 0.5, Value(Vector2(1, 2))},
    {"Vector2Negate", Kind::Vector2, Case::Negate, Value(Vector2(1, -2)), {}, 0, Value(Vector2(-1, 2))},
    {"RectAdd", Kind::Rect, Case::Add, Value(Rect(1, 2, 3, 4)), Value(Rect(1, 1, 1, 1)), 0, Value(Rect(2, 3, 4, 5))},
    {"RectMultiply", Kind::Rect, Case::Multiply, Value(Rect(2, 4, 6, 8)), {}, 0.5, Value(Rect(1, 2, 3, 4))},
    {"RectNegate", Kind::Rect, Case::Negate, Value(Rect(1, -2, 3, 4)), {}, 0, Value(Rect(-1, 2, -3, -4))},
};

// The row name becomes part of the test name, so names must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PolicyCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row whose Add must throw. In the table a is the operand that cannot be converted, while b
// already has the policy's own kind, so the error can only come from a.
struct Failure {
  const char* name;
  Kind policy;
  Value a;
  Value b;
  enum Error { Type, Overflow, Format } error;
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class PolicyFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(PolicyFailures, RaiseTheConversionsError) {
  const Failure& f = GetParam();
  const IPropertyTypePolicy& p = P(f.policy);
  // EXPECT_THROW needs the exception type at compile time, so the enum is mapped to a type by one
  // branch per error.
  switch (f.error) {
    case Failure::Type: EXPECT_THROW(p.Add(f.a, f.b), engine::TypeError); break;
    case Failure::Overflow: EXPECT_THROW(p.Add(f.a, f.b), engine::OverflowError); break;
    case Failure::Format: EXPECT_THROW(p.Add(f.a, f.b), engine::FormatError); break;
  }
}

// The limits behind the overflow rows: 3e9 is above the 32-bit maximum of 2147483647, and 40000 is
// above the 16-bit maximum of 32767. Text as such is accepted by the double policy, as "1.25" in
// the table above shows; "far" fails because it is not a number.
const Failure kFailures[] = {
    {"Vector3GivenVector2", Kind::Vector3, Value(Vector2(1, 2)), Value(Vector3()), Failure::Type},
    {"Vector2GivenVector3", Kind::Vector2, Value(Vector3(1, 2, 3)), Value(Vector2()), Failure::Type},
    {"Vector3GivenNumber", Kind::Vector3, Value(1.0f), Value(Vector3()), Failure::Type},
    {"FloatGivenVector", Kind::Float, Value(Vector3(1, 2, 3)), Value(0.0f), Failure::Type},
    {"RectGivenVector2", Kind::Rect, Value(Vector2(1, 2)), Value(Rect()), Failure::Type},
    {"Int32OutOfRange", Kind::Int32, Value(3e9), Value(0), Failure::Overflow},
    {"Int16OutOfRange", Kind::Int16, Value(40000), Value(std::int16_t{0}), Failure::Overflow},
    {"DoubleGivenWords", Kind::Double, Value("far"), Value(0.0), Failure::Format},
};

INSTANTIATE_TEST_SUITE_P(Table, PolicyFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArithmeticPolicies, ChangeAndRenderFollowTheTweenFormula) {
  // c = Add(e, Negate(s)); value = Add(Multiply(c, r), s): an int member
  // from 0 to 3 moves in whole steps rounded half to even.
  const IPropertyTypePolicy& p = P(Kind::Int32);
  Value s(0), e(3);
  // With s = 0 and e = 3 the change is 3, still a 32-bit integer; only the scaled change below is
  // a double.
  Value c = p.Add(e, p.Negate(s));
  std::vector<std::int32_t> seen;
  // The scaled changes are 0.5, 1.5 and 3.0. Half to even turns them into 0, 2 and 3, so the value
  // 1 is skipped.
  for (double r : {1.0 / 6.0, 0.5, 1.0}) seen.push_back(p.Add(p.Multiply(c, r), s).Get<std::int32_t>());
  EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 2, 3}));

  // A wrapped change still lands on the end value.
  Value s2(i32max - 1), e2(i32min + 1);
  // The start is 2147483646 and the end is -2147483647. Their difference of -4294967293 does not
  // fit in 32 bits and wraps by 2^32 to 3.
  Value c2 = P(Kind::Int32).Add(e2, P(Kind::Int32).Negate(s2));
  EXPECT_EQ(c2, Value(3));
  // Adding 3 to 2147483646 gives 2147483649, which wraps back to -2147483647. The two wraps cancel
  // out, which holds only while Add and Negate both wrap instead of saturating or throwing.
  EXPECT_EQ(P(Kind::Int32).Add(P(Kind::Int32).Multiply(c2, 1.0), s2), e2);
}

}  // namespace
