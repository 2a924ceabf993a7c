/*
 * Maps range end times to pixel columns for one bar width. LayOutTimelineScale comes first; LineX,
 * LabelLeft and LabelFits only read the scale it returns. LabelTop needs no scale.
 */
#include "core/play/timeline_scale.h"

#include <algorithm>

#include "core/text/rounding.h"

namespace zunta {
namespace {

// Pixel positions far beyond any screen are clamped, so absurd end times cannot overflow an int.
constexpr int64_t kPixelLimit = 1'000'000'000;

int ToPixel(double value) {
  return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(value), -kPixelLimit, kPixelLimit));
}

// Two ends on the same pixel, say 10, give from 11 and to 10; sorting keeps first <= last.
TimelineScale::Span Columns(int from, int to) {
  return {std::min(from, to), std::max(from, to)};
}

}  // namespace

TimelineScale LayOutTimelineScale(int width, const TimeRangeEnds& ends) {
  TimelineScale scale;
  scale.width = width;
  const Currency last = ends[static_cast<int>(TimeRange::Two)];
  if (last.Raw() == 0) return scale;
  scale.drawn = true;
  scale.pixelsPerSecond = static_cast<double>(width) / last.ToDouble();
  scale.pixelsPerHundredth = scale.pixelsPerSecond / 100;
  // At width 450 with ends 2.4, 9, 18, 29.97 and 45, a second takes 10 px: the ends are 24, 90,
  // 180 and 300.
  for (int i = 0; i < kTimeRangeCount - 1; ++i) {
    scale.ends[i] = ToPixel(ends[i].ToDouble() * scale.pixelsPerSecond);
  }
  scale.fills[0] = Columns(0, scale.ends[0]);
  for (int i = 1; i < kTimeRangeCount - 1; ++i) {
    scale.fills[i] = Columns(scale.ends[i - 1] + 1, scale.ends[i]);
  }
  scale.fills[kTimeRangeCount - 1] = Columns(scale.ends[kTimeRangeCount - 2] + 1, width);
  return scale;
}

int LineX(const TimelineScale& scale, Currency elapsedHundredths) {
  return ToPixel(elapsedHundredths.ToDouble() * scale.pixelsPerHundredth);
}

int LabelLeft(const TimelineScale& scale, TimeRange range, int labelWidth) {
  // The last range has no element in `ends`, so its label is placed from `width`.
  if (range == TimeRange::Two) return scale.width - labelWidth - 2;
  return scale.ends[static_cast<int>(range)] - labelWidth - 1;
}

bool LabelFits(const TimelineScale& scale, TimeRange range, int labelWidth) {
  return LabelLeft(scale, range, labelWidth) >= scale.fills[static_cast<int>(range)].first;
}

int LabelTop(int height, int labelHeight) {
  // A height of 21 and a label of 16 give 2.5, rounded to 2.
  return static_cast<int>(DivideHalfEven(static_cast<int64_t>(height) - labelHeight, 2));
}

}  // namespace zunta
