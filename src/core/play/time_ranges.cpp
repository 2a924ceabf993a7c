/*
 * Derives all five range ends from the first two, so a loaded game and the default scale keep the
 * same proportions.
 */
#include "core/play/time_ranges.h"

#include "core/text/currency.h"
#include "core/text/rounding.h"

namespace zunta {

namespace {

TimeRangeEnds FromFirstTwo(Currency timeS, Currency time5) {
  TimeRangeEnds ends{};
  ends[static_cast<int>(TimeRange::S)] = timeS;
  ends[static_cast<int>(TimeRange::Five)] = time5;
  ends[static_cast<int>(TimeRange::Four)] = time5 * 2;
  // Multiplied as an integer on the raw value, which avoids a binary 3.33: 9 s is 90000 raw,
  // giving 299700, or 29.97 s.
  ends[static_cast<int>(TimeRange::Three)] =
      Currency::FromRaw(DivideHalfEven(time5.Raw() * 333, 100));
  ends[static_cast<int>(TimeRange::Two)] = time5 * 5;
  return ends;
}

}  // namespace

TimeRangeEnds SetTimeRanges(int32_t DefinitionNumber, float TimePerDefinition) {
  const double n = DefinitionNumber;
  const Currency timeS = Currency::FromWhole(RoundHalfEven(0.4 * n));
  // A half goes to the even second: 3 definitions of 1.5 s make 4.5, which becomes 4.
  const Currency time5 =
      Currency::FromWhole(RoundHalfEven(static_cast<double>(TimePerDefinition) * n));
  return FromFirstTwo(timeS, time5);
}

TimeRangeEnds DefaultTimeRanges() {
  return FromFirstTwo(Currency::FromDouble(0.4 * 6), Currency::FromDouble(1.5 * 6));
}

}  // namespace zunta
