#pragma once

#include <QPoint>
#include <QRect>

namespace zunta {

// The windows were laid out in twips at 15 twips a pixel (96 dots per inch). Qt scales whole
// windows for denser screens by itself, so the design's pixels stay the windows' logical pixels,
// and the button faces, drawn in those pixels, keep fitting their places.
inline constexpr int kDesignTwipsPerPixel = 15;

constexpr int DesignPixels(int twips) {
  return twips / kDesignTwipsPerPixel;
}

constexpr QPoint DesignPoint(int leftTwips, int topTwips) {
  return {DesignPixels(leftTwips), DesignPixels(topTwips)};
}

constexpr QRect DesignRect(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  return {DesignPixels(leftTwips), DesignPixels(topTwips), DesignPixels(widthTwips),
          DesignPixels(heightTwips)};
}

}  // namespace zunta
