#pragma once

#include <vector>

namespace zunta {

// The sizes a text tries, largest first, when it must shrink to fit its box: `design` taken down
// to a whole half point, then every half point down to `smallest` (both included; just `design`
// when it is already below `smallest`). A size of 0 or less, or not a number, gives none.
std::vector<double> HalfPointSizes(double design, double smallest);

}  // namespace zunta
