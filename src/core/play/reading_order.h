#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/play/free_arrangement.h"

namespace zunta {

// The order in which the keyboard visits tiles: as a page is read, top to bottom and, on one
// line, left to right. `positions[i - 1]` is tile i's top left corner; the answer lists the tile
// numbers 1..n in that order, tiles at the same point in the order of their numbers.
std::vector<int32_t> ReadingOrder(const std::vector<TablePoint>& positions);

// One step through a cycle of `count` elements from element `current` (0-based), forward or
// back, wrapping at either end. From an element outside the cycle (a negative `current`, or one
// past its end) the step lands on the first element going forward and on the last going back.
// With no elements there is nowhere to go: -1.
int32_t StepInCycle(size_t count, int32_t current, bool forward);

}  // namespace zunta
