#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zunta {

// The extra part tiles of a play option: parts of the game's other definitions laid out among a
// definition's own, so that a pupil must know the definition, not only its grammar. No place is
// made for them; a free arrangement is right when every place holds its part, whatever the extra
// tiles do, and pressing one in a play is a wrong choice. With none asked for, the table is as
// it always was.
class ExtraParts {
 public:
  static constexpr int32_t kMost = 2;

  // Up to `count` (0 to kMost) parts of the other definitions of `definitions` (each the parts of
  // one definition; `current` 1-based), chosen with `uniform` (a number in [0, 1) a draw, the
  // shuffle's source): never one whose text equals a part of the current definition (letter case
  // ignored), never the same text twice, nor an empty one; those that fit grammatically where one
  // of its parts stands (SameEnding and SimilarLength) before any other. Fewer when the game has
  // fewer to give.
  static std::vector<std::string> Choose(const std::vector<std::vector<std::string>>& definitions,
                                         int32_t current, int32_t count,
                                         const std::function<double()>& uniform);

  // The punctuation a part ends with (blanks after it aside): a comma, a dash of any kind, a
  // full stop and so on; 0 for a part that ends in a letter, a digit or nothing.
  static char32_t Ending(std::string_view part);
  static bool SameEnding(std::string_view a, std::string_view b);
  // Lengths in characters within 40 % of the longer, or 4 characters, of each other.
  static bool SimilarLength(std::string_view a, std::string_view b);
};

}  // namespace zunta
