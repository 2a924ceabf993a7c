#pragma once

#include <array>
#include <cstdint>

#include "core/text/currency.h"

namespace zunta {

// The five ranges of the time indicator, from the first to the last; named after the marks they
// stand for (S for super, then 5, 4, 3 and 2). The last range ends at the time limit.
enum class TimeRange { S = 0, Five, Four, Three, Two };
inline constexpr int kTimeRangeCount = 5;

// End times of the five ranges in seconds, indexed by TimeRange.
using TimeRangeEnds = std::array<Currency, kTimeRangeCount>;

// The geometry of the bar for one width: where each range's fill lies and how elapsed time maps
// to the indicator line. Computed whenever the bar is drawn.
struct TimelineScale {
  // First and last pixel column of a fill, both included, first <= last.
  struct Span {
    int first = 0;
    int last = 0;
  };

  bool drawn = false;  // false when the last end time is 0: the bar is left undrawn
  int width = 0;
  double pixelsPerSecond = 0;
  double pixelsPerHundredth = 0;
  // Right end x of ranges S, 5, 4 and 3; the last range ends at `width`.
  std::array<int, kTimeRangeCount - 1> ends{};
  // The fills in painting order; a later fill covers an earlier one where they overlap.
  std::array<Span, kTimeRangeCount> fills{};
};

// Lays the ranges out over `width` pixels in proportion to their end times. Boundaries are the
// end times times pixels per second, rounded half to even; a last end time of 0 gives an undrawn
// scale (no division by zero).
TimelineScale LayOutTimelineScale(int width, const TimeRangeEnds& ends);

// The indicator line's x for an elapsed time in hundredths of a second, rounded half to even.
int LineX(const TimelineScale& scale, Currency elapsedHundredths);

// Left edge of the label of `range` whose text is `labelWidth` pixels wide, so that it ends just
// inside the right end of its range (the last label keeps one pixel more from the bar's end).
int LabelLeft(const TimelineScale& scale, TimeRange range, int labelWidth);

// Whether a label `labelWidth` pixels wide, placed by LabelLeft, stays inside its own range: one
// that would reach into the range before it (or past the bar's left end) is better not shown
// than shown clipped.
bool LabelFits(const TimelineScale& scale, TimeRange range, int labelWidth);

// Top edge of the labels: centred in `height`, half to even.
int LabelTop(int height, int labelHeight);

}  // namespace zunta
