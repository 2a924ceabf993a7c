/*
 * Builds the record lines, treating exactly 0 as no record and sending other times through TimeOf,
 * which rounds before formatting.
 */
#include "core/play/record_lines.h"

#include <cstdint>
#include <limits>

#include "core/text/time_text.h"

namespace zunta {

namespace {

std::string TimeOf(Currency hundredths) {
  int64_t whole = hundredths.RoundToWhole();
  // Limits the value before it is narrowed, so 2147483648 becomes 2147483647 instead of wrapping
  // to a negative time.
  if (whole > std::numeric_limits<int32_t>::max()) whole = std::numeric_limits<int32_t>::max();
  if (whole < std::numeric_limits<int32_t>::min()) whole = std::numeric_limits<int32_t>::min();
  return TimeText(static_cast<int32_t>(whole));
}

}  // namespace

std::string GameRecordLine(Currency best, std::string_view holder) {
  if (best == Currency()) return "Рекорд игры: нет";
  return "Рекорд игры: " + TimeOf(best) + " (" + std::string(holder) + ")";
}

std::string PersonalRecordLine(Currency best) {
  if (best == Currency()) return "Личный рекорд: нет";
  return "Личный рекорд: " + TimeOf(best);
}

}  // namespace zunta
