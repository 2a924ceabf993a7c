/*
 * Ends a folder text with a separator so that a file name can follow directly.
 */
#include "core/files/folder_path.h"

namespace zunta {

std::string WithTrailingSeparator(std::string_view folder) {
  std::string result(folder);
  // back() must not be called on an empty string.
  if (result.empty()) return result;
  const char last = result.back();
  if (last != '/' && last != '\\') result.push_back(kFolderSeparator);
  return result;
}

}  // namespace zunta
