/*
 * Chooses the main window's opening corner from the saved and the centred position. The saved one
 * is converted to pixels first, because the screens are measured in pixels, and is then tested
 * against each screen. The centred one is taken untested, also when the list of screens is empty.
 */
#include "core/app/window_position.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zunta {

namespace {

// Twips to whole pixels, cut toward zero as the window's move does, within 32 bits.
int32_t Pixels(int32_t twips, double twipsPerPixel) {
  const double perPixel = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
  // Truncation moves negative positions toward zero: -20 twips at 15 per pixel give -1.
  const double pixels = std::trunc(static_cast<double>(twips) / perPixel);
  // A small twipsPerPixel can push the quotient beyond 32 bits, where the cast would be undefined.
  return static_cast<int32_t>(std::clamp<double>(pixels, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

bool TitleBarReachable(PixelPoint at, int64_t windowWidth, const std::vector<ScreenArea>& screens) {
  for (const ScreenArea& screen : screens) {
    const int64_t left = std::max<int64_t>(at.X, screen.Left);
    const int64_t right =
        std::min<int64_t>(int64_t{at.X} + windowWidth, screen.Left + screen.Width);
    const int64_t top = std::max<int64_t>(at.Y, screen.Top);
    const int64_t bottom =
        std::min<int64_t>(int64_t{at.Y} + kTitleBarHeight, screen.Top + screen.Height);
    // Each screen must satisfy this alone; 60 pixels on each of two screens do not add up. An 800
    // pixel wide window at X -700 on a screen starting at 0 just passes, while Y -1 fails with 29
    // rows left.
    if (right - left >= kReachableTitleWidth && bottom - top >= kTitleBarHeight) return true;
  }
  return false;
}

}  // namespace

PixelPoint ChooseWindowPosition(WindowPosition saved, WindowPosition centred, double twipsPerPixelX,
                                double twipsPerPixelY, int64_t windowWidth,
                                const std::vector<ScreenArea>& screens) {
  const PixelPoint wanted{Pixels(saved.Left, twipsPerPixelX), Pixels(saved.Top, twipsPerPixelY)};
  if (TitleBarReachable(wanted, windowWidth, screens)) return wanted;
  return {Pixels(centred.Left, twipsPerPixelX), Pixels(centred.Top, twipsPerPixelY)};
}

}  // namespace zunta
