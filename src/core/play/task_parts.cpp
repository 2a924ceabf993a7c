/*
 * Copies the views from SplitAtCrLf into strings, so the parts outlive `task`.
 */
#include "core/play/task_parts.h"

#include "core/text/ascii_text.h"

namespace zunta {

std::vector<std::string> SplitTask(std::string_view task) {
  const std::vector<std::string_view> pieces = SplitAtCrLf(task);
  return {pieces.begin(), pieces.end()};
}

}  // namespace zunta
