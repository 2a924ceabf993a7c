/*
 * Splits a time's magnitude into minutes, seconds and hundredths in integer arithmetic and puts
 * the sign back last, so no division or remainder sees a negative number.
 */
#include "core/text/time_text.h"

namespace zunta {

namespace {

// Magnitude without overflow for the smallest int64_t.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string TwoDigits(uint64_t value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string MinutesAndSeconds(uint64_t seconds) {
  if (seconds < 60) return std::to_string(seconds);
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string Signed(int64_t value, const std::string& magnitudeText) {
  return value < 0 ? "-" + magnitudeText : magnitudeText;
}

}  // namespace

std::string TimeText(int64_t hundredths) {
  const uint64_t magnitude = Magnitude(hundredths);
  // For -6543 the magnitude gives 65 seconds and 43 hundredths, hence "-1:05,43"; the sign comes
  // from the input itself, so -43 still shows as "-0,43".
  return Signed(hundredths, MinutesAndSeconds(magnitude / 100) + "," + TwoDigits(magnitude % 100));
}

std::string WholeSecondsText(int64_t seconds) {
  return Signed(seconds, MinutesAndSeconds(Magnitude(seconds)));
}

}  // namespace zunta
