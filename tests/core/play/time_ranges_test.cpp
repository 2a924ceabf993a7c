#include "core/play/time_ranges.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/play/task_parts.h"

namespace zunta {
namespace {

Currency Seconds(double value) {
  return Currency::FromDouble(value);
}

// The five range ends from the number of definitions and the time per definition, the halves
// of TimeS and Time5 going to the even second.
TEST(SetTimeRanges, RoundsHalfToEvenAndScalesTheRest) {
  struct Case {
    int32_t n;
    float t;
    double timeS, time5, time4, time3, time2;
  };
  const std::vector<Case> cases = {
      {10, 12.5f, 4, 125, 250, 416.25, 625},
      {5, 0.5f, 2, 2, 4, 6.66, 10},          // 2.5 s goes down to 2
      {7, 0.5f, 3, 4, 8, 13.32, 20},         // 3.5 s goes up to 4, 2.8 s to 3
      {15, 9.5f, 6, 142, 284, 472.86, 710},  // 142.5 goes to 142
      {1, 2.0f, 0, 2, 4, 6.66, 10},          // 0.4 s rounds to no super range at all
      {0, 3.0f, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " definitions of " << c.t << " s");
    const TimeRangeEnds ends = SetTimeRanges(c.n, c.t);
    EXPECT_EQ(ends[0], Seconds(c.timeS));
    EXPECT_EQ(ends[1], Seconds(c.time5));
    EXPECT_EQ(ends[2], Seconds(c.time4));
    EXPECT_EQ(ends[3], Seconds(c.time3));
    EXPECT_EQ(ends[4], Seconds(c.time2));
  }
}

// Before a game is loaded the same rule holds for 6 definitions of 1.5 s, without rounding.
TEST(SetTimeRanges, DefaultsAreUnrounded) {
  const TimeRangeEnds ends = DefaultTimeRanges();
  const std::vector<double> expected = {2.4, 9, 18, 29.97, 45};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ends[i], Seconds(expected[i])) << i;
}

// A task's parts are the texts between its CR LF pairs, empty ones included.
TEST(SplitTask, PartsBetweenLineBreaks) {
  struct Case {
    const char* task;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\nc", {"a", "b", "c"}},
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\r\n\r\nc", {"a", "", "c"}},
      {"", {}},
      {"one", {"one"}},
      {"a\nb\rc", {"a\nb\rc"}},  // only the pair separates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    EXPECT_EQ(SplitTask(c.task), c.parts);
  }
}

}  // namespace
}  // namespace zunta
