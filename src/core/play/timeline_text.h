#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// The time indicator's label text for a whole number of seconds: "45", or from one minute on
// minutes and two-digit seconds, "1:00", "1:15". Negative values are written with a minus sign.
std::string FormatSeconds(int64_t seconds);

// The running time text for a whole number of hundredths: "0,00", "5,07", "1:00,00", "2:03,45".
// Negative values are written with a minus sign before the magnitude's text.
std::string FormatHundredths(int64_t hundredths);

}  // namespace zunta
