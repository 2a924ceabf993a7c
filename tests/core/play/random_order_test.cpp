#include "core/play/random_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "core/text/uniform_random.h"

namespace zunta {
namespace {

// Every draw is an ordering of 1..n in slots 1..n with slot 0 left 0; no count gives nothing but
// the empty slot.
TEST(RandomOrder, IsAnOrderingOfOneToN) {
  UniformRandom random(7);
  const auto uniform = [&] { return random.Next(); };
  EXPECT_EQ(RandomOrder(0, uniform), std::vector<int32_t>{0});
  EXPECT_EQ(RandomOrder(-3, uniform), std::vector<int32_t>{0});
  EXPECT_EQ(RandomOrder(1, uniform), (std::vector<int32_t>{0, 1}));
  for (int32_t n = 2; n <= 40; ++n) {
    std::vector<int32_t> order = RandomOrder(n, uniform);
    ASSERT_EQ(order.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(order[0], 0);
    std::sort(order.begin() + 1, order.end());
    std::vector<int32_t> expected(static_cast<size_t>(n) + 1);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected) << n;
  }
}

// The ordering is uniform: over many draws from a fixed seed each of the six orderings of three
// comes up about a sixth of the time, and two parts come in both orders (a two-part definition is
// not always laid out solved).
TEST(RandomOrder, EveryOrderingIsEquallyLikely) {
  UniformRandom random(2008);
  const auto uniform = [&] { return random.Next(); };
  constexpr int kDraws = 60000;
  std::map<std::vector<int32_t>, int> seen;
  for (int i = 0; i < kDraws; ++i) ++seen[RandomOrder(3, uniform)];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_NEAR(count, kDraws / 6, kDraws / 60) << order[1] << order[2] << order[3];
  }
  std::map<std::vector<int32_t>, int> pairs;
  for (int i = 0; i < 1000; ++i) ++pairs[RandomOrder(2, uniform)];
  EXPECT_EQ(pairs.size(), 2u);
}

// The pick is the free position of rank floor(u × k): a source that always gives 0 keeps the
// numbers in order from the last slot back, one just below 1 reverses that.
TEST(RandomOrder, PicksTheFreePositionOfTheDrawnRank) {
  EXPECT_EQ(RandomOrder(4, [] { return 0.0; }), (std::vector<int32_t>{0, 4, 3, 2, 1}));
  EXPECT_EQ(RandomOrder(4, [] { return 0.999999; }), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // A source out of its range is taken as 0 rather than walked past the end.
  EXPECT_EQ(RandomOrder(3, [] { return 1.5; }), (std::vector<int32_t>{0, 3, 2, 1}));
  int messages = 0;
  RandomOrder(
      4, [] { return 0.999999; }, [&] { ++messages; });
  EXPECT_EQ(messages, 3 + 2 + 1);  // each step walks over the free positions before its pick
}

// The generator gives the same numbers for the same seed, in [0, 1).
TEST(UniformRandom, RepeatsForASeedAndStaysInRange) {
  UniformRandom a(42);
  UniformRandom b(42);
  for (int i = 0; i < 1000; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
}

}  // namespace
}  // namespace zunta
