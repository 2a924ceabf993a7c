#include "core/text/time_text.h"

#include <cstdio>

namespace zunta {

std::string TimeText(int32_t value) {
  // In 64 bits so that the magnitude of the smallest int32_t fits.
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  const int64_t hundredths = magnitude % 100;
  int64_t seconds = magnitude / 100;
  char buffer[32];
  if (seconds >= 60) {
    const int64_t minutes = seconds / 60;
    seconds %= 60;
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld,%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(hundredths));
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld,%02lld", static_cast<long long>(seconds),
                  static_cast<long long>(hundredths));
  }
  return (value < 0 ? "-" : "") + std::string(buffer);
}

}  // namespace zunta
