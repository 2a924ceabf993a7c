#pragma once

#include <cstdint>

namespace zunta {

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives
// 4, -2.5 gives -2). Values beyond the range of int64_t are clamped to it; NaN gives 0.
int64_t RoundHalfEven(double value);

// numerator / denominator rounded half to even, in exact integer arithmetic. A zero denominator
// gives 0.
int64_t DivideHalfEven(int64_t numerator, int64_t denominator);

}  // namespace zunta
