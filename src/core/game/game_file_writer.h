#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zunta {

// The bytes of a game file: the header with Time5 and the identifier (UTF-8, stored in the code
// page, cut or padded with spaces to 32 bytes), then an array of texts for Texts and one for
// Tasks. Both lists are indexed from 0 and already encoded (EncodeStoredText); element 0 of each
// array is written empty whatever the list holds there. Every element must be at most
// kMaxStoredTextBytes long; the caller checks.
std::string BuildGameFile(float Time5, std::string_view Id,
                          const std::vector<std::string>& StoredTexts,
                          const std::vector<std::string>& StoredTasks);

}  // namespace zunta
