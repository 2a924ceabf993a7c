#include "core/report/report_numbers.h"

#include <algorithm>
#include <limits>

#include "core/text/rounding.h"

namespace zunta {

namespace {

// The magnitude as a whole part and a fraction of `digits` decimal places, joined by a comma.
std::string DecimalCommaText(int64_t value, int64_t scale, size_t digits) {
  // Unsigned, so that the magnitude of the smallest int64_t fits.
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const auto unsignedScale = static_cast<uint64_t>(scale);
  std::string fraction = std::to_string(magnitude % unsignedScale);
  fraction.insert(0, digits - fraction.size(), '0');
  return (value < 0 ? "-" : "") + std::to_string(magnitude / unsignedScale) + "," + fraction;
}

}  // namespace

int32_t ShownHundredths(Currency time) {
  const int64_t whole = time.RoundToWhole();
  return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::string SecondsText(int64_t hundredths) {
  return DecimalCommaText(hundredths, 100, 2);
}

std::string TenthsText(int64_t tenths) {
  return DecimalCommaText(tenths, 10, 1);
}

int64_t MeanInTenths(int64_t sum, int64_t count) {
  if (count == 0) return 0;
  // Sums of grades stay far below the range where ten times the sum would overflow; hold the
  // factor back for the rest rather than wrap.
  if (sum > std::numeric_limits<int64_t>::max() / 10 ||
      sum < std::numeric_limits<int64_t>::min() / 10) {
    return DivideHalfEven(sum, count) * 10;
  }
  return DivideHalfEven(sum * 10, count);
}

}  // namespace zunta
