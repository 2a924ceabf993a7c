#pragma once

#include <cstdint>
#include <vector>

#include "core/app/saved_settings.h"

namespace zunta {

// A screen's area on the desktop, in pixels.
struct ScreenArea {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Width = 0;
  int64_t Height = 0;
};

// A window's top-left corner, in pixels.
struct PixelPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// How much of the main window's title bar (its top kTitleBarHeight pixels) must lie on one screen
// for a saved position to be used: enough to take the window with the mouse and drag it back.
inline constexpr int64_t kReachableTitleWidth = 100;
inline constexpr int64_t kTitleBarHeight = 30;

// Where the main window opens, in pixels: the saved position (in twips, converted with the
// screen's twips per pixel) when at least kReachableTitleWidth × kTitleBarHeight pixels of its
// title bar lie on one of the screens, else the centred one. A position saved on a larger or a
// second screen that is gone, or a value that is no position at all (-2147483648), opens the
// window where it can be seen. Twips per pixel of 0 or less count as 15.
PixelPoint ChooseWindowPosition(WindowPosition saved, WindowPosition centred, double twipsPerPixelX,
                                double twipsPerPixelY, int64_t windowWidth,
                                const std::vector<ScreenArea>& screens);

}  // namespace zunta
