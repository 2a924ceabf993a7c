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
    int64_t value;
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
      // The time bar's elapsed time is 64 bits wide.
      {int64_t{1} << 32, "715827:52,96"},
      {std::numeric_limits<int64_t>::max(), "1537228672809129:18,07"},
      {std::numeric_limits<int64_t>::min(), "-1537228672809129:18,08"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.value), c.text) << c.value;
}

// The time bar labels its range ends in whole seconds, with the same carry into minutes.
TEST(TimeText, ShowsWholeSecondsForLabels) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {3, "3"},
      {59, "59"},
      {60, "1:00"},
      {75, "1:15"},
      {609, "10:09"},
      {3600, "60:00"},
      {-75, "-1:15"},
      {std::numeric_limits<int64_t>::min(), "-153722867280912930:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeSecondsText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zunta
