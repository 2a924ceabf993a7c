/*
 * Turns signed counts into Russian time texts, written with a colon and comma or spoken in words.
 * Each public function takes the unsigned magnitude first, splits it by division and remainder,
 * and puts the sign back last from the original value. SpokenTimeText leaves whole seconds to
 * SpokenDuration.
 */
#include "core/text/time_text.h"

#include "core/text/count_text.h"

namespace zunta {

namespace {

// Magnitude without overflow for the smallest int64_t.
uint64_t Magnitude(int64_t value) {
  // Unsigned subtraction wraps, so -2^63 gives 2^63; negating the signed value would overflow.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// For values below 100: 7 gives "07", but 123 would lose its hundreds and give "23".
std::string TwoDigits(uint64_t value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string MinutesAndSeconds(uint64_t seconds) {
  if (seconds < 60) return std::to_string(seconds);
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// The sign cannot come from the whole part, which may be zero: -5 hundredths must read "-0,05".
std::string Signed(int64_t value, const std::string& magnitudeText) {
  return value < 0 ? "-" + magnitudeText : magnitudeText;
}

}  // namespace

std::string TimeText(int64_t hundredths) {
  const uint64_t magnitude = Magnitude(hundredths);
  return Signed(hundredths, MinutesAndSeconds(magnitude / 100) + "," + TwoDigits(magnitude % 100));
}

std::string WholeSecondsText(int64_t seconds) {
  return Signed(seconds, MinutesAndSeconds(Magnitude(seconds)));
}

namespace {

// The minutes of a spoken time, and the blank that parts them from the seconds; nothing below a
// minute.
std::string SpokenMinutes(uint64_t seconds) {
  if (seconds < 60) return std::string();
  // No blank at the end: the callers add one when seconds follow.
  return CountText(static_cast<int64_t>(seconds / 60), "минута", "минуты", "минут");
}

std::string SpokenSigned(int64_t value, const std::string& magnitudeText) {
  return value < 0 ? "минус " + magnitudeText : magnitudeText;
}

}  // namespace

std::string SpokenDuration(int64_t hundredths) {
  const uint64_t seconds = Magnitude(hundredths) / 100;
  std::string text = SpokenMinutes(seconds);
  const uint64_t rest = seconds % 60;
  // 12000 hundredths stop here as two minutes; 0 has no minutes text and goes on to name its zero
  // seconds.
  if (!text.empty() && rest == 0) return SpokenSigned(hundredths, text);
  if (!text.empty()) text += " ";
  text += CountText(static_cast<int64_t>(rest), "секунда", "секунды", "секунд");
  return SpokenSigned(hundredths, text);
}

std::string SpokenTimeText(int64_t hundredths) {
  const uint64_t magnitude = Magnitude(hundredths);
  if (magnitude % 100 == 0) return SpokenDuration(hundredths);
  const uint64_t seconds = magnitude / 100;
  std::string text = SpokenMinutes(seconds);
  if (!text.empty()) text += " ";
  // A number with a fraction takes the form of "few": "5,43 секунды", "1,01 секунды".
  text += std::to_string(seconds % 60) + "," + TwoDigits(magnitude % 100) + " секунды";
  return SpokenSigned(hundredths, text);
}

}  // namespace zunta
