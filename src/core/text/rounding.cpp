#include "core/text/rounding.h"

#include <cmath>
#include <limits>

namespace zunta {

int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double limit = 9223372036854775808.0;
  if (value >= limit) return std::numeric_limits<int64_t>::max();
  if (value < -limit) return std::numeric_limits<int64_t>::min();
  // nearbyint rounds half to even in the default rounding mode, which the program never changes.
  return static_cast<int64_t>(std::nearbyint(value));
}

int64_t DivideHalfEven(int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  if (denominator == -1) {
    return numerator == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                            : -numerator;
  }
  int64_t quotient = numerator / denominator;
  const int64_t remainder = numerator % denominator;
  if (remainder == 0) return quotient;
  // Compare twice the remainder with the divisor without overflowing: |r| against |d| - |r|.
  const uint64_t absRemainder =
      remainder < 0 ? 0 - static_cast<uint64_t>(remainder) : static_cast<uint64_t>(remainder);
  const uint64_t absDenominator =
      denominator < 0 ? 0 - static_cast<uint64_t>(denominator) : static_cast<uint64_t>(denominator);
  const uint64_t rest = absDenominator - absRemainder;
  const bool negative = (numerator < 0) != (denominator < 0);
  if (absRemainder > rest || (absRemainder == rest && (quotient % 2 != 0))) {
    quotient += negative ? -1 : 1;
  }
  return quotient;
}

}  // namespace zunta
