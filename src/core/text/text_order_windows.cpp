// The order of texts on Windows: the system's own, by its sort keys in the Russian locale.
#include <windows.h>

#include <string>

#include "core/text/text_order.h"
#include "core/text/utf16.h"

namespace zunta {

namespace {

// Russian (1049) with its default sort, whatever the machine's own locale is: the players file
// is shared with machines set up otherwise.
const LCID kRussian = MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT);
// Letter case ignored, accents kept (Ё apart from Е), and the word sort that weighs hyphens and
// apostrophes only when the rest ties (no SORT_STRINGSORT).
constexpr DWORD kFlags = NORM_IGNORECASE;

}  // namespace

// The system's sort key, which it promises orders as CompareString does. The order is taken from
// the keys, not from CompareString itself, so that equal keys and the same text are one thing
// by construction: Wine's CompareString ignores U+FFFD where its sort key does not.
std::string TextKey(std::string_view text) {
  const std::wstring wide = ToUtf16(text);
  // An empty text has a key too (the separators of its levels); the call takes it as a
  // zero-terminated text, since a length of 0 is refused.
  const int size = wide.empty() ? -1 : static_cast<int>(wide.size());
  const DWORD flags = LCMAP_SORTKEY | kFlags;
  const int length = LCMapStringW(kRussian, flags, wide.c_str(), size, nullptr, 0);
  if (length <= 0) return std::string(text);
  // A sort key is a string of bytes, though the call counts it in the units of its output.
  std::string key(static_cast<size_t>(length), '\0');
  LCMapStringW(kRussian, flags, wide.c_str(), size, reinterpret_cast<LPWSTR>(key.data()), length);
  return key;
}

int CompareText(std::string_view a, std::string_view b) {
  const int order = TextKey(a).compare(TextKey(b));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace zunta
