/*
 * Both answers come from the sign of CompareText, so they cannot disagree about a pair.
 */
#include "core/text/text_order.h"

namespace zunta {

bool SameText(std::string_view a, std::string_view b) {
  return CompareText(a, b) == 0;
}

bool SortsBefore(std::string_view a, std::string_view b) {
  return CompareText(a, b) < 0;
}

}  // namespace zunta
