#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <array>
#include <span>

class QPainter;

namespace zunta {

// The drawn frame of the frameless windows: a three-pixel bevel of twelve lines (a black
// outline, a middle ring light at the top and left and dark at the right and bottom, an inner ring
// in three greys) and the blue title bar inside it.

// One horizontal or vertical line; it covers the pixels from `from` up to, but not including, `to`.
struct FrameLine {
  QPoint from;
  QPoint to;
  QColor colour;
};

inline constexpr int kFrameLineCount = 12;
// The outer two rings, which the main window draws as well.
inline constexpr int kOuterRingsLineCount = 8;

// The twelve lines for a window whose inner size is width × height pixels, in drawing order
// (outline top, right, bottom, left; then the middle ring; then the inner ring). Where two lines
// meet, the later one is drawn over the earlier.
std::array<FrameLine, kFrameLineCount> FrameDrawLines(int width, int height);

// Paints lines in their order.
void PaintFrameLines(QPainter& painter, std::span<const FrameLine> lines);

// The title bar: left 3, top 3, width − 7 wide and 25 high.
QRect TitleBarRect(int width);

// The title bar's pure blue.
inline QColor TitleBarColour() {
  return QColor(0, 0, 255);
}

}  // namespace zunta
