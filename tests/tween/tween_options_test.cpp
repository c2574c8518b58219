// Options as call sites write them: parsing of the option keys, what is
// left as member end values, and the map helpers shared with the command
// packages.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tween/easing/quad.hpp"
#include "tween/extensions.hpp"
#include "tween/tween_package.hpp"
#include "tween_test_support.hpp"

namespace tween_test {
namespace {

using engine::Value;
using engine::ValueMap;
using Tweening::Extensions;
using Tweening::TweenPackage;

// Checks how option maps turn into a TweenPackage, and the two map helpers in Extensions.
// ParseObject takes the option keys out of the caller's own map and keeps that map as the
// package's properties, so whatever is left names members and their end values. The caller
// therefore sees its map shrink, and a map cannot be parsed twice with the same result. Options of
// a wrong kind are dropped, converted or rejected, depending on the key. Most checks need no
// clock; the one that goes through Tween::to uses the TweenTest fixture.
TEST(TweenOptions, ParseTakesTheOptionKeysOutOfTheCallersMap) {
  auto cb = engine::Callback::Make([](const Value&) {});
  auto startAt = ValueMap();
  startAt.Set("amount", 1.0);
  auto map = TweenPackage::MakeMap({{"ease", Value::Box(Tweening::Easing::Quad::easeIn())},
                                    {"delay", 2},
                                    {"useFrames", true},
                                    {"overwrite", false},
                                    {"onComplete", cb},
                                    {"onCompleteParams", "done"},
                                    {"immediateRender", false},
                                    {"onUpdate", cb},
                                    {"onUpdateParams", 7},
                                    {"startAt", Value(startAt)},
                                    {"amount", 3.0},
                                    {"alpha", 0.5}});
  auto package = TweenPackage::ParseObject(Value(map));
  // Compares pointers, so it relies on easeIn() giving the same object on each call.
  EXPECT_EQ(package->ease, Tweening::Easing::Quad::easeIn());
  EXPECT_EQ(package->delay, 2.0);
  EXPECT_TRUE(package->useFrames);
  EXPECT_FALSE(package->overwrite);
  EXPECT_EQ(package->onComplete, cb);
  EXPECT_EQ(package->onCompleteParams, Value("done"));
  EXPECT_EQ(package->immediateRender, std::optional<bool>(false));
  EXPECT_EQ(package->onUpdate, cb);
  EXPECT_EQ(package->onUpdateParams, Value(7));
  ASSERT_TRUE(package->startAt);
  // The nested map is parsed into a package of its own, with its values under properties like the
  // outer one.
  EXPECT_EQ(package->startAt->properties->Keys(), std::vector<std::string>{"amount"});
  EXPECT_EQ(package->properties, map) << "the rest of the caller's map becomes the end values";
  // The remaining keys keep the order in which they were written: "amount" stays ahead of "alpha".
  EXPECT_EQ(map->Keys(), (std::vector<std::string>{"amount", "alpha"}));
}

// Three outcomes exist. A wrong kind for ease, the callbacks or immediateRender leaves the option
// unset, the text "0.5" is converted to a delay of 0.5, and the two flags useFrames and overwrite
// throw unless given a real bool, even for 1 or "true".
TEST(TweenOptions, OptionsOfTheWrongKindAreIgnoredOrRejectedAsTheirKeyRequires) {
  auto package = TweenPackage::ParseObject(TweenPackage::MakeMap({{"ease", 3},
                                                                  {"onComplete", "not a callback"},
                                                                  {"onUpdate", 1.5},
                                                                  {"immediateRender", "yes"},
                                                                  {"delay", "0.5"}}));
  EXPECT_EQ(package->ease, nullptr);
  EXPECT_EQ(package->onComplete, nullptr);
  EXPECT_EQ(package->onUpdate, nullptr);
  EXPECT_FALSE(package->immediateRender.has_value());
  EXPECT_EQ(package->delay, 0.5);
  // Ignored options are still taken out of the map; otherwise "ease" or "onUpdate" would be looked
  // up as member names later.
  EXPECT_TRUE(package->properties->empty());

  EXPECT_THROW(TweenPackage::ParseObject(TweenPackage::MakeMap({{"useFrames", 1}})), engine::TypeError);
  EXPECT_THROW(TweenPackage::ParseObject(TweenPackage::MakeMap({{"overwrite", "true"}})), engine::TypeError);
  // A value holding nothing is an error, unlike the number 12 in the next test, which gives an
  // empty package.
  EXPECT_THROW(TweenPackage::ParseObject(Value()), std::invalid_argument);
}

// A ready package is handed back as the same object, boxed or not, so later changes to it are seen
// by its other holders. The same holds for one nested under startAt.
TEST(TweenOptions, APackageIsItselfAndAnyOtherValueGivesAnEmptyOne) {
  auto package = std::make_shared<TweenPackage>();
  EXPECT_EQ(TweenPackage::ParseObject(Value::Box(package)), package);
  EXPECT_EQ(TweenPackage::ParseObject(package), package);
  auto other = TweenPackage::ParseObject(Value(12));
  EXPECT_NE(other, nullptr);
  EXPECT_TRUE(other->properties->empty());
  EXPECT_EQ(other->delay, 0.0);
  // startAt may carry a ready package too
  auto outer = TweenPackage::ParseObject(TweenPackage::MakeMap({{"startAt", Value::Box(package)}}));
  EXPECT_EQ(outer->startAt, package);
}

// Parsing happens before the tween joins the live list, so a throw there leaves no half-built
// tween to clean up.
TEST_F(TweenTest, AWrongKindOfUseFramesFailsAtConstructionAndStartsNothing) {
  auto p = NewProbe();
  EXPECT_THROW(Tweening::Tween::to(RefOf(p), 1, Tweening::OptionList{{"useFrames", "no"}}), engine::TypeError);
  EXPECT_TRUE(Tweening::Tween::LiveTweens().empty());
}

// The default stands in for a missing key or a null map, not for a present key that holds nothing:
// "none" read as int gives 0 and not -1. A present value that cannot be converted throws instead
// of falling back, as "on" does when read as int.
TEST(Extensions, GetIfContainsReadsPresentKeysEvenWhenTheyHoldNothing) {
  auto map = TweenPackage::MakeMap({{"id", 4}, {"state", "on"}, {"none", Value()}, {"speed", 2.5}});
  EXPECT_EQ(Extensions::GetIfContains<int>(map, "id", -1), 4);
  EXPECT_EQ(Extensions::GetIfContains(map, "state", "off"), "on");
  EXPECT_EQ(Extensions::GetIfContains(map, "missing", "off"), "off");
  EXPECT_EQ(Extensions::GetIfContains<int>(map, "none", -1), 0) << "present: none converts as 0";
  EXPECT_TRUE(Extensions::GetIfContains<Value>(map, "none", Value(1)).IsNone());
  EXPECT_EQ(Extensions::GetIfContains<float>(map, "speed", 0.0f), 2.5f);
  EXPECT_EQ(Extensions::GetIfContains<int>(engine::ValueMapPtr(), "id", -1), -1);
  EXPECT_THROW(Extensions::GetIfContains<int>(map, "state", 0), engine::FormatError);
}

TEST(Extensions, RemoveRangeIgnoresAbsentKeys) {
  auto map = TweenPackage::MakeMap({{"a", 1}, {"b", 2}, {"c", 3}});
  Extensions::RemoveRange(map, {"c", "x", "a"});
  EXPECT_EQ(map->Keys(), std::vector<std::string>{"b"});
  // A null map is accepted; the call only has to return without failing.
  Extensions::RemoveRange(engine::ValueMapPtr(), {"a"});
}

}  // namespace
}  // namespace tween_test
