#pragma once

#include <cstdint>
#include <string>

#include "core/text/time_text.h"

namespace zunta {

// The time indicator's two texts, in the program's one time form (core/text/time_text.h).

// A range end's label, for a whole number of seconds: "45", "1:00", "1:15".
inline std::string FormatSeconds(int64_t seconds) {
  return WholeSecondsText(seconds);
}

// The running time, for a whole number of hundredths: "0,00", "5,07", "1:00,00", "2:03,45".
inline std::string FormatHundredths(int64_t hundredths) {
  return TimeText(hundredths);
}

}  // namespace zunta
