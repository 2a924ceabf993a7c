#pragma once

#include <cstdint>

#include "core/play/timeline_scale.h"

namespace zunta {

// The end times of the time indicator's five ranges, in seconds, for a game of DefinitionNumber
// definitions and TimePerDefinition seconds a definition: TimeS = 0.4 × n and Time5 = t × n, each
// to the nearest whole second (a half to the even one); Time4 = 2 × Time5, Time3 = 3.33 × Time5
// and Time2 = 5 × Time5.
TimeRangeEnds SetTimeRanges(int32_t DefinitionNumber, float TimePerDefinition);

// The ranges before any game is loaded: the same rule for 6 definitions of 1.5 s, unrounded
// (2.4, 9, 18, 29.97, 45).
TimeRangeEnds DefaultTimeRanges();

}  // namespace zunta
