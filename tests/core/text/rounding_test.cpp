/*
 * Checks half-to-even rounding of doubles, of integer quotients and of Currency, whose raw value
 * counts ten-thousandths. The tests share no state, and the results are compared exactly, apart
 * from the one conversion back to double.
 */
#include "core/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text/currency.h"

namespace zunta {
namespace {

// Times, averages and positions all round halves to the even neighbour; away-from-zero rounding
// would shift averages and grades.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int64_t rounded;
  };
  // 1e18 is exact in a double and still fits int64_t, so it must come back unclamped.
  const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},
                        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4, 2},
                        {2.6, 3},  {-2.6, -3}, {0.0, 0},   {1e18, 1000000000000000000}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// Converting such a double straight to int64_t is undefined in C++, so the limits, and 0 for NaN,
// are part of the contract.
TEST(Rounding, OutOfRangeValuesAreClamped) {
  EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Rounding, IntegerDivisionRoundsHalfToEven) {
  struct Case {
    int64_t n, d, q;
  };
  // A zero divisor gives 0. The largest int64_t is odd, so its half is a tie: it goes up to the
  // even 2^62, and adding to the numerator before dividing would overflow.
  const Case cases[] = {
      {5, 2, 2},
      {7, 2, 4},
      {-5, 2, -2},
      {-7, 2, -4},
      {5, -2, -2},
      {10, 4, 2},
      {14, 4, 4},
      {11, 4, 3},
      {9, 4, 2},
      {1, 3, 0},
      {2, 3, 1},
      {0, 7, 0},
      {7, 0, 0},
      {15000, 10000, 2},
      {25000, 10000, 2},
      {std::numeric_limits<int64_t>::max(), 2, std::numeric_limits<int64_t>::max() / 2 + 1}};
  for (const auto& c : cases) EXPECT_EQ(DivideHalfEven(c.n, c.d), c.q) << c.n << "/" << c.d;
}

TEST(Currency, KeepsFourPlacesAndRoundsHalfToEven) {
  EXPECT_EQ(Currency::FromDouble(1.5).Raw(), 15000);
  EXPECT_EQ(Currency::FromDouble(0.00005).Raw(), 0);  // half of the last place, to even
  EXPECT_EQ(Currency::FromDouble(-1.25).Raw(), -12500);
  EXPECT_EQ(Currency::FromWhole(3).Raw(), 30000);
  EXPECT_EQ(Currency::FromRaw(25000).RoundToWhole(), 2);
  EXPECT_EQ(Currency::FromRaw(35000).RoundToWhole(), 4);
  EXPECT_EQ(Currency::FromRaw(-25000).RoundToWhole(), -2);
  EXPECT_EQ(Currency::FromWhole(10).DividedBy(4).Raw(), 25000);
  // The divisor is a plain count, so raw 5 / 2 = 2.5 ties to 2.
  EXPECT_EQ(Currency::FromRaw(5).DividedBy(2).Raw(), 2);
  EXPECT_EQ(Currency::FromRaw(7).DividedBy(0).Raw(), 0);
  EXPECT_LT(Currency::FromWhole(1), Currency::FromRaw(10001));
  EXPECT_EQ((Currency::FromWhole(2) + Currency::FromRaw(1) - Currency::FromWhole(1)).Raw(), 10001);
  EXPECT_DOUBLE_EQ(Currency::FromRaw(12345).ToDouble(), 1.2345);
}

}  // namespace
}  // namespace zunta
