/*
 * Draws the numbers 1..Count without repetition, filling the result from its last element to its
 * first. A number already drawn is marked -1 in the free list, and the walk does not count it.
 */
#include "core/play/random_order.h"

#include <cmath>

namespace zunta {

std::vector<int32_t> RandomOrder(int32_t Count, const std::function<double()>& uniform,
                                 const std::function<void()>& processMessages) {
  if (Count <= 0) return std::vector<int32_t>(1, 0);
  const size_t n = static_cast<size_t>(Count);
  std::vector<int32_t> free(n + 1);
  for (size_t j = 0; j <= n; ++j) free[j] = static_cast<int32_t>(j);
  std::vector<int32_t> result(n + 1, 0);
  for (size_t k = n; k >= 1; --k) {
    double u = uniform();
    if (!(u >= 0.0) || u >= 1.0) u = 0.0;  // a source out of its range picks the first free one
    size_t rank = static_cast<size_t>(std::floor(u * static_cast<double>(k)));
    // Keeps the walk within the free entries should the product round up to k. For u = 0.5 and k =
    // 5 the rank is 2, the third free number.
    if (rank >= k) rank = k - 1;
    size_t j = 1;
    for (;; ++j) {
      if (free[j] != -1) {
        if (rank == 0) break;
        --rank;
      }
      if (processMessages) processMessages();
    }
    result[k] = free[j];
    free[j] = -1;
  }
  return result;
}

}  // namespace zunta
