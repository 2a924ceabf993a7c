/*
 * Turns signed counts of seconds or hundredths into clock text. Both formatters split the unsigned
 * magnitude and put the minus sign back last, so no division or remainder meets a negative number.
 */
#include "core/play/timeline_text.h"

#include <cstdio>

namespace zunta {
namespace {

// Magnitude without overflow for INT64_MIN.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string TwoDigits(uint64_t value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02u", static_cast<unsigned>(value % 100));
  return buffer;
}

std::string MinutesAndSeconds(uint64_t seconds) {
  // Seconds are padded only after a minutes part: 9 gives "9", 65 gives "1:05".
  if (seconds < 60) return std::to_string(seconds);
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace

std::string FormatSeconds(int64_t seconds) {
  const std::string text = MinutesAndSeconds(Magnitude(seconds));
  return seconds < 0 ? "-" + text : text;
}

std::string FormatHundredths(int64_t hundredths) {
  const uint64_t magnitude = Magnitude(hundredths);
  // For -6105, 61 seconds and 5 hundredths give "1:01,05".
  const std::string text = MinutesAndSeconds(magnitude / 100) + "," + TwoDigits(magnitude % 100);
  return hundredths < 0 ? "-" + text : text;
}

}  // namespace zunta
