#pragma once

#include <cstdint>
#include <string>

#include "core/text/currency.h"

namespace zunta {

// The numbers of the class report as its readers see them.

// A stored time as the statistics dialog takes it before TimeText: rounded to whole hundredths,
// halves to even, and held to the 32-bit range (a damaged but readable record can hold more).
int32_t ShownHundredths(Currency time);

// Hundredths of a second as seconds with a decimal comma, for a spreadsheet on a Russian desktop:
// 6543 gives "65,43", 7 gives "0,07", -57 gives "-0,57". Minutes are never split off, so the
// spreadsheet reads a number.
std::string SecondsText(int64_t hundredths);

// Tenths with a decimal comma: 45 gives "4,5", -5 gives "-0,5".
std::string TenthsText(int64_t tenths);

// The mean of `count` values whose sum is `sum`, in tenths, halves to even; 0 when count is 0.
int64_t MeanInTenths(int64_t sum, int64_t count);

}  // namespace zunta
