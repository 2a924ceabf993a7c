/*
 * Splits a definition's text by cutting one part after another off the front of the view and
 * copying each into its own string.
 */
#include "core/play/task_parts.h"

namespace zunta {

std::vector<std::string> SplitTask(std::string_view task) {
  std::vector<std::string> parts;
  if (task.empty()) return parts;
  for (;;) {
    const size_t end = task.find("\r\n");
    parts.emplace_back(task.substr(0, end));
    if (end == std::string_view::npos) break;
    task.remove_prefix(end + 2);
  }
  return parts;
}

}  // namespace zunta
