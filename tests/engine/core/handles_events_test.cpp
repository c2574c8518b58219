/*
 * Checks four small engine facilities one by one: object handles, the event list, the regex
 * wrapper and log capture. Only the handle test goes through the global Runtime, which it resets
 * before and after its work; the other tests keep their state in locals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/event.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/runtime.hpp"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Iface {
  virtual ~Iface() = default;
  virtual int Answer() = 0;
};
struct Impl : Behaviour, Iface {
  int Answer() override { return 42; }
};

TEST(Handles, ReadNullOnceTheTargetIsDestroyedAndCastToInterfaces) {
  Runtime::Reset();
  auto& g = Runtime::Instance().activeScene().CreateObject("G");
  auto& impl = g.AddComponent<Impl>();
  Ref<Component> c = RefTo(static_cast<Component&>(impl));
  Ref<Iface> i = c.As<Iface>();
  ASSERT_TRUE(i);
  EXPECT_EQ(i->Answer(), 42);
  // Casting to a type the object does not have gives an empty handle.
  EXPECT_FALSE(c.As<Transform>());
  Ref<Component> same = RefTo(static_cast<Component&>(impl));
  EXPECT_TRUE(c == same);
  // Destroy only marks the object; FlushDestroys carries it out without running a frame. The
  // references g and impl dangle afterwards, so only handles are read.
  Destroy(&g);
  Runtime::Instance().FlushDestroys();
  EXPECT_FALSE(c);
  EXPECT_FALSE(i);
  EXPECT_TRUE(c == nullptr);
  EXPECT_EQ(c.get(), nullptr);
  Runtime::Reset();
}

TEST(Events, RunInOrderOnASnapshotAndUnsubscribeByToken) {
  Event<int> e;
  std::vector<std::string> log;
  // Declared ahead of the first handler, which captures it by reference, and filled in before
  // Invoke reads it.
  EventToken second;
  e.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    e.Unsubscribe(second);                          // still runs in this raise
    e.Subscribe([&](int) { log.push_back("late"); });  // runs from the next raise
  });
  second = e.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_THAT(log, ElementsAre("first 1", "second 1"));
  log.clear();
  e.Clear();
  auto h = [&](int) { log.push_back("twice"); };
  // One callable subscribed twice makes two entries. The token tells them apart, so removing t1
  // leaves one, and a spent token returns false.
  auto t1 = e.Subscribe(h);
  e.Subscribe(h);
  e.Invoke(2);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(e.Unsubscribe(t1));
  EXPECT_FALSE(e.Unsubscribe(t1));
  EXPECT_EQ(e.size(), 1u);
}

TEST(Regex, DotNetStylePatternsSearchWithNamedGroups) {
  Regex gear(R"(Engrenagem(?<speed>-?\d+)?)");
  auto m = gear.Search("Base/Engrenagem-12_top");
  ASSERT_TRUE(m.success);
  EXPECT_EQ(m.value, "Engrenagem-12");
  EXPECT_EQ(m.Group("speed"), std::optional<std::string>("-12"));
  // The speed group is optional: without digits the match succeeds and the group has no value.
  auto plain = gear.Search("Engrenagem");
  ASSERT_TRUE(plain.success);
  EXPECT_FALSE(plain.Group("speed").has_value());
  EXPECT_FALSE(gear.IsMatch("Gear"));
  EXPECT_FALSE(Regex::Compile("(unclosed").has_value());
  EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
}

TEST(Log, CaptureRecordsExactTexts) {
  log::Capture capture;
  log::Info("Registering manager [{0}]...", "ConfigManager");
  log::Warning("careful");
  EXPECT_THAT(capture.Texts(), ElementsAre("Registering manager [ConfigManager]...", "careful"));
  EXPECT_THAT(capture.Texts(log::Level::Warning), ElementsAre("careful"));
}

}  // namespace
