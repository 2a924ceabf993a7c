#include "core/text/search_key.h"

#include "core/text/character_class.h"

namespace zunta {

std::string SearchKey(std::string_view text) {
  std::string key = LowerCase(text);
  // ё (D1 91) as е (D0 B5): both two bytes, so the text keeps its length.
  for (size_t at = key.find("\xD1\x91"); at != std::string::npos; at = key.find("\xD1\x91", at)) {
    key.replace(at, 2, "\xD0\xB5");
  }
  return key;
}

}  // namespace zunta
