#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zunta {

// The parts of a definition as the game file stores it, split at every CR LF: an empty part
// between two CR LF pairs, or after a closing one, counts as a part; an empty text has none.
// Part i of the definition is element i - 1.
std::vector<std::string> SplitTask(std::string_view task);

}  // namespace zunta
