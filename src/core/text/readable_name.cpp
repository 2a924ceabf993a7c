/*
 * Reads the name as UTF-8 and, at the first malformed sequence, converts the whole name from the
 * code page.
 */
#include "core/text/readable_name.h"

#include "core/text/code_page.h"
#include "core/text/utf8.h"

namespace zunta {

std::string ReadableName(const std::string& name) {
  for (size_t at = 0; at < name.size();) {
    if (NextCodePoint(name, at) == kMalformedUtf8) return FromCodePage(name);
  }
  return name;
}

}  // namespace zunta
