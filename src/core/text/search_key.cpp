#include "core/text/search_key.h"

#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace zunta {

std::string SearchKey(std::string_view text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.foldCase();
  unicode.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x0451)),   // ё
                         icu::UnicodeString(static_cast<UChar32>(0x0435)));  // е
  std::string key;
  unicode.toUTF8String(key);
  return key;
}

}  // namespace zunta
