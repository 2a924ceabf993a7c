// The time indicator's rules without a window: texts, geometry and the expiry order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/play/timeline_count.h"
#include "core/play/timeline_scale.h"
#include "core/play/timeline_text.h"

namespace zunta {
namespace {

TimeRangeEnds Ends(double s, double five, double four, double three, double two) {
  return {Currency::FromDouble(s), Currency::FromDouble(five), Currency::FromDouble(four),
          Currency::FromDouble(three), Currency::FromDouble(two)};
}

// Labels and the running time read as the player expects, minutes from 60 s on.
TEST(TimelineTextTest, FormatsSecondsAndHundredths) {
  const std::vector<std::pair<int64_t, std::string>> seconds = {
      {0, "0"}, {3, "3"}, {45, "45"}, {59, "59"}, {60, "1:00"}, {75, "1:15"}, {3600, "60:00"}};
  for (const auto& [value, text] : seconds) EXPECT_EQ(FormatSeconds(value), text) << value;
  const std::vector<std::pair<int64_t, std::string>> hundredths = {
      {0, "0,00"},       {7, "0,07"},        {507, "5,07"},  {5999, "59,99"},
      {6000, "1:00,00"}, {12345, "2:03,45"}, {-507, "-5,07"}};
  for (const auto& [value, text] : hundredths) EXPECT_EQ(FormatHundredths(value), text) << value;
}

// 3, 6, 9, 12 and 15 s on 600 px put the boundaries at 120, 240, 360 and 480.
TEST(TimelineScaleTest, BoundariesFollowTheEndTimes) {
  const TimelineScale scale = LayOutTimelineScale(600, Ends(3, 6, 9, 12, 15));
  ASSERT_TRUE(scale.drawn);
  EXPECT_DOUBLE_EQ(scale.pixelsPerSecond, 40.0);
  EXPECT_DOUBLE_EQ(scale.pixelsPerHundredth, 0.4);
  EXPECT_EQ(scale.ends, (std::array<int, 4>{120, 240, 360, 480}));
  const std::vector<std::pair<int, int>> fills = {
      {0, 120}, {121, 240}, {241, 360}, {361, 480}, {481, 600}};
  for (int i = 0; i < kTimeRangeCount; ++i) {
    EXPECT_EQ(scale.fills[i].first, fills[i].first) << i;
    EXPECT_EQ(scale.fills[i].last, fills[i].second) << i;
  }
}

// Boundaries that fall on a half pixel go to the even neighbour; the line's x likewise.
TEST(TimelineScaleTest, HalvesGoToTheEvenPixel) {
  // 100 px over 8 s: 12.5 px a second.
  const TimelineScale scale = LayOutTimelineScale(100, Ends(1, 3, 5, 7, 8));
  EXPECT_EQ(scale.ends, (std::array<int, 4>{12, 38, 62, 88}));
  EXPECT_EQ(LineX(scale, Currency::FromWhole(100)), 12);  // 1 s
  EXPECT_EQ(LineX(scale, Currency::FromWhole(300)), 38);  // 3 s
}

// A last end time of 0 leaves the bar undrawn instead of dividing by zero.
TEST(TimelineScaleTest, ZeroTimeLimitIsNotDrawn) {
  const TimelineScale scale = LayOutTimelineScale(600, Ends(3, 6, 9, 12, 0));
  EXPECT_FALSE(scale.drawn);
}

// A range whose end equals the one before it paints over that neighbour's last column instead
// of vanishing or painting backwards past it.
TEST(TimelineScaleTest, EmptyRangeCoversTheBoundaryColumn) {
  const TimelineScale scale = LayOutTimelineScale(600, Ends(6, 6, 9, 12, 15));
  EXPECT_EQ(scale.fills[1].first, 240);
  EXPECT_EQ(scale.fills[1].last, 241);
}

// Labels end just inside their range; the last keeps two pixels from the end; the top is
// centred half to even.
TEST(TimelineScaleTest, LabelPlacement) {
  const TimelineScale scale = LayOutTimelineScale(600, Ends(3, 6, 9, 12, 15));
  EXPECT_EQ(LabelLeft(scale, TimeRange::S, 7), 112);
  EXPECT_EQ(LabelLeft(scale, TimeRange::Three, 14), 465);
  EXPECT_EQ(LabelLeft(scale, TimeRange::Two, 14), 584);
  EXPECT_EQ(LabelTop(24, 13), 6);  // 5.5 goes to 6
  EXPECT_EQ(LabelTop(24, 11), 6);  // 6.5 goes to 6
  EXPECT_EQ(LabelTop(21, 14), 4);  // 3.5 goes to 4
}

// A label fits when it stays inside its own range, its left end on the range's first column at
// the least; the first range starts at the bar's left end.
TEST(TimelineScaleTest, LabelFitsItsRange) {
  const TimelineScale scale = LayOutTimelineScale(600, Ends(3, 6, 9, 12, 15));
  struct Case {
    TimeRange range;
    int width;
    bool fits;
  };
  const std::vector<Case> cases = {
      {TimeRange::S, 119, true},     {TimeRange::S, 120, false},  {TimeRange::Five, 118, true},
      {TimeRange::Five, 119, false}, {TimeRange::Two, 117, true}, {TimeRange::Two, 118, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelFits(scale, c.range, c.width), c.fits)
        << static_cast<int>(c.range) << " " << c.width;
  }
  // A game of many definitions: the first range is 3 px of a 608 px bar.
  const TimelineScale narrow = LayOutTimelineScale(608, Ends(8, 321, 642, 1069, 1606));
  EXPECT_FALSE(LabelFits(narrow, TimeRange::S, 6));
  EXPECT_TRUE(LabelFits(narrow, TimeRange::Five, 20));
}

// What each reading raises, in order: at most one expiry a reading, the later range winning.
TEST(TimelineCountTest, RaisesOneExpiryPerReadingInOrder) {
  struct Case {
    std::string name;
    TimeRangeEnds ends;
    std::vector<double> readings;  // seconds
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"every range in turn",
       Ends(3, 6, 9, 12, 15),
       {1, 2.99, 3, 3.5, 6, 9, 12, 14.99, 15},
       {"-", "-", "S", "-", "5", "4", "3", "-", "2 stop"}},
      {"overtaken ends are never reported",
       Ends(3, 6, 9, 12, 15),
       {10, 11, 20},
       {"4", "-", "2 stop"}},
      {"equal ends report only the later range", Ends(6, 6, 9, 12, 15), {3, 6, 7}, {"-", "5", "-"}},
      {"a zero limit expires at once", Ends(3, 6, 9, 12, 0), {0.01}, {"2 stop"}},
      {"past the limit the stop repeats without a second event",
       Ends(3, 6, 9, 12, 15),
       {15, 16},
       {"2 stop", "stop"}},
  };
  for (const Case& c : cases) {
    TimelineCount count;
    for (int i = 0; i < kTimeRangeCount; ++i) count.SetEnd(static_cast<TimeRange>(i), c.ends[i]);
    std::vector<std::string> seen;
    for (double reading : c.readings) {
      ASSERT_TRUE(count.Advance(Currency::FromDouble(reading * 100))) << c.name;
      const TimelineCount::Expiry expiry = count.CheckExpiry();
      std::string text;
      if (expiry.raise) {
        static const char* const kNames[] = {"S", "5", "4", "3", "2"};
        text = kNames[static_cast<int>(*expiry.raise)];
      }
      if (expiry.stop) text += text.empty() ? "stop" : " stop";
      seen.push_back(text.empty() ? "-" : text);
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

// An unchanged reading does nothing; Reset forgets the raised ranges so they come again.
TEST(TimelineCountTest, SameReadingIsIgnoredAndResetStartsOver) {
  TimelineCount count;
  const TimeRangeEnds ends = Ends(3, 6, 9, 12, 15);
  for (int i = 0; i < kTimeRangeCount; ++i) count.SetEnd(static_cast<TimeRange>(i), ends[i]);
  EXPECT_FALSE(count.Advance(Currency()));
  ASSERT_TRUE(count.Advance(Currency::FromWhole(400)));
  EXPECT_EQ(count.CheckExpiry().raise, TimeRange::S);
  EXPECT_FALSE(count.Advance(Currency::FromWhole(400)));
  EXPECT_TRUE(count.Fired(TimeRange::S));
  count.Reset();
  EXPECT_FALSE(count.Fired(TimeRange::S));
  EXPECT_EQ(count.TimeElapsed(), 0);
  ASSERT_TRUE(count.Advance(Currency::FromWhole(400)));
  EXPECT_EQ(count.CheckExpiry().raise, TimeRange::S);
}

// Limits are the end times × 100; elapsed hundredths round half to even.
TEST(TimelineCountTest, LimitsAndRounding) {
  TimelineCount count;
  count.SetEnd(TimeRange::Three, Currency::FromDouble(29.97));
  EXPECT_EQ(count.Limit(TimeRange::Three), Currency::FromWhole(2997));
  count.Advance(Currency::FromDouble(12.5));
  EXPECT_EQ(count.TimeElapsed(), 12);
  count.Advance(Currency::FromDouble(13.5));
  EXPECT_EQ(count.TimeElapsed(), 14);
}

// A clock duration becomes hundredths with four decimals, i.e. whole microseconds.
TEST(TimelineCountTest, DurationsBecomeHundredths) {
  using namespace std::chrono;
  EXPECT_EQ(HundredthsOf(seconds(1)), Currency::FromWhole(100));
  EXPECT_EQ(HundredthsOf(milliseconds(5070)), Currency::FromWhole(507));
  EXPECT_EQ(HundredthsOf(nanoseconds(1500)).Raw(), 2);
  EXPECT_EQ(HundredthsOf(nanoseconds(2500)).Raw(), 2);
}

}  // namespace
}  // namespace zunta
