// The order of texts on Windows: the system's own comparison in the Russian locale.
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

int ByBytes(std::string_view a, std::string_view b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const std::wstring x = ToUtf16(a);
  const std::wstring y = ToUtf16(b);
  const int result = CompareStringW(kRussian, kFlags, x.data(), static_cast<int>(x.size()),
                                    y.data(), static_cast<int>(y.size()));
  if (result == 0) return ByBytes(a, b);
  return result - CSTR_EQUAL;
}

std::string TextKey(std::string_view text) {
  const std::wstring wide = ToUtf16(text);
  const int size = static_cast<int>(wide.size());
  const DWORD flags = LCMAP_SORTKEY | kFlags;
  const int length = LCMapStringW(kRussian, flags, wide.data(), size, nullptr, 0);
  if (length <= 0) return std::string(text);
  // A sort key is a string of bytes, though the call counts it in the units of its output.
  std::string key(static_cast<size_t>(length), '\0');
  LCMapStringW(kRussian, flags, wide.data(), size, reinterpret_cast<LPWSTR>(key.data()), length);
  return key;
}

}  // namespace zunta
