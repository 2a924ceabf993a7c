/*
 * Computes the window's zoom from the room on the screen, the saved text and the zoom keys.
 * Fitting gives the upper limit, which the caller passes on to AtStart, In and Reset; Out needs
 * none because it only shrinks. No zoom is stored here, so the caller holds the current one.
 */
#include "core/app/window_zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text/rounding.h"

namespace zunta {

namespace {

// Two zooms closer than this are the same step: a zoom read back from its text is one.
constexpr double kSameStep = 0.001;

double Clamped(double zoom) {
  return std::clamp(zoom, WindowZoom::kSmallest, WindowZoom::kLargest);
}

}  // namespace

double WindowZoom::Fitting(Size design, Size area) {
  if (design.width <= 0 || design.height <= 0 || area.width <= 0 || area.height <= 0) {
    return kSmallest;
  }
  const double across = static_cast<double>(area.width) / design.width;
  const double down = static_cast<double>(area.height) / design.height;
  // Floor keeps the window inside the area, and kSameStep absorbs binary error: 1150 over 1000 is
  // 1.15, but times 100 it falls just below 115 and would be cut to 1.14.
  return Clamped(std::floor(std::min(across, down) * 100 + kSameStep) / 100);
}

double WindowZoom::AtStart(double saved, double fitting) {
  const double wanted = saved >= kSmallest && saved <= kLargest ? saved : 1;
  return std::min(wanted, Clamped(fitting));
}

double WindowZoom::In(double zoom, double fitting) {
  for (const double step : kSteps) {
    // From 1.1 with 1.2 fitting, the step 1.25 is cut to 1.2. The outer max keeps a zoom already
    // above the fitting one from shrinking when zooming in.
    if (step > zoom + kSameStep) return std::max(zoom, std::min(step, Clamped(fitting)));
  }
  return zoom;
}

double WindowZoom::Out(double zoom) {
  for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
    if (*step < zoom - kSameStep) return *step;
  }
  // Below the first step nothing grows: 0.3 stays 0.3.
  return std::min(zoom, kSteps.front());
}

double WindowZoom::Reset(double fitting) {
  return std::min(1.0, Clamped(fitting));
}

std::optional<double> WindowZoom::ForKey(char key, double zoom, double fitting) {
  switch (key) {
    case '=':
    case '+':
      return In(zoom, fitting);
    case '-':
    case '_':
      return Out(zoom);
    case '0':
      return Reset(fitting);
    default:
      return std::nullopt;
  }
}

double WindowZoom::FromText(const std::string& text) {
  double zoom = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, zoom);
  // Requiring the whole text to be read rejects "1.5x", and the negated range test also rejects a
  // NaN, for which both comparisons are false.
  if (error != std::errc() || at != end || !(zoom >= kSmallest && zoom <= kLargest)) return 1;
  return zoom;
}

std::string WindowZoom::ToText(double zoom) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.2f", Clamped(zoom));
  std::string written(text, static_cast<size_t>(std::max(0, length)));
  // "1.50" as "1.5", "1.00" as "1".
  while (!written.empty() && written.back() == '0') written.pop_back();
  // The zeros go first, which leaves "4." from "4.00"; the bare point is then dropped.
  if (!written.empty() && written.back() == '.') written.pop_back();
  return written;
}

int32_t WindowZoom::Pixels(int32_t design, double zoom) {
  return static_cast<int32_t>(RoundHalfEven(design * zoom));
}

}  // namespace zunta
