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

// What a screen reader says of a time: whole minutes and seconds in words for the play's own
// time, the hundredths too for a record; nothing a reader would spell out, no zero minutes.
TEST(TimeText, SaysTimesInWords) {
  const struct {
    int64_t value;
    const char* duration;
    const char* precise;
  } cases[] = {
      {0, "0 секунд", "0 секунд"},
      {7, "0 секунд", "0,07 секунды"},
      {99, "0 секунд", "0,99 секунды"},
      {100, "1 секунда", "1 секунда"},
      {543, "5 секунд", "5,43 секунды"},
      {4500, "45 секунд", "45 секунд"},
      {6000, "1 минута", "1 минута"},
      {6100, "1 минута 1 секунда", "1 минута 1 секунда"},
      {6543, "1 минута 5 секунд", "1 минута 5,43 секунды"},
      {13200, "2 минуты 12 секунд", "2 минуты 12 секунд"},
      {51298, "8 минут 32 секунды", "8 минут 32,98 секунды"},
      {360000, "60 минут", "60 минут"},
      {-6100, "минус 1 минута 1 секунда", "минус 1 минута 1 секунда"},
      {std::numeric_limits<int64_t>::min(), "минус 1537228672809129 минут 18 секунд",
       "минус 1537228672809129 минут 18,08 секунды"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SpokenDuration(c.value), c.duration);
    EXPECT_EQ(SpokenTimeText(c.value), c.precise);
  }
}

}  // namespace
}  // namespace zunta
