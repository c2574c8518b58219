/*
 * Checks the in-place shuffle with scripted draws, which fix the exact result, and with the
 * engine's seeded generator, where equal seeds must give equal orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/utils/list_extensions.hpp"

namespace {

using Assets::Scripts::Utils::ListExtensions;

// For a, b, c with draws 0 and 0, the first step swaps index 0 with index 2, giving c, b, a. The
// second swaps index 0 with index 1, giving b, c, a.
TEST(ListExtensionsTest, ShuffleSwapsEachDrawnIndexWithTheShrinkingEnd) {
  struct Case {
    std::vector<char> list;
    std::vector<int> draws;  // one per step, in order
    std::vector<int> counts;  // the counts the draws were asked for
    std::vector<char> result;
  } cases[] = {
      {{'a', 'b', 'c'}, {0, 0}, {3, 2}, {'b', 'c', 'a'}},
      {{'a', 'b', 'c'}, {2, 1}, {3, 2}, {'a', 'b', 'c'}},
      {{'a', 'b', 'c', 'd'}, {1, 0, 1}, {4, 3, 2}, {'c', 'd', 'a', 'b'}},
      {{'a', 'b'}, {0}, {2}, {'b', 'a'}},
      {{'a'}, {}, {}, {'a'}},
      {{}, {}, {}, {}},
  };
  for (auto& c : cases) {
    std::vector<int> asked;
    std::size_t next = 0;
    ListExtensions::Shuffle(c.list, [&](int count) {
      asked.push_back(count);
      // A surplus draw gets 0 and does not read past the script; the recorded counts then reveal
      // it.
      return next < c.draws.size() ? c.draws[next++] : 0;
    });
    EXPECT_EQ(c.list, c.result);
    EXPECT_EQ(asked, c.counts);
  }
}

TEST(ListExtensionsTest, ShuffleOfOneElementDrawsNoRandomNumber) {
  engine::Random::Seed(7);
  // A copy of the generator's state: it still compares equal only if nothing was drawn.
  const auto before = engine::Random::Engine();
  std::vector<std::string> one = {"only"};
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  EXPECT_TRUE(before == engine::Random::Engine());
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndFollowsTheEnginesSeed) {
  std::vector<int> first(20), second(20);
  for (int i = 0; i < 20; ++i) first[static_cast<std::size_t>(i)] = second[static_cast<std::size_t>(i)] = i;
  engine::Random::Seed(42);
  ListExtensions::Shuffle(first);
  engine::Random::Seed(42);
  ListExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
  // Sorting must give back 0 to 19, so no element was lost or doubled.
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

}  // namespace
