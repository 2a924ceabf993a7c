#include "core/text/time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zunta {
namespace {

// The statistics and the record lines show times in this one form; a wrong carry between
// hundredths, seconds and minutes would show wrong records.
TEST(TimeText, ShowsSecondsAndMinutes) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "0,00"},
      {7, "0,07"},
      {543, "5,43"},
      {5999, "59,99"},
      {6000, "1:00,00"},
      {6543, "1:05,43"},
      {360000, "60:00,00"},
      {600099, "100:00,99"},
      {-543, "-5,43"},
      {std::numeric_limits<int32_t>::max(), "357913:56,47"},
      {std::numeric_limits<int32_t>::min(), "-357913:56,48"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zunta
