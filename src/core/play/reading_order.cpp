/*
 * Gives the order in which tiles are visited and a wrapping step; ReadingOrder answers numbers
 * from 1, while StepInCycle takes and gives indexes from 0.
 */
#include "core/play/reading_order.h"

#include <algorithm>
#include <numeric>

namespace zunta {

std::vector<int32_t> ReadingOrder(const std::vector<TablePoint>& positions) {
  std::vector<int32_t> order(positions.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&positions](int32_t a, int32_t b) {
    const TablePoint& p = positions[static_cast<size_t>(a) - 1];
    const TablePoint& q = positions[static_cast<size_t>(b) - 1];
    return p.y != q.y ? p.y < q.y : p.x < q.x;
  });
  return order;
}

int32_t StepInCycle(size_t count, int32_t current, bool forward) {
  if (count == 0) return -1;
  const auto n = static_cast<int32_t>(count);
  if (current < 0 || current >= n) return forward ? 0 : n - 1;
  // Adding n first keeps the remainder from going negative: with n = 5, going back from 0 gives 4
  // % 5 = 4.
  return forward ? (current + 1) % n : (current + n - 1) % n;
}

}  // namespace zunta
