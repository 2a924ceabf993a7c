#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zunta {

// Bar charts as inline SVG, sized in millimetres so that they print on A4 as they show on the
// screen. They need no script and no font of their own; every bar carries its figure as a title.

// The colour of a grade, from green for 6 to red for 2; grey for any other grade.
std::string_view GradeColour(int32_t grade);
// The colour of text on GradeColour(grade).
std::string_view GradeTextColour(int32_t grade);

// A small chart for a table cell: one bar per grade 6, 5, 4, 3, 2, each as high as its share of
// the largest count, with the grade below it and the count above it. `counts` in that order.
std::string GradeSpreadSvg(const std::array<int32_t, 5>& counts);

// One bar of a horizontal bar chart.
struct ChartBar {
  std::string Label;      // UTF-8; shortened in the chart, whole in the bar's title
  int64_t Value = 0;      // the bar's length against the chart's full scale
  std::string ValueText;  // written after the bar
};

// A horizontal bar chart 180 mm wide, one row per bar, a bar of `fullScale` filling the row.
// Values below 0 draw no bar; values above the scale draw a full one.
std::string HorizontalBarsSvg(const std::vector<ChartBar>& bars, int64_t fullScale,
                              std::string_view title);

// A chart of columns 180 mm wide and 50 mm high, one column per bar from left to right, a bar of
// `fullScale` reaching the top; each bar's ValueText above it, and its Label below it (for many
// bars, every few bars'). Values below 0 draw no column; values above the scale a full one.
std::string ColumnsSvg(const std::vector<ChartBar>& bars, int64_t fullScale,
                       std::string_view title);

}  // namespace zunta
