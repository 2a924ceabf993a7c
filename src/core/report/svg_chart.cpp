/*
 * Builds bar charts as SVG strings, appending tags in painting order with coordinates in whole
 * units of the view box. Each chart first settles a scale of at least 1, so that empty or all-zero
 * data never divides by zero, and then turns each value into a length between nothing and the full
 * extent. SVG's y grows downwards, so an upright bar begins at its baseline minus its height.
 * Texts from the caller go through AppendEscaped, while numbers and colours are appended as they
 * are.
 */
#include "core/report/svg_chart.h"

#include <algorithm>

#include "core/report/html_text.h"

namespace zunta {

namespace {

// Short labels keep the bars' area wide enough on A4.
constexpr size_t kLabelCharacters = 42;

void AppendNumber(std::string& svg, int64_t value) {
  svg += std::to_string(value);
}

// Begins with a space, so that calls can follow a tag's name or one another directly. The name is
// not escaped and must be a plain attribute name.
void AppendAttribute(std::string& svg, std::string_view name, int64_t value) {
  svg += ' ';
  svg += name;
  svg += "=\"";
  AppendNumber(svg, value);
  svg += '"';
}

}  // namespace

std::string_view GradeColour(int32_t grade) {
  switch (grade) {
    case 6:
      return "#1a9850";
    case 5:
      return "#91cf60";
    case 4:
      return "#d9ef8b";
    case 3:
      return "#fc8d59";
    case 2:
      return "#d73027";
    default:
      return "#bdbdbd";
  }
}

// White on the two darkest backgrounds, 6 and 2; the lighter ones and the grey need dark text.
std::string_view GradeTextColour(int32_t grade) {
  return grade == 6 || grade == 2 ? "#ffffff" : "#1a1a1a";
}

std::string GradeSpreadSvg(const std::array<int32_t, 5>& counts) {
  // Units of the view box: five bars 16 wide with 4 between them; bars up to 22 high.
  constexpr int64_t kBarWidth = 16, kGap = 4, kBarTop = 8, kBarBottom = 30;
  const int64_t largest = std::max<int64_t>(1, *std::max_element(counts.begin(), counts.end()));
  std::string svg =
      "<svg class=\"spread\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 40\" "
      "width=\"30mm\" height=\"12mm\" role=\"img\"><title>";
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) svg += ", ";
    // Index 0 is grade 6 and index 4 is grade 2, so the unsigned subtraction cannot wrap.
    svg += std::to_string(6 - i) + ": " + std::to_string(counts[i]);
  }
  svg += "</title>";
  for (size_t i = 0; i < counts.size(); ++i) {
    const auto grade = static_cast<int32_t>(6 - i);
    // Bars begin at 2, 22, 42, 62 and 82; the last ends at 98, inside the 100 units of the view
    // box.
    const int64_t x = 2 + static_cast<int64_t>(i) * (kBarWidth + kGap);
    const int64_t count = std::max<int64_t>(0, counts[i]);
    // A count above 0 keeps at least one unit, so that a rare grade stays visible: against a
    // largest count of 50, a count of 25 gives 25 * 22 / 50 = 11, while 1 would round down to 0
    // and is raised to 1.
    const int64_t height =
        count == 0 ? 0 : std::max<int64_t>(1, count * (kBarBottom - kBarTop) / largest);
    svg += "<rect";
    AppendAttribute(svg, "x", x);
    AppendAttribute(svg, "y", kBarBottom - height);
    AppendAttribute(svg, "width", kBarWidth);
    AppendAttribute(svg, "height", height);
    svg += " fill=\"";
    svg += GradeColour(grade);
    svg += "\"/><text";
    AppendAttribute(svg, "x", x + kBarWidth / 2);
    // One unit above the bar. For the tallest bar this is 30 - 22 - 1 = 7, so the space above
    // kBarTop is what holds its figure.
    AppendAttribute(svg, "y", kBarBottom - height - 1);
    svg += " font-size=\"8\" text-anchor=\"middle\">";
    AppendNumber(svg, counts[i]);
    svg += "</text><text";
    AppendAttribute(svg, "x", x + kBarWidth / 2);
    AppendAttribute(svg, "y", 39);
    svg += " font-size=\"9\" text-anchor=\"middle\" fill=\"#555\">";
    AppendNumber(svg, grade);
    svg += "</text>";
  }
  svg += "<line x1=\"0\" y1=\"30.5\" x2=\"100\" y2=\"30.5\" stroke=\"#999\" stroke-width=\"1\"/>";
  return svg + "</svg>";
}

