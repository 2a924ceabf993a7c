#include "core/play/font_steps.h"

#include <algorithm>
#include <cmath>

namespace zunta {

std::vector<double> HalfPointSizes(double design, double smallest) {
  std::vector<double> sizes;
  if (!(design > 0)) return sizes;
  // Counted in half points, so that no sum of 0.5 steps drifts off a size a font can name.
  constexpr double kMostHalfPoints = 2000;  // 1000 points: beyond any font a table could show
  const double top = std::min(std::floor(design * 2), kMostHalfPoints);
  const double bottom = std::max(1.0, std::ceil(smallest * 2));
  if (top < 1) return sizes;
  if (top <= bottom) {
    sizes.push_back(top / 2);
    return sizes;
  }
  for (double halves = top; halves >= bottom; halves -= 1) sizes.push_back(halves / 2);
  return sizes;
}

}  // namespace zunta
