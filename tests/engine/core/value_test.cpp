/*
 * Checks how a Value converts to numbers, text and booleans, and which error a refused conversion
 * throws. OverflowError means a number that does not fit, FormatError text that does not parse,
 * and TypeError a kind with no such conversion. Maps and callbacks are held by identity, so copies
 * of a Value share the same one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/value.hpp"

using namespace engine;

namespace {

TEST(Value, IntegerConversionsRoundHalfToEvenAndOverflow) {
  // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text may have blanks around
  // it, and an empty Value counts as 0.
  struct Case { Value in; std::int32_t out; } cases[] = {
      {Value(2.5), 2}, {Value(3.5), 4}, {Value(-2.5), -2}, {Value(2.4999), 2}, {Value(0.5f), 0},
      {Value(1.5f), 2}, {Value(std::int64_t{7}), 7}, {Value(true), 1}, {Value(" 42 "), 42}, {Value("-7"), -7},
      {Value(std::int16_t{-3}), -3}, {Value(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.ToInt32(), c.out) << c.in;
  EXPECT_THROW(Value(3e9).ToInt32(), OverflowError);
  // NaN has no integer form and is reported as an overflow, not as 0.
  EXPECT_THROW(Value(std::numeric_limits<double>::quiet_NaN()).ToInt32(), OverflowError);
  EXPECT_THROW(Value(std::int64_t{1} << 40).ToInt32(), OverflowError);
  // Fits 32 bits but is above the 16-bit limit of 32767, so the range checked is that of the
  // target type.
  EXPECT_THROW(Value(40000).ToInt16(), OverflowError);
  EXPECT_THROW(Value("99999999999").ToInt32(), OverflowError);
  EXPECT_THROW(Value("12abc").ToInt32(), FormatError);
  EXPECT_THROW(Value(Vector3(1, 2, 3)).ToInt32(), TypeError);
}

TEST(Value, TextAndBooleanConversions) {
  EXPECT_EQ(Value(2.0).ToString(), "2");
  EXPECT_EQ(Value(0.1).ToString(), "0.1");
  EXPECT_EQ(Value(1e20).ToString(), "1E+20");
  EXPECT_EQ(Value(true).ToString(), "True");
  // Printed with float precision; widened to double first, it would show extra digits.
  EXPECT_EQ(Value(0.1f).ToString(), "0.1");
  EXPECT_TRUE(Value("TRUE").ToBoolean());
  EXPECT_FALSE(Value(" false ").ToBoolean());
  EXPECT_TRUE(Value(0.5).ToBoolean());
  EXPECT_THROW(Value("yes").ToBoolean(), FormatError);
  EXPECT_DOUBLE_EQ(Value("1.5e3").ToDouble(), 1500.0);
  // Unlike the integer conversions, text beyond the range of a double becomes infinity and does
  // not throw.
  EXPECT_TRUE(std::isinf(Value("1e999").ToDouble()));
  EXPECT_THROW(Value(Rect()).ToDouble(), TypeError);
}

TEST(Value, MapsKeepOrderAndAreSharedByReference) {
  auto package = std::make_shared<ValueMap>();
  package->Set("id", 3);
  package->Set("state", true);
  package->Set("id", 4);
  // Setting "id" again replaced its value but kept its first place.
  EXPECT_EQ(package->Keys(), (std::vector<std::string>{"id", "state"}));
  Value a(package), b = a;
  b.ToMap()->Set("extra", "x");
  EXPECT_TRUE(a.ToMap()->Contains("extra"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(package->Find("id")->ToInt32(), 4);
}

TEST(Value, CallbacksHaveIdentity) {
  int calls = 0;
  auto cb = Callback::Make([&](const Value& v) { calls += v.ToInt32(); });
  // The third callback comes from its own Make call, so it differs from the others whatever its
  // body does.
  Value a(cb), b(cb), c(Callback::Make([](const Value&) {}));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  a.ToCallback()->Invoke(Value(5));
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(a.ToObject());
}

}  // namespace
