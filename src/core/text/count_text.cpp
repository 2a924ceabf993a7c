/*
 * Chooses the word by the last two digits of the count's magnitude, then writes the signed count
 * before it.
 */
#include "core/text/count_text.h"

namespace zunta {

std::string CountText(int64_t count, const std::string& one, const std::string& few,
                      const std::string& many) {
  // Negating as unsigned keeps the lowest int64_t from overflowing.
  const uint64_t n = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  const uint64_t lastTwo = n % 100;
  const uint64_t last = n % 10;
  const std::string* word = &many;
  // 11 to 14 stay with `many`: 111 ends in 1 yet takes it, while 121 takes `one`.
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) {
      word = &one;
    } else if (last >= 2 && last <= 4) {
      word = &few;
    }
  }
  return std::to_string(count) + " " + *word;
}

}  // namespace zunta