std::string HorizontalBarsSvg(const std::vector<ChartBar>& bars, int64_t fullScale,
                              std::string_view title) {
  // Units of the view box, 4 to the millimetre: labels up to 300, bars from 310 to 620, figures
  // after them; 18 a row.
  constexpr int64_t kWidth = 720, kRow = 18, kBarLeft = 310, kBarRight = 620;
  // Two spare units above the first row and two below the last: three bars give 58, which becomes
  // 15 mm below. Without bars the height is still 4.
  const int64_t height = static_cast<int64_t>(bars.size()) * kRow + 4;
  std::string svg = "<svg class=\"bars\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  AppendNumber(svg, kWidth);
  svg += ' ';
  AppendNumber(svg, height);
  svg += "\" width=\"180mm\" height=\"";
  // Four units to the millimetre, rounded up.
  AppendNumber(svg, (height + 3) / 4);
  svg += "mm\" role=\"img\"><title>";
  AppendEscaped(svg, title);
  svg += "</title>";
  // Also keeps the upper bound of the clamp below from falling under its lower bound, which
  // std::clamp does not allow.
  const int64_t scale = std::max<int64_t>(1, fullScale);
  for (size_t i = 0; i < bars.size(); ++i) {
    const ChartBar& bar = bars[i];
    const int64_t top = static_cast<int64_t>(i) * kRow + 2;
    const int64_t value = std::clamp<int64_t>(bar.Value, 0, scale);
    // In double, as a strange value times the bar's width could pass the range of int64_t.
    const auto length =
        static_cast<int64_t>(static_cast<double>(kBarRight - kBarLeft) *
                             static_cast<double>(value) / static_cast<double>(scale));
    // A title inside the group applies to the whole row, and browsers show it as a tooltip, so the
    // full label can be read where the visible one is cut.
    svg += "<g><title>";
    AppendEscaped(svg, bar.Label);
    svg += ": ";
    AppendEscaped(svg, bar.ValueText);
    svg += "</title><text";
    AppendAttribute(svg, "x", kBarLeft - 10);
    AppendAttribute(svg, "y", top + 12);
    svg += " font-size=\"11\" text-anchor=\"end\">";
    // Shortened first and escaped afterwards, so that the cut cannot fall inside an escaped
    // character.
    AppendEscaped(svg, Shortened(bar.Label, kLabelCharacters));
    svg += "</text><rect";
    AppendAttribute(svg, "x", kBarLeft);
    AppendAttribute(svg, "y", top + 2);
    AppendAttribute(svg, "width", kBarRight - kBarLeft);
    AppendAttribute(svg, "height", kRow - 4);
    // The grey track marks the full scale. It must come before the blue bar, because later SVG
    // elements paint over earlier ones.
    svg += " fill=\"#eeeeee\"/><rect";
    AppendAttribute(svg, "x", kBarLeft);
    AppendAttribute(svg, "y", top + 2);
    AppendAttribute(svg, "width", length);
    AppendAttribute(svg, "height", kRow - 4);
    svg += " fill=\"#4a7ab5\"/><text";
    // Placed after the track and not after the bar, so that the figures line up whatever the bars'
    // lengths.
    AppendAttribute(svg, "x", kBarRight + 6);
    AppendAttribute(svg, "y", top + 12);
    svg += " font-size=\"11\">";
    AppendEscaped(svg, bar.ValueText);
    svg += "</text></g>";
  }
  return svg + "</svg>";
}

