#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zunta {

// The main window's zoom: the one factor by which every design size of the window (positions,
// sizes, fonts, pictures) becomes pixels of the screen, so that the window fits a small screen or
// a desktop at a large scale, and a pupil who sees badly can have a larger table. At zoom 1 the
// window is exactly its design. Sizes are in the screen's device-independent pixels.
class WindowZoom {
 public:
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };

  static constexpr double kSmallest = 0.25;
  static constexpr double kLargest = 4;
  // The steps of zooming in and out by keys.
  static constexpr std::array<double, 14> kSteps = {0.5,  0.6, 0.7,  0.8, 0.9, 1, 1.1,
                                                    1.25, 1.5, 1.75, 2,   2.5, 3, 4};

  // The largest zoom at which a window of `design` size fits into `area`, down to hundredths,
  // between kSmallest and kLargest (kSmallest for an area too small even for that, or empty).
  static double Fitting(Size design, Size area);
  // The zoom at start: the saved one, or the fitting one where the saved one would not fit.
  static double AtStart(double saved, double fitting);
  // Zooming in: the next step above `zoom`, but no more than `fitting`; `zoom` itself when the
  // window is as large as fits.
  static double In(double zoom, double fitting);
  // Zooming out: the next step below `zoom`; the smallest step stays.
  static double Out(double zoom);
  // Back to the design: 1, or the fitting zoom where 1 does not fit.
  static double Reset(double fitting);
  // The zoom a key held with Ctrl asks for: '=' or '+' In, '-' or '_' Out, '0' Reset; nullopt for
  // any other key.
  static std::optional<double> ForKey(char key, double zoom, double fitting);

  // A saved zoom as the settings file holds it ("1.25"), and back: a text that is no zoom of
  // kSmallest to kLargest gives 1.
  static double FromText(const std::string& text);
  static std::string ToText(double zoom);

  // A design size in pixels at `zoom`, rounded half to even.
  static int32_t Pixels(int32_t design, double zoom);
};

}  // namespace zunta
