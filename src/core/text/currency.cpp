/*
 * Rounds the raw count of ten-thousandths through the half-even helpers, so raw 25000 gives whole
 * 2 and 35000 gives 4.
 */
#include "core/text/currency.h"

#include "core/text/rounding.h"

namespace zunta {

Currency Currency::FromDouble(double value) {
  return Currency(RoundHalfEven(value * static_cast<double>(kScale)));
}

int64_t Currency::RoundToWhole() const {
  return DivideHalfEven(raw_, kScale);
}

Currency Currency::DividedBy(int64_t divisor) const {
  return Currency(DivideHalfEven(raw_, divisor));
}

}  // namespace zunta