std::string ColumnsSvg(const std::vector<ChartBar>& bars, int64_t fullScale,
                       std::string_view title) {
  // Units of the view box, 4 to the millimetre: columns between 8 and 712 across, from 170 up to
  // 24; figures above them, labels below.
  constexpr int64_t kWidth = 720, kLeft = 8, kRight = 712, kBottom = 170, kTop = 24;
  constexpr size_t kMostLabels = 13;
  std::string svg =
      "<svg class=\"columns\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 720 200\" "
      "width=\"180mm\" height=\"50mm\" role=\"img\"><title>";
  AppendEscaped(svg, title);
  svg += "</title>";
  const int64_t scale = std::max<int64_t>(1, fullScale);
  const auto count = static_cast<int64_t>(std::max<size_t>(1, bars.size()));
  // Whole units: 30 bars get slots of 704 / 30 = 23 and columns of 23 * 3 / 4 = 17, and the first
  // column begins at 8 + (23 - 17) / 2 = 11. What the division leaves over stays free at the
  // right.
  const int64_t slot = (kRight - kLeft) / count;
  const int64_t width = std::max<int64_t>(1, slot * 3 / 4);
  // Rounded up, so that no more than 13 labels are drawn: 13 bars give 1, 14 give 2, and 30 give
  // 3, which labels bars 0, 3 and so on up to 27, ten in all.
  const size_t labelEvery = (bars.size() + kMostLabels - 1) / kMostLabels;
  for (size_t i = 0; i < bars.size(); ++i) {
    const ChartBar& bar = bars[i];
    const int64_t x = kLeft + static_cast<int64_t>(i) * slot + (slot - width) / 2;
    const int64_t value = std::clamp<int64_t>(bar.Value, 0, scale);
    const auto height =
        static_cast<int64_t>(static_cast<double>(kBottom - kTop) * static_cast<double>(value) /
                             static_cast<double>(scale));
    svg += "<g><title>";
    AppendEscaped(svg, bar.Label);
    svg += ": ";
    AppendEscaped(svg, bar.ValueText);
    svg += "</title><rect";
    AppendAttribute(svg, "x", x);
    AppendAttribute(svg, "y", kBottom - height);
    AppendAttribute(svg, "width", width);
    AppendAttribute(svg, "height", height);
    svg += " fill=\"#4a7ab5\"/>";
    // Up to 26 bars show their figures. From 27 on a slot is at most 26 units wide and the figures
    // would crowd, so they are found only in the titles.
    if (bars.size() <= 2 * kMostLabels) {
      svg += "<text";
      AppendAttribute(svg, "x", x + width / 2);
      AppendAttribute(svg, "y", kBottom - height - 3);
      svg += " font-size=\"10\" text-anchor=\"middle\">";
      AppendEscaped(svg, bar.ValueText);
      svg += "</text>";
    }
    // Index 0 passes for any step, so the first column is labelled whatever the number of bars.
    if (i % std::max<size_t>(1, labelEvery) == 0) {
      svg += "<text";
      AppendAttribute(svg, "x", x + width / 2);
      AppendAttribute(svg, "y", kBottom + 16);
      svg += " font-size=\"10\" text-anchor=\"middle\" fill=\"#555\">";
      AppendEscaped(svg, Shortened(bar.Label, 12));
      svg += "</text>";
    }
    svg += "</g>";
  }
  // The baseline is drawn after the loop, half a unit below the columns' feet, and so appears even
  // when there are no bars.
  svg += "<line x1=\"0\" y1=\"170.5\" x2=\"";
  AppendNumber(svg, kWidth);
  svg += "\" y2=\"170.5\" stroke=\"#999\" stroke-width=\"1\"/>";
  return svg + "</svg>";
}

}  // namespace zunta
