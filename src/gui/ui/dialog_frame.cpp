/*
 * Computes the bevel of a frameless window as lines and paints them one pixel thick.
 * FrameDrawLines turns a size into coordinates, and PaintFrameLines fills them in array order,
 * which decides the colour where corners overlap. TitleBarRect gives the area inside the bevel.
 */
#include "gui/ui/dialog_frame.h"

#include <QPainter>

namespace zunta {
namespace {

constexpr int kTitleBarHeight = 25;

const QColor kBlack(0, 0, 0);
const QColor kLight(252, 248, 240);
const QColor kDark(140, 136, 128);
const QColor kInnerTopLeft(204, 200, 192);
const QColor kInnerRight(188, 184, 176);
const QColor kInnerBottom(172, 168, 160);

}  // namespace

std::array<FrameLine, kFrameLineCount> FrameDrawLines(int width, int height) {
  const int w = width;
  const int h = height;
  return {{
      {{0, 0}, {w, 0}, kBlack},
      {{w - 1, 0}, {w - 1, h}, kBlack},
      {{0, h - 1}, {w, h - 1}, kBlack},
      {{0, 1}, {0, h}, kBlack},
      {{1, 1}, {w - 1, 1}, kLight},
      {{w - 2, 1}, {w - 2, h - 1}, kDark},
      {{1, h - 2}, {w - 1, h - 2}, kDark},
      {{1, 1}, {1, h - 2}, kLight},
      {{2, 2}, {w - 2, 2}, kInnerTopLeft},
      {{w - 3, 2}, {w - 3, h - 2}, kInnerRight},
      {{2, h - 3}, {w - 2, h - 3}, kInnerBottom},
      {{2, 2}, {2, h - 3}, kInnerTopLeft},
  }};
}

void PaintFrameLines(QPainter& painter, std::span<const FrameLine> lines) {
  for (const FrameLine& line : lines) {
    const QPoint step(line.to.x() > line.from.x() ? 1 : (line.to.x() < line.from.x() ? -1 : 0),
                      line.to.y() > line.from.y() ? 1 : (line.to.y() < line.from.y() ? -1 : 0));
    // Only straight lines occur; a line of no length covers nothing.
    if (step.isNull() || (step.x() != 0 && step.y() != 0)) continue;
    // QRect counts both corners as inside, so the end point is stepped back by one: (0, 0) to
    // (100, 0) fills columns 0 to 99.
    const QPoint last = line.to - step;
    painter.fillRect(QRect(line.from, last).normalized(), line.colour);
  }
}

// At width 100 the bar covers columns 3 to 95, within the inner ring's right line at 97.
QRect TitleBarRect(int width) {
  return QRect(3, 3, width - 7, kTitleBarHeight);
}

}  // namespace zunta
